# Sourced by the scripts that change the system: sets run to () as root, to
# (sudo) where sudo is installed, and otherwise calls the caller's
# cannot REASON, which prints what to run by hand and exits.
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    run=(sudo)
else
    cannot "not root, and sudo is not installed"
fi
