#!/usr/bin/env bash
# Builds Quorlen with its tests and runs every test under a headless X
# server: once in the normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick \
    clang libclang-rt-14-dev valgrind desktop-file-utils dpkg-dev file lintian appstream man-db \
    fonts-dejavu-core libx11-dev libxtst-dev x11-xserver-utils clang-format \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 zip unzip python3-numpy
# The typed-numbers test runs once in a German locale too.
"$top/tools/ensure-locale.sh" de_DE.UTF-8

jobs="$(nproc)"
# Most tests wait on timers and X servers rather than compute: on few cores
# each pass still runs four at once.
test_jobs=$((jobs < 4 ? 4 : jobs))
run_suite() {  # build dir, extra cmake arguments...
    local dir="$1"
    shift
    # Each step stops the pass: called in a test of its status, a function
    # runs without set -e.
    echo "=== $(basename "$dir"): build"
    cmake -S "$top" -B "$dir" -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=OFF -DQUORLEN_WERROR=ON "$@" >/dev/null || return 1
    cmake --build "$dir" -j"$jobs" || return 1
    [ -z "${built_flag:-}" ] || touch "$built_flag"
    echo "=== $(basename "$dir"): tests"
    (cd "$dir" && "$top/tools/private-x.sh" ctest --output-on-failure -j"$test_jobs" --timeout 600) || return 1
}
normal() { built_flag="$flags/linux-built" run_suite "$top/build" -DQUORLEN_BENCH=ON; }
sanitized() {
    ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=1:strict_string_checks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_suite "$top/build-asan" -DQUORLEN_SANITIZE=ON
}

# The Windows program, cross-built with mingw-w64 from the same sources: its
# unit and window tests under Wine, and quorlen.exe against the normal
# pass's program, once that is built. The libraries it links are built once
# and kept in build-windows/libraries.
windows() {
    local dir="$top/build-windows"
    echo "=== build-windows: libraries"
    "$top/tools/windows-libraries.sh" "$dir/libraries" || return 1
    echo "=== build-windows: build"
    cmake -S "$top" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/tools/mingw-w64.cmake" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$top/tools/wine-run.sh" -DQUORLEN_LINUX_BUILD="$top/build" \
        -DQUORLEN_TESTS=ON -DQUORLEN_BENCH=ON -DQUORLEN_WERROR=ON >/dev/null || return 1
    cmake --build "$dir" -j"$jobs" || return 1
    "$top/package.sh" --windows >/dev/null || return 1
    until [ -e "$flags/linux-built" ]; do
        [ ! -e "$flags/normal-ended" ] || { echo "=== build-windows: no Linux build to compare with"; return 1; }
        sleep 1
    done
    echo "=== build-windows: tests"
    # Three at a time: on a loaded machine, Wine processes that end at once
    # in numbers were killed on their way out (their tests had passed), and
    # this pass ends well before the sanitizer pass all the same.
    (cd "$dir" && "$top/tools/private-x.sh" ctest --output-on-failure -j3 --timeout 600) || return 1
}

# The passes run side by side, also on two cores: most of their time
# waits on X servers and the animations' timers, not on the cores (one
# pass after the other left most of two cores idle). The sanitizer
# pass, the longer, starts first and its output follows the normal pass's
# whole.
log="$(mktemp)"
windows_log="$(mktemp)"
flags="$(mktemp -d)"
trap 'rm -rf "$log" "$windows_log" "$flags"' EXIT
sanitized >"$log" 2>&1 &
sanitizer=$!
windows >"$windows_log" 2>&1 &
windows_pass=$!
normal_status=0
normal || normal_status=$?
touch "$flags/normal-ended"
sanitizer_status=0
wait "$sanitizer" || sanitizer_status=$?
cat "$log"
windows_status=0
wait "$windows_pass" || windows_status=$?
cat "$windows_log"
if [ "$normal_status" -ne 0 ] || [ "$sanitizer_status" -ne 0 ] || [ "$windows_status" -ne 0 ]; then
    echo "=== tests failed:$([ "$normal_status" -eq 0 ] || echo " build")$([ "$sanitizer_status" -eq 0 ] || echo " build-asan")$([ "$windows_status" -eq 0 ] || echo " build-windows")" >&2
    exit 1
fi
echo "=== all tests passed"
