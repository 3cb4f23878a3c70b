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

# --help and --version need no display; -display names one for GLUT. The
# value after an option that takes one is that option's, whatever it reads.
needs_display=1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
    --help | --version) needs_display=0 ;;
    -display)
        needs_display=0
        i=$((i + 1))
        ;;
    -geometry | --scale) i=$((i + 1)) ;;
    esac
done
if [ -z "${DISPLAY:-}" ] && [ "$needs_display" -eq 1 ]; then
    echo "quorlen: no X display (DISPLAY is not set and no -display given); start it from a graphical session." >&2
    exit 1
fi
exec "$build/quorlen" "$@"
