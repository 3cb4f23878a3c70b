#!/bin/sh
# Builds the scene file reader's fuzz target with clang and runs it for a
# bounded time. Exits 77 (skipped) when clang or its libFuzzer runtime is
# not installed.
# Usage: fuzz_reader.sh SOURCE_DIR WORK_DIR SECONDS
set -eu
src="$1"
work="$2"
seconds="$3"
command -v clang++ >/dev/null 2>&1 || { echo "clang++ not installed: fuzzing skipped"; exit 77; }
mkdir -p "$work/corpus"
# Only a missing libFuzzer runtime skips; a target that does not compile fails.
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$work/probe.cpp"
clang++ -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" 2>/dev/null ||
    { echo "clang has no libFuzzer runtime: fuzzing skipped"; exit 77; }
# The picture file of the persistence subsystem needs libpng.
# shellcheck disable=SC2046
clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" $(pkg-config --cflags libpng) "$src"/text/*.cpp "$src"/scene/*.cpp "$src"/solids/*.cpp \
    "$src"/persistence/*.cpp "$src"/platform/posix_*.cpp \
    "$src/tests/persistence/fuzz_reader.cpp" $(pkg-config --libs libpng) -lglut -lGL -o "$work/fuzz_reader"
printf '1 8 1.500000 20.000000 16.000000 0.000000\n2 1 0.000000 2.000000 0.000000 -1.000000\n2 2 45.000000 0.000000 1.000000 0.000000\n1 11 0.500000 2.000000 10.000000 24.600000\n' >"$work/corpus/example"
printf '2 1 0 1 1 1\r\n1 9 1 0 0 0 3 1 1 1 1 1\r\n1 2147483647 -1e-50 +.5 5. 340282346638528859811704183484516925440.0' >"$work/corpus/edges"
printf 'Move it.\n1 8 1 10 10 0\n2 1 0 3 0 0\n\nStand it.\r\n1 10 1 1 10 10\r\n2 2 90 1 0 0\r\n' >"$work/corpus/exercises"
cd "$work"
# A crash must fail the test: libFuzzer's own exit code for one is 77, the
# code of a skipped test.
exec ./fuzz_reader -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -error_exitcode=1 \
    -print_final_stats=1 corpus
