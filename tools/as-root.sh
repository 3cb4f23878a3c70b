# Sourced by the scripts that change the system: sets run to () as root, to
# (sudo) where sudo lets the user act as root, and otherwise calls the
# caller's cannot REASON, which prints what to run by hand and exits.
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    # Asked once up front: a refusal would otherwise read as a failed
    # apt-get.
    sudo -v || cannot "sudo refused to run commands as root for $(id -un)"
    run=(sudo)
else
    cannot "not root, and sudo is not installed"
fi
