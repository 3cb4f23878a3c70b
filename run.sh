#!/usr/bin/env bash
# Builds Quorlen and starts it in the caller's current directory, where it
# reads and writes data.save and data.c. Arguments go to the program.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0

cmake -S "$top" -B "$top/build" -DQUORLEN_TESTS=OFF -DQUORLEN_BENCH=OFF >/dev/null
cmake --build "$top/build" --target quorlen -j"$(nproc)"

if [ -z "${DISPLAY:-}" ]; then
    echo "quorlen: no X display (DISPLAY is not set); start it from a graphical session." >&2
    exit 1
fi
exec "$top/build/quorlen" "$@"
