#!/usr/bin/env bash
# Builds the libraries that the Windows build links statically (zlib,
# libpng, freeglut, Dear ImGui with stb's parts, GoogleTest) from Debian's
# source packages with mingw-w64, into PREFIX. The sources come through
# apt-get source with a list of this script's own, made from the machine's
# apt sources; the system's apt state is left alone. A second run with the
# same script and the same packages does nothing.
#
# Usage: windows-libraries.sh PREFIX
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$(mkdir -p "$1" && cd "$1" && pwd)"
packages=(zlib libpng1.6 freeglut imgui libstb-dev googletest)

# The stamp names what was built: this script and the toolchain file.
stamp_text="$(cat "${BASH_SOURCE[0]}" "$top/tools/mingw-w64.cmake" | sha256sum | cut -d' ' -f1)"
if [ -f "$prefix/built" ] && [ "$(cat "$prefix/built")" = "$stamp_text" ]; then
    exit 0
fi
echo "=== Windows libraries: building from Debian's source packages into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"/{include,lib,licenses}
work="$prefix/work"
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"

# deb-src entries of the machine's own deb entries, one-line and deb822.
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list.d/quorlen.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root" -q)
apt-get "${apt_options[@]}" update >"$work/apt-update.log" 2>&1 || {
    cat "$work/apt-update.log" >&2
    exit 1
}
(cd "$work/src" && apt-get "${apt_options[@]}" source "${packages[@]}" >"$work/apt-source.log" 2>&1) || {
    cat "$work/apt-source.log" >&2
    exit 1
}
src() { find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n1; }

cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
ar=x86_64-w64-mingw32-ar
jobs="${QUORLEN_JOBS:-$(nproc)}"
cmake_build() {  # source dir, build dir, cmake arguments...
    local source="$1" build="$2"
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/tools/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 || {
        tail -n 40 "$build.log" >&2
        return 1
    }
}

# zlib, which libpng needs.
zlib="$(src zlib)"
mkdir -p "$work/zlib"
zobjects=()
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
    uncompr zutil; do
    "$cc" -O2 -c "$zlib/$f.c" -o "$work/zlib/$f.o" &
    zobjects+=("$work/zlib/$f.o")
done
wait
"$ar" rcs "$prefix/lib/libz.a" "${zobjects[@]}"
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
# zlib's licence is the text at the top of zlib.h.
sed -n '/Copyright (C)/,/\*\//p' "$zlib/zlib.h" >"$prefix/licenses/zlib.txt"

png="$(src libpng1.6)"
cmake_build "$png" "$work/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -Dld-version-script=OFF
cp "$png/LICENSE" "$prefix/licenses/libpng.txt"

glut="$(src freeglut)"
cmake_build "$glut" "$work/freeglut" -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
    -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=OFF
cp "$glut/include/GL/glut.h" "$prefix/include/GL/"
cp "$glut/COPYING" "$prefix/licenses/freeglut.txt"

# Dear ImGui, as Debian builds it: stb's rectangle packer and font reader
# from stb's own package, under <stb/...>, in a library of stb's parts.
stb="$(src libstb)"
mkdir -p "$prefix/include/stb" "$prefix/include/imgui/backends" "$work/imgui"
cp "$stb"/*.h "$prefix/include/stb/"
cp "$stb/LICENSE" "$prefix/licenses/stb.txt"
imgui="$(src imgui)"
cp "$imgui"/*.h "$prefix/include/imgui/"
cp "$imgui"/backends/imgui_impl_opengl2.h "$prefix/include/imgui/backends/"
cp "$imgui/LICENSE.txt" "$prefix/licenses/imgui.txt"
cat >"$work/imgui/stb.c" <<'C'
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
C
imgui_flags=(-O2 -I"$imgui" -I"$prefix/include" -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION
    -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION
    -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>")
objects=()
for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_opengl2; do
    o="$work/imgui/$(basename "$f").o"
    "$cxx" "${imgui_flags[@]}" -c "$imgui/$f.cpp" -o "$o" 2>>"$work/imgui.log" &
    objects+=("$o")
done
"$cc" -O2 -I"$prefix/include" -c "$work/imgui/stb.c" -o "$work/imgui/stb.o" 2>>"$work/imgui.log" &
wait
"$ar" rcs "$prefix/lib/libimgui.a" "${objects[@]}"
"$ar" rcs "$prefix/lib/libstb.a" "$work/imgui/stb.o"

gtest="$(src googletest)"
cmake_build "$gtest" "$work/googletest" -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF

rm -rf "$work"
echo "$stamp_text" >"$prefix/built"
