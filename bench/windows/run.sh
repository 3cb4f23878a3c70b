#!/usr/bin/env bash
# The Windows build's figures under Wine, as BENCH lines (bench/run.sh's
# format): start-up, and Save. Builds what it needs in build-windows/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$top/build-windows"
"$top/tools/windows-libraries.sh" "$build/libraries" >&2
cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/tools/mingw-w64.cmake" -DQUORLEN_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorlen bench_startup_bare bench_windows_save >&2
"$top/tools/wine-run.sh" "$build/bench_windows_save.exe" | tr -d '\r'
"$top/bench/windows/startup.sh" "$build/quorlen.exe" "$build/bench_startup_bare.exe"
