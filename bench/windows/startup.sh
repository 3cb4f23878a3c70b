#!/usr/bin/env bash
# Start-up under Wine: the time from starting quorlen.exe, and a bare
# freeglut exe with two subwindows (bench/startup/bare.cpp), to a main
# window whose 3D view shows the axes, seen from outside by polling the X
# server (a few tens of milliseconds apart). They take turns; prints a
# BENCH line.
# Usage: startup.sh QUORLEN_EXE BARE_EXE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
quorlen="$(realpath "$1")"
bare="$(realpath "$2")"
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/../../tools/private-x.sh" "$0" "$@"
fi
wine_run="$here/../../tools/wine-run.sh"
# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
runs=${QUORLEN_BENCH_RUNS:-7}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Wine's own start, once, is not the programs'.
"$wine_run" cmd /c exit >/dev/null 2>&1 || true

now_ms() { date +%s%3N; }
# Milliseconds to the picture; the window is the one of that title.
once() {
    local start pid w=""
    start="$(now_ms)"
    "$wine_run" "$@" >>"$work/out.txt" 2>&1 &
    pid=$!
    local end=$((SECONDS + 60))
    until [ -n "$w" ] && box "$w" 500 384 | awk '{ exit !($2 > 0.5) }'; do
        [ "$SECONDS" -lt "$end" ] && kill -0 "$pid" 2>/dev/null || { echo "$1 showed no picture:" >&2; cat "$work/out.txt" >&2; return 1; }
        w="$(xdotool search --onlyvisible --name '^Quorlen$' 2>/dev/null | head -1)" || true
    done
    echo $(($(now_ms) - start))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The next one starts when this one's window is gone.
    while xdotool search --onlyvisible --name '^Quorlen$' >/dev/null 2>&1; do sleep 0.05; done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ours=() base=()
for _ in $(seq "$runs"); do
    ours+=("$(once "$quorlen")")
    base+=("$(once "$bare" panels)")
done
mo="$(printf '%s\n' "${ours[@]}" | median)"
mb="$(printf '%s\n' "${base[@]}" | median)"
lo="$(printf '%s\n' "${ours[@]}" | sort -n | head -1)"
lb="$(printf '%s\n' "${base[@]}" | sort -n | head -1)"
echo "quorlen.exe: ${ours[*]} ms; bare: ${base[*]} ms" >&2
printf 'BENCH|start-up under Wine to the 3D view against a bare freeglut exe with two subwindows (median (min) ms)|%s (%s)|%s (%s)|%s|<= 1.5\n' \
    "$mo" "$lo" "$mb" "$lb" "$(awk -v a="$mo" -v b="$mb" 'BEGIN { printf "%.2f", a / b }')"
