#!/usr/bin/env bash
# Cross-builds quorlen.exe with mingw-w64 and packs it with its fonts, the
# licence texts of what it contains and README-Windows.txt into
# build-windows/quorlen-VERSION-windows-x86_64.zip; prints the zip's path.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build-windows"

"$top/tools/ensure-packages.sh" cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix dpkg-dev \
    fonts-dejavu-core zip >&2
"$top/tools/windows-libraries.sh" "$build/libraries" >&2
# The build folder that ./test.sh uses too: only the program is built here.
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/tools/mingw-w64.cmake" -DQUORLEN_TESTS=OFF \
        -DQUORLEN_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorlen >&2

version="$(sed -n 's/^project(Quorlen VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
name="quorlen-$version-windows-x86_64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage/licenses"
x86_64-w64-mingw32-strip -o "$stage/quorlen.exe" "$build/quorlen.exe"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$stage/"
cp "$build"/libraries/licenses/*.txt "$stage/licenses/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/licenses/dejavu-fonts.txt"
# Linked in statically: winpthreads and the rest of MinGW-w64's runtime,
# and GCC's runtime libraries (libstdc++, libgcc) under its exception.
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cp "$top/data/copyright" "$stage/licenses/quorlen.txt"
# Text for Notepad: lines end in CR LF.
sed 's/$/\r/' "$top/data/windows/README-Windows.txt" >"$stage/README-Windows.txt"
for f in "$stage"/licenses/*.txt; do sed -i 's/\r*$/\r/' "$f"; done
zip="$build/$name.zip"
rm -f "$zip"
(cd "$build/package" && zip -qrX "$zip" "$name")
echo "$zip"
