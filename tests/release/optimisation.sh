#!/usr/bin/env bash
# The build type sets the optimisation level, Debian's hardening flags
# besides: the last -O of the program's compile command is the type's.
# Usage: optimisation.sh SOURCE_DIR
set -euo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for case in Release:-O3 RelWithDebInfo:-O2; do
    type="${case%%:*}"
    cmake -S "$1" -B "$scratch/$type" -DCMAKE_BUILD_TYPE="$type" -DQUORLEN_TESTS=OFF -DQUORLEN_BENCH=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$scratch/cmake.log" 2>&1 || { cat "$scratch/cmake.log"; exit 1; }
    # The object's path is relative to the build folder: no space in it.
    last="$(grep '"command": .* -o CMakeFiles/quorlen.dir/app/main.cpp.o ' "$scratch/$type/compile_commands.json" |
        grep -o ' -O[^ ]*' | tail -1 || true)"
    [ "${last# }" = "${case#*:}" ] || { echo "$type compiles with${last:- no -O}, not ${case#*:}"; exit 1; }
done
echo "optimisation ok"
