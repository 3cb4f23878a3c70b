#!/usr/bin/env bash
# The long random-input run: the sanitizer build of the program under seeded
# random real X input for a given time (default two hours), on an X server
# of its own. The sanitizer pass of the tests runs the same script for
# 3,000 events or two minutes, whichever comes first.
#   tools/random-input.sh [MINUTES [SEED]]
# Prints the seed; QUORLEN_SEED=N (or SEED) replays a run's input.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-asan"
minutes="${1:-120}"
[ $# -ge 2 ] && export QUORLEN_SEED="$2"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick

cmake -S "$top" -B "$build" -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=OFF -DQUORLEN_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorlen quorlen_layout

export ASAN_OPTIONS="abort_on_error=0:detect_leaks=0:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QUORLEN_RANDOM_SECONDS=$((minutes * 60)) QUORLEN_RANDOM_EVENTS=100000000 \
    "$top/tests/viewer/random_input.sh" "$build/quorlen" "$build/support/quorlen_layout"
