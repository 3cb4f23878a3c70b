#!/usr/bin/env bash
# Builds Quorlen with its tests and runs every test under a headless X
# server: once in the normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick \
    clang libclang-rt-14-dev valgrind desktop-file-utils dpkg-dev file lintian appstream man-db \
    fonts-dejavu-core libx11-dev libxtst-dev x11-xserver-utils
# The typed-numbers test runs once in a German locale too.
"$top/tools/ensure-locale.sh" de_DE.UTF-8

jobs="$(nproc)"
run_suite() {  # build dir, extra cmake arguments...
    local dir="$1"
    shift
    echo "=== $(basename "$dir"): build"
    cmake -S "$top" -B "$dir" -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=OFF "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    echo "=== $(basename "$dir"): tests"
    (cd "$dir" && "$top/tools/private-x.sh" ctest --output-on-failure -j"$jobs" --timeout 600)
}

run_suite "$top/build" -DQUORLEN_BENCH=ON

export ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite "$top/build-asan" -DQUORLEN_SANITIZE=ON
echo "=== all tests passed"
