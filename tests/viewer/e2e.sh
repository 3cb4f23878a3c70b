#!/usr/bin/env bash
# Real X input on the running program: e2e.sh CASE QUORLEN DRIVER
# Each case starts the program in a fresh temporary folder, drives it with
# xdotool and checks its exit status and screenshots.
set -u
# A private X server: windows of the in-window tests running beside this one
# would otherwise come up over the program and take its clicks and keys.
if [ -z "${QUORLEN_E2E_DISPLAY:-}" ]; then
    QUORLEN_E2E_DISPLAY=1 exec "$(dirname "$0")/../../tools/private-x.sh" "$0" "$@"
fi
case_name="$1"
quorlen="$2"
driver="$3"

work="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/err.txt" ] && head -40 "$work/err.txt" >&2
    exit 1
}

# Starts a program in the background and waits for its window.
start() {
    "$@" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    wid=""
    for _ in $(seq 300); do
        wid="$(xdotool search --onlyvisible --pid "$pid" --name '^Quorlen$' 2>>"$work/xdotool.txt" | head -1)"
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window titled Quorlen; xdotool: $(sort -u "$work/xdotool.txt" | head -5)"
    sleep 0.5
}

# Waits for the started program to end; sets status.
wait_exit() {
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running"
    wait "$pid"
    status=$?
    pid=""
}

alive() { kill -0 "$pid" 2>/dev/null; }

shot() {
    sleep 0.4
    import -window "$wid" "$work/$1.png"
}

# rgb SHOT X Y: "r g b" of one pixel, 0..255.
rgb() {
    convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# Window coordinates of controls and scene points, from the same start-up.
layout() {
    "$driver" layout "$@" >"$work/layout.txt" || fail "layout"
    grep -q ' ?$' "$work/layout.txt" && fail "layout: $(cat "$work/layout.txt")"
    true
}
where() { awk -v k="$1" '$1 == k { print $2, $3 }' "$work/layout.txt"; }

click_at() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

viewable_menus() {
    for w in $(xdotool search --name '^freeglut menu$'); do
        xwininfo -id "$w" | grep -q IsViewable || continue
        xwininfo -id "$w" | awk -v w="$w" '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { ww = $2 } /Height:/ { h = $2 } END { print w, x, y, ww, h }'
    done
}

# menu_choose ENTRY COUNT SUBENTRY SUBCOUNT: opens the right-button menu over
# the 3D view and chooses an entry of a submenu, entries counted from 0. The
# entries' places come from the menu windows' own geometry.
menu_choose() {
    xdotool mousemove --window "$wid" 500 120
    sleep 0.2
    xdotool click 3
    sleep 0.4
    read -r m mx my mw mh < <(viewable_menus | head -1)
    [ -n "${m:-}" ] || fail "no menu opened"
    xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * $1 + 1) / (2 * $2)))
    sleep 0.2
    xdotool mousemove_relative 1 0
    sleep 0.4
    read -r s sx sy sw sh < <(viewable_menus | grep -v "^$m ")
    [ -n "${s:-}" ] || fail "no submenu opened"
    xdotool mousemove $((sx + sw / 2)) $((sy + sh * (2 * $3 + 1) / (2 * $4)))
    sleep 0.2
    xdotool mousemove_relative 1 0
    sleep 0.2
    xdotool click 1
    sleep 0.4
}

red() { read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ]; }
tinted() { read -r r g b <<<"$1"; [ "$r" -gt 60 ] && [ $((r - b)) -ge 8 ]; }
untinted() { read -r r g b <<<"$1"; [ "$r" -gt 60 ] && [ $((r - b)) -le 1 ] && [ $((b - r)) -le 1 ]; }

case "$case_name" in
window)
    start "$quorlen"
    size="$(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
    [ "$size" = "1000x768" ] || fail "window is $size"
    [ "$(xdotool getwindowname "$wid")" = "Quorlen" ] || fail "title"
    ;;
orbit)
    start "$quorlen"
    shot before
    xdotool mousemove --window "$wid" 500 300 mousedown 1
    for x in 510 530 560 600 640; do
        sleep 0.05
        xdotool mousemove --window "$wid" "$x" 330
    done
    xdotool mouseup 1
    shot after
    diff="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)"
    [ "${diff%% *}" -gt 1000 ] || fail "picture changed in only $diff pixels"
    alive || fail "died"
    ;;
