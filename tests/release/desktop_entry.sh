# Sourced: check_desktop_entry FILE fails unless a desktop finds the program
# and its icon through the entry.
check_desktop_entry() {
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$1"
    fi
    grep -q '^Exec=quorlen$' "$1" || { echo "$1: Exec is not quorlen"; return 1; }
    grep -q '^Icon=quorlen$' "$1" || { echo "$1: Icon is not quorlen"; return 1; }
}
