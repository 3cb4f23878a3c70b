#!/usr/bin/env bash
# Starts the program under valgrind, quits it with "q" over the 3D view once
# both panels are drawn, and fails on any memory error or definite leak that
# is not Mesa's.
# Usage: valgrind_start_quit.sh QUORLEN SUPPRESSIONS LAYOUT
set -euo pipefail
# The script works in a folder of its own: its own folder and the paths
# given relative to the caller's are made absolute first.
here="$(cd "$(dirname "$0")" && pwd)"
quorlen="$(realpath "$1")"
supp="$(realpath "$2")"
layout="$(realpath "$3")"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
# Everything is many times slower under valgrind.
XDRIVE_BOUND=300

# Where the panels are, from the same start-up without valgrind.
read_layout "$layout" Create Do

not_up() { echo "$1"; cat "$work/valgrind.log" "$work/err.txt"; exit 1; }
start_program valgrind --quiet --keep-debuginfo=yes --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --suppressions="$supp" --log-file="$work/valgrind.log" \
    "$quorlen" || not_up "the program did not come up"

# The middle of the main window is 3D view, between the two panels.
xdotool mousemove --window "$win" 500 384 key q
wait_exit "$pid" || not_up "q did not end the program"
pid=""
cat "$work/valgrind.log"
if [ "$status" -ne 0 ]; then
    echo "exit status $status (99: valgrind found errors or leaks)"
    exit 1
fi
echo "start and quit clean under valgrind"
