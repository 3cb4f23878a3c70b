#!/usr/bin/env bash
# Builds Quorlen with its tests and runs every test under a headless X server.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick \
    clang libclang-rt-14-dev

jobs="$(nproc)"
cmake -S "$top" -B "$top/build" -DQUORLEN_TESTS=ON >/dev/null
cmake --build "$top/build" -j"$jobs"

cd "$top/build"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" --timeout 600