pick)
    # Two spheres: A at (5,0,0), B at (-5,0,0); B, loaded last, is current.
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n2 1 0.000000 5.000000 0.000000 0.000000\n' >data.save
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n2 1 0.000000 -5.000000 0.000000 0.000000\n' >>data.save
    layout Load @5,0.3,1 @-5,0.3,1
    start "$quorlen"
    read -r lx ly <<<"$(where Load)"
    click_at "$lx" "$ly"
    read -r ax ay <<<"$(where @5,0.3,1)"
    read -r bx by <<<"$(where @-5,0.3,1)"
    shot loaded
    untinted "$(rgb loaded "$ax" "$ay")" || fail "A before: $(rgb loaded "$ax" "$ay")"
    tinted "$(rgb loaded "$bx" "$by")" || fail "B before: $(rgb loaded "$bx" "$by")"
    xdotool mousemove --window "$wid" "$ax" "$ay"
    sleep 0.2
    xdotool keydown shift keydown ctrl
    sleep 0.2
    xdotool click 1
    sleep 0.2
    xdotool keyup ctrl keyup shift
    shot picked
    tinted "$(rgb picked "$ax" "$ay")" || fail "A after: $(rgb picked "$ax" "$ay")"
    untinted "$(rgb picked "$bx" "$by")" || fail "B after: $(rgb picked "$bx" "$by")"
    ;;
menu)
    layout @5.5,0,0 @-5.5,0,0 @2.5,0,2.5
    start "$quorlen"
    read -r x1 y1 <<<"$(where @5.5,0,0)"
    read -r x2 y2 <<<"$(where @-5.5,0,0)"
    shot before
    red "$(rgb before "$x1" "$y1")" || fail "no X axis at start: $(rgb before "$x1" "$y1")"
    menu_choose 0 5 1 2  # "Show axis" / "No"
    shot after
    red "$(rgb after "$x1" "$y1")" && fail "X axis still drawn"
    red "$(rgb after "$x2" "$y2")" && fail "X axis still drawn"
    menu_choose 4 5 2 3  # "Background Color" / "White"
    shot white
    read -r x3 y3 <<<"$(where @2.5,0,2.5)"
    [ "$(rgb before "$x3" "$y3")" = "0 0 0" ] || fail "background at start: $(rgb before "$x3" "$y3")"
    [ "$(rgb white "$x3" "$y3")" = "255 255 255" ] || fail "background: $(rgb white "$x3" "$y3")"
    alive || fail "died"
    ;;
quit)
    for key in q Q Escape; do
        start "$quorlen"
        xdotool mousemove --window "$wid" 500 400
        sleep 0.2
        xdotool key "$key"
        wait_exit
        [ "$status" -eq 0 ] || fail "$key: status $status"
    done
    start "$quorlen"
    xdotool mousemove --window "$wid" 500 400
    sleep 0.2
    xdotool key a x Left F1 Return
    sleep 0.5
    alive || fail "another key ended the program"
    ;;
field)
    layout Create Tx Do Save
    start "$quorlen"
    read -r cx cy <<<"$(where Create)"
    read -r tx ty <<<"$(where Tx)"
    click_at "$cx" "$cy"
    click_at "$tx" "$ty"
    xdotool key ctrl+a
    sleep 0.2
    xdotool type --delay 150 "3q"
    sleep 0.5
    alive || fail "q in the field ended the program"
    # With the pointer over the 3D view the active field still gets the keys.
    xdotool mousemove --window "$wid" 500 400
    sleep 0.3
    xdotool type --delay 150 "q5"
    sleep 0.3
    xdotool key Return
    sleep 0.5
    alive || fail "q over the 3D view with the field active ended the program"
    # What the field took shows in the saved translation: the digits on both
    # sides of each q (a number field takes no letters).
    read -r dx dy <<<"$(where Do)"
    read -r sx sy <<<"$(where Save)"
    click_at "$dx" "$dy"
    sleep 2.5
    click_at "$sx" "$sy"
    grep -qx '2 1 0.000000 35.000000 0.000000 0.000000' data.save ||
        fail "saved translation: $(cat data.save 2>/dev/null)"
    # A click into the 3D view takes the focus; now q quits.
    click_at 500 120
    xdotool key q
    wait_exit
    [ "$status" -eq 0 ] || fail "status $status"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok $case_name"
