#!/usr/bin/env bash
# --help and --version answer without a display and never open one; without
# them the program needs a display and says so with status 1.
set -euo pipefail
quorlen="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
fail() { echo "info options: $*"; exit 1; }

# GLUT's own arguments may stand around them; -display names a server that
# is not there, so any attempt to open it would fail.
for args in "--version" "-display :9999 --version" "--version -geometry 10x10"; do
    # shellcheck disable=SC2086
    said="$("$quorlen" $args)" || fail "'$args' exited with $?"
    [ "$said" = "quorlen $version" ] || fail "'$args' printed '$said', expected 'quorlen $version'"
done
for args in "--help" "-display :9999 --help"; do
    # shellcheck disable=SC2086
    said="$("$quorlen" $args)" || fail "'$args' exited with $?"
    grep -q '^Usage: quorlen ' <<<"$said" || fail "'$args' printed no usage line"
    # Every option the program takes, GLUT's included.
    for option in --help --version --check-exercises --scale -display -geometry -iconic -direct -indirect -gldebug -sync; do
        grep -qE -- "(^| )$option( |,|$)" <<<"$said" || fail "'$args' does not name $option"
    done
done

# Output that cannot be written is a failure, not a success.
if "$quorlen" --version >/dev/full 2>/dev/null; then fail "--version into a full disk exited 0"; fi

# Without the two options the program goes on to GLUT, which finds no display.
status=0
"$quorlen" >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "without a display: exit $status, expected 1"
[ ! -s out.txt ] || fail "without a display it printed: $(cat out.txt)"
[ -z "$(ls -A | grep -v -e '^out.txt$' -e '^err.txt$')" ] || fail "files left in the working folder"
echo "info options ok"
