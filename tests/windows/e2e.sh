#!/usr/bin/env bash
# quorlen.exe from the zip that ./package.sh --windows writes, unpacked, run
# under Wine and driven by real X input as the Linux program is, on
# the same X server: Create a sphere, type 5 into Tx, Do, Save. Its data.save
# and data.c must be the Linux program's byte for byte, and its 3D view the
# Linux program's pixel for pixel. Under Wine the panels' subwindows take
# input but are not shown, so on Windows the script waits for what the 3D
# view and the files show.
# Usage: e2e.sh LINUX_QUORLEN LINUX_LAYOUT WINDOWS_ZIP WINDOWS_LAYOUT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
linux="$(realpath "$1")"
linux_layout="$(realpath "$2")"
zip="$(realpath "$3")"
windows_layout="$(realpath "$4")"
wine_run="$here/../../tools/wine-run.sh"

if [ -z "${QUORLEN_E2E_OWN_SERVER:-}" ]; then
    export QUORLEN_E2E_OWN_SERVER=1
    exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
top="$(mktemp -d /tmp/quorlen-windows-e2e-XXXXXX)"
pid=""
prefix=""
finish() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    if [ -n "$prefix" ]; then
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        rm -rf "$prefix"
    fi
    rm -rf "$top"
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    for f in "$top"/*/err.txt; do [ -s "$f" ] && head -20 "$f" >&2; done
    exit 1
}

# The 3D view between the panels, where both programs draw the same.
VIEW=546x640+300+64
view() { import -window "$1" -crop "$VIEW" +repage "$2" 2>/dev/null; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

press() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
type_five() {
    press $(where Tx)
    xdotool key --delay 60 ctrl+a 5 Return
}

# The Linux program, whose panels show when Do can be pressed and when the
# animation has ended.
mkdir "$top/linux" && cd "$top/linux"
read_layout "$linux_layout" Create Tx Do Undo Save || fail "the Linux program's controls have no place"
start_program "$linux" || fail "the Linux program did not start"
press $(where Create)
wait_until control_enabled "$win" $(where Do) || fail "Linux: Create did not enable Do"
type_five
press $(where Do)
wait_until control_enabled "$win" $(where Undo) || fail "Linux: the animation did not end"
press $(where Save)
wait_until test -s data.c -a -s data.save || fail "Linux: Save wrote no files"
view "$win" view.png
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

# The zip holds the program, its fonts, the licences of what it links and
# its README.
mkdir "$top/unpacked" && cd "$top/unpacked"
unzip -q "$zip" || fail "the zip does not unpack"
windows="$(echo "$top"/unpacked/quorlen-*-windows-x86_64/quorlen.exe)"
folder="$(dirname "$windows")"
for f in DejaVuSans.ttf DejaVuSansMono.ttf README-Windows.txt licenses/freeglut.txt licenses/imgui.txt \
    licenses/libpng.txt licenses/zlib.txt licenses/stb.txt licenses/mingw-w64.txt licenses/dejavu-fonts.txt; do
    [ -s "$folder/$f" ] || fail "the zip has no $f beside quorlen.exe"
done

# A Wine prefix of its own, so that no process of the build's prefix (the
# desktop's above all) lives on this X server, which ends with the test:
# the build's prefix linked file by file, its registry copied, as Wine
# rewrites that.
base="${WINEPREFIX:-$here/../../build-windows/wine}"
# Made first if this is the build's first Wine program, without a display.
DISPLAY="" "$wine_run" cmd /c exit >/dev/null 2>&1 || true
prefix="$(mktemp -d "$base-e2e-XXXXXX")"
cp -al "$base/." "$prefix/"
for r in "$base"/*.reg; do cp --remove-destination "$r" "$prefix/"; done
rm -f "$prefix/wineserver"
export WINEPREFIX="$prefix"

# The Windows program, started from a folder of its own as a student would,
# with the places its own layout program gives under Wine.
mkdir "$top/windows" && cd "$top/windows"
# Its lines end in CR LF, as Windows programs write text.
windows_places() { "$wine_run" "$windows_layout" "$@" | tr -d '\r'; }
read_layout windows_places Create Tx Do Save @0,0,0 @5,0,0 ||
    fail "the Windows program's controls have no place"
win=""
found_window() {
    win="$(xdotool search --onlyvisible --name '^Quorlen$' 2>/dev/null | head -1)"
    [ -n "$win" ]
}
# The layout program's window, and the Linux program's, are gone first.
no_window() { ! found_window; }
wait_until no_window || fail "the windows of the programs before did not close"
"$wine_run" "$windows" >out.txt 2>err.txt &
pid=$!
wait_until found_window || fail "Windows: the main window did not appear"
# A solid shows light where the floor is dark, and the axes cross at the
# origin before anything is made there.
lit() { box "$win" "$1" "$2" | awk '{ exit !($3 > 0.5) }'; }
axes_only() { box "$win" "$1" "$2" | awk '{ exit !($2 > 0.5 && $3 < 0.5) }'; }
wait_until axes_only $(where @0,0,0) || fail "Windows: the 3D view was not drawn"
press $(where Create)
wait_until lit $(where @0,0,0) || fail "Windows: Create showed no sphere"
type_five
press $(where Do)
windows_view_is_linux() { view "$win" view.png && same_picture view.png ../linux/view.png; }
wait_until windows_view_is_linux ||
    fail "Windows: the 3D view after Do is not the Linux one ($(compare -metric AE view.png ../linux/view.png null: 2>&1) pixels differ)"
press $(where Save)
saved() { cmp -s data.save ../linux/data.save && cmp -s data.c ../linux/data.c; }
wait_until saved || {
    cmp data.save ../linux/data.save >&2 || true
    cmp data.c ../linux/data.c >&2 || true
    fail "Windows: data.save and data.c are not the Linux program's"
}
grep -q 'glTranslatef(5.000,0.000,0.000);' data.c || fail "the files do not hold the translation by 5"
echo "quorlen.exe under Wine wrote the Linux program's files and drew its picture"
