#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints one table of every figure:
# this project's value against a baseline measured in the same run.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-bench"

"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xauth xdotool x11-utils imagemagick

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORLEN_TESTS=OFF -DQUORLEN_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# Every benchmark program prints lines "BENCH|figure|project|baseline|ratio|target".
while IFS= read -r -d '' prog; do
    echo "running $(basename "$prog") ..." >&2
    if [ -n "${DISPLAY:-}" ]; then
        "$prog" | tee -a "$out" >&2
    else
        "$top/tools/private-x.sh" "$prog" | tee -a "$out" >&2
    fi
done < <(find "$build/bench" -type f -executable -not -path '*/CMakeFiles/*' -print0 | sort -z)

echo
echo "Benchmarks, $(date -u +%Y-%m-%d), $(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo
printf '| %s | %s | %s | %s | %s |\n' "figure" "this project" "baseline" "ratio" "target"
printf '|---|---|---|---|---|\n'
grep '^BENCH|' "$out" | while IFS='|' read -r _ figure project baseline ratio target; do
    printf '| %s | %s | %s | %s | %s |\n' "$figure" "$project" "$baseline" "$ratio" "$target"
done
