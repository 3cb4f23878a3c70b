#!/usr/bin/env bash
# Runs a command on an X server of its own: private-x.sh COMMAND [ARGS...]
# The server picks a free display itself (-displayfd), so that servers
# started at the same moment, or by other users and chroots on the same
# machine, never race for one display number as xvfb-run -a can. The
# command starts only once the server answers. PRIVATE_X_SCREEN sets the
# screen (default 1280x1024x24).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: private-x.sh COMMAND [ARGS...]" >&2; exit 2; }

work="$(mktemp -d)"
server=""
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=""
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT

start_server() {
    rm -f "$work/fifo"
    mkfifo "$work/fifo"
    Xvfb -displayfd 3 -screen 0 "${PRIVATE_X_SCREEN:-1280x1024x24}" -noreset -nolisten tcp 3>"$work/fifo" >"$work/xvfb.log" 2>&1 &
    server=$!
    display=""
    read -r -t 30 display <"$work/fifo" || true
    [ -n "$display" ] || return 1
    for _ in $(seq 100); do
        xdpyinfo -display ":$display" >/dev/null 2>&1 && return 0
        kill -0 "$server" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

for attempt in 1 2 3; do
    start_server && break
    stop_server
    if [ "$attempt" -eq 3 ]; then
        echo "private-x.sh: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 1
done
DISPLAY=":$display" "$@"
