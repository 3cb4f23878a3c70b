#!/usr/bin/env bash
# Starts the program under valgrind, quits it with "q" over the 3D view and
# fails on any memory error or definite leak that is not Mesa's.
set -euo pipefail
quorlen="$1"
supp="$2"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

valgrind --quiet --keep-debuginfo=yes --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --error-exitcode=99 --suppressions="$supp" --log-file="$work/valgrind.log" "$quorlen" &
pid=$!

win=""
for _ in $(seq 1 300); do
    win="$(xdotool search --name '^Quorlen$' 2>/dev/null | head -n1 || true)"
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
[ -n "$win" ] || { echo "the window did not appear"; cat "$work/valgrind.log"; exit 1; }
sleep 5  # let both panels draw and settle under valgrind

# The middle of the main window is 3D view, between the two panels.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1
xdotool key q

status=0
for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
wait "$pid" || status=$?
cat "$work/valgrind.log"
if [ "$status" -ne 0 ]; then
    echo "exit status $status (99: valgrind found errors or leaks)"
    exit 1
fi
echo "start and quit clean under valgrind"
