#!/usr/bin/env bash
# Builds the Debian package of Quorlen into build-package/ in the checkout
# and prints its path; install it with apt install ./build-package/quorlen_*.deb.
# With --windows, builds the Windows program instead and prints the path of
# build-windows/quorlen-VERSION-windows-x86_64.zip.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ "${1:-}" = --windows ]; then
    exec "$top/tools/package-windows.sh"
fi
[ $# -eq 0 ] || { echo "usage: package.sh [--windows]" >&2; exit 2; }

# What run.sh needs, and cpack's tools: dpkg-dev (also for Debian's
# hardening flags) and file. Only the path goes to standard output.
"$top/tools/ensure-packages.sh" g++ cmake make pkg-config freeglut3-dev libgl1-mesa-dev libglu1-mesa-dev \
    libimgui-dev libstb0 libpng-dev libx11-dev fonts-dejavu-core dpkg-dev file >&2

# A build folder of its own: build/ is ./test.sh's, with the tests on.
build="$top/build-package"
cmake -S "$top" -B "$build" -DQUORLEN_TESTS=OFF -DQUORLEN_BENCH=OFF -DQUORLEN_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >&2
rm -f "$build"/quorlen_*.deb
# cpack's tar cannot name a file whose path has letters beyond ASCII unless
# the locale is UTF-8, which a shell without LANG (root's, say) is not.
(cd "$build" && LC_ALL=C.UTF-8 cpack -G DEB) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
shopt -s nullglob
debs=("$build"/quorlen_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "package.sh: cpack made ${#debs[@]} packages, not one" >&2; exit 1; }
echo "${debs[0]}"
