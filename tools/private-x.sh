#!/usr/bin/env bash
# Runs a command on an X server of its own: private-x.sh COMMAND [ARGS...]
# The server picks a free display itself (-displayfd), so that servers
# started at the same moment, or by other users and chroots on the same
# machine, never race for one display number as xvfb-run -a can.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: private-x.sh COMMAND [ARGS...]" >&2; exit 2; }

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
display=""
read -r -t 30 display <"$fifo" || true
if [ -z "$display" ]; then
    echo "private-x.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
