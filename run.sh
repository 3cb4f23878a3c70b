#!/usr/bin/env bash
# Builds Quorlen and starts it in the caller's current directory, where it
# reads and writes data.save and data.c. Arguments go to the program.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libx11-dev fonts-dejavu-core

# A build folder of its own: build/ is ./test.sh's, with the tests on.
build="$top/build-run"
cmake -S "$top" -B "$build" -DQUORLEN_TESTS=OFF -DQUORLEN_BENCH=OFF >/dev/null
# All of it, the manual page too, so that cmake --install build-run works.
cmake --build "$build" -j"$(nproc)"

# The program itself refuses a wrong option, and says when no display
# opens, as it does when started without run.sh.
exec "$build/quorlen" "$@"
