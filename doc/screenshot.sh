#!/usr/bin/env bash
# Regenerates the README's pictures, doc/screenshot.png (a few solids, the
# matrices open), doc/local-axes.png (a turned cube with its own axes and
# its code), doc/guides.png (a lesson: a quarter turn about (1, 1, 0)
# with the guides on), doc/exercise.png (an exercise half done) and
# doc/reading.png (a cube turned, then stretched, its matrix read): builds
# each scene through the panels under a private Xvfb and takes a picture of
# the main window. Run it after changing what the pictures show, look at
# them and commit them.
# With --inside BUILD FOLDER (on an X server already), the program of
# BUILD writes the pictures into FOLDER instead: release.PicturesAreCurrent
# compares those with doc/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" != "--inside" ]; then
    "$top/tools/ensure-packages.sh" xvfb xauth x11-utils imagemagick
    # The options of ./test.sh, whose folder this is.
    build="$top/build"
    cmake -S "$top" -B "$build" -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=ON -DQUORLEN_WERROR=ON >/dev/null
    cmake --build "$build" --target quorlen_screenshot -j"$(nproc)"
    exec "$top/tools/private-x.sh" "$0" --inside "$build" "$top/doc"
fi
build="$(realpath "$2")"
out="$(realpath "$3")"

work="$(mktemp -d)"
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

# shoot SCENE PICTURE
shoot() {
    rm -f "$work/out.txt"
    "$build/doc/quorlen_screenshot" "$1" > "$work/out.txt" &
    pid=$!
    for _ in $(seq 1 600); do
        grep -q READY "$work/out.txt" 2>/dev/null && break
        kill -0 "$pid" || { echo "the scene program ended early"; exit 1; }
        sleep 0.1
    done
    grep -q READY "$work/out.txt" || { echo "the scene was not ready in time"; exit 1; }
    geometry="$(xwininfo -name Quorlen | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w "x" h "+" x "+" y}')"
    import -window root -crop "$geometry" +repage "$out/$2"
    echo "wrote $out/$2 ($geometry)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

shoot scene screenshot.png
shoot axes local-axes.png
shoot guides guides.png
shoot exercise exercise.png
shoot reading reading.png
