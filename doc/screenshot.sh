#!/usr/bin/env bash
# Regenerates doc/screenshot.png: builds a scene through the panels under a
# private Xvfb and takes a picture of the main window.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
"$top/tools/ensure-packages.sh" xvfb xauth x11-utils imagemagick
# The options of ./test.sh, whose folder this is.
cmake -S "$top" -B "$build" -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=ON >/dev/null
cmake --build "$build" --target quorlen_screenshot -j"$(nproc)"

if [ "${1:-}" != "--inside" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --inside
fi

work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
"$build/doc/quorlen_screenshot" > "$work/out.txt" &
pid=$!
for _ in $(seq 1 600); do
    grep -q READY "$work/out.txt" 2>/dev/null && break
    kill -0 "$pid" || { echo "the scene program ended early"; exit 1; }
    sleep 0.1
done
grep -q READY "$work/out.txt" || { echo "the scene was not ready in time"; exit 1; }
geometry="$(xwininfo -name Quorlen | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w "x" h "+" x "+" y}')"
import -window root -crop "$geometry" +repage "$top/doc/screenshot.png"
echo "wrote doc/screenshot.png ($geometry)"
