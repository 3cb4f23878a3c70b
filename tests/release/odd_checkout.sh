# Sourced by the release tests that run the project's own scripts as a user
# does. odd_checkout SOURCE FOLDER copies the checkout's files (those git
# knows and does not ignore, or all but the build folders) into FOLDER, at
# a path with spaces and letters beyond ASCII, and sets checkout to the
# copy. The files keep their times, so that a build left in the copy by an
# earlier run is brought up to date, not made anew.
odd_checkout() {
    checkout="$2/Prüfung mit Leerzeichen/Quorlen Ü"
    mkdir -p "$checkout"
    if git -C "$1" rev-parse --git-dir >/dev/null 2>&1; then
        (cd "$1" && git ls-files -z --cached --others --exclude-standard)
    else
        (cd "$1" && find . -path './build*' -prune -o -type f -print0)
    fi | (cd "$1" && tar -c --null --ignore-failed-read -T - 2>/dev/null) | tar -x -C "$checkout"
}

# without_locale COMMAND [ARG...]: runs it with no LANG, LANGUAGE or LC_*,
# as in a fresh root shell.
without_locale() {
    local unset=() name
    for name in $(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z_]*\)=.*/\1/p'); do unset+=(-u "$name"); done
    env "${unset[@]}" "$@"
}
