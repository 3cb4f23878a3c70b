#!/usr/bin/env bash
# Real X input on the running program: e2e.sh CASE QUORLEN LAYOUT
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
layout_program="$3"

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

# shellcheck source=../../tools/xdrive.sh
. "$(dirname "$0")/../../tools/xdrive.sh"

# Window coordinates of controls and scene points, from the same start-up;
# start needs Create and Do.
layout() { read_layout "$layout_program" Create Do "$@" || fail "layout"; }

# Starts the program in the background and waits for its window and both
# panels.
start() {
    [ -n "${XDRIVE_LAYOUT:-}" ] || layout
    start_program "$quorlen" || fail "the program did not start"
}

# Waits for the started program to end; sets status.
program_ended() {
    wait_exit "$pid" || fail "still running"
    pid=""
}

alive() { kill -0 "$pid" 2>/dev/null; }

shot() { import -window "$win" "$work/$1.png"; }

# rgb SHOT X Y: "r g b" of one pixel, 0..255.
rgb() {
    convert "$work/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1; }

viewable_menus() {
    for w in $(xdotool search --name '^freeglut menu$'); do
        xwininfo -id "$w" | grep -q IsViewable || continue
        xwininfo -id "$w" | awk -v w="$w" '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { ww = $2 } /Height:/ { h = $2 } END { print w, x, y, ww, h }'
    done
}
menu_open() { [ -n "$(viewable_menus | grep -v "^${1:-none} ")" ]; }
menu_closed() { ! menu_open; }

# menu_choose LABEL SUBLABEL: opens the right-button menu over the 3D view
# and chooses the entry of that label in the submenu of that label, as the
# layout program finds them in the program's menus. The entries' places come
# from the menu windows' own geometry.
menu_choose() {
    local place e n se sn
    place="$("$layout_program" --menu "$1" "$2")" || fail "no menu entry $1 / $2"
    read -r e n se sn <<<"$place"
    xdotool mousemove --window "$win" 500 120 click 3
    wait_until menu_open || fail "no menu opened"
    read -r m mx my mw mh < <(viewable_menus | head -1)
    # The small step makes the entry under the pointer take the highlight.
    xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * e + 1) / (2 * n))) mousemove_relative 1 0
    wait_until menu_open "$m" || fail "no submenu opened"
    read -r s sx sy sw sh < <(viewable_menus | grep -v "^$m ")
    xdotool mousemove $((sx + sw / 2)) $((sy + sh * (2 * se + 1) / (2 * sn))) mousemove_relative 1 0 click 1
    wait_until menu_closed || fail "the menu stayed open"
}

# menu_entry LABEL: chooses the entry of that label in the right-button menu
# itself, found as menu_choose finds its entries.
menu_entry() {
    local place e n
    place="$("$layout_program" --menu "$1")" || fail "no menu entry $1"
    read -r e n <<<"$place"
    xdotool mousemove --window "$win" 500 120 click 3
    wait_until menu_open || fail "no menu opened"
    read -r m mx my mw mh < <(viewable_menus | head -1)
    xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * e + 1) / (2 * n))) mousemove_relative 1 0 click 1
    wait_until menu_closed || fail "the menu stayed open"
}

# same SHOT SHOT [GEOMETRY]: whether two screenshots (or one region of
# them) are equal pixel for pixel.
same() {
    local diff
    diff="$(compare -metric AE "$work/$1.png${3:+[$3]}" "$work/$2.png${3:+[$3]}" null: 2>&1)"
    [ "${diff%% *}" = 0 ]
}

# type_into LABEL TEXT: replaces a field's text, a key every millisecond,
# and commits it with Enter.
type_into() {
    local fx fy before
    read -r fx fy <<<"$(where "$1")"
    before="$(box_signature "$win" "$fx" "$fy")"
    click_at "$fx" "$fy"
    wait_until box_changed "$win" "$fx" "$fy" "$before" || fail "$1 did not take the click"
    xdotool key ctrl+a type --delay 1 "$2"
    xdotool key Return
}

greyed() { control_drawn "$@" && ! control_enabled "$@"; }

# one_animation LABEL CLICKS: clicks CLICKS times within 10 ms each on an
# enabled button and waits for the animation it starts to end.
one_animation() {
    local bx by
    read -r bx by <<<"$(where "$1")"
    wait_until control_enabled "$win" "$bx" "$by" || fail "$1 is not enabled"
    xdotool mousemove --window "$win" "$bx" "$by" click --repeat "$2" --delay 10 1
    wait_until greyed "$win" "$bx" "$by" || fail "$1 was not greyed"
    wait_until control_enabled "$win" "$bx" "$by" || fail "$1 did not come back"
}

# saved_count LINE: presses Save and prints how often LINE is in data.save.
saved_count() {
    rm -f data.save
    click_at $(where Save)
    saved() { [ -s data.save ]; }
    wait_until saved || fail "Save wrote no data.save"
    grep -cxF "$1" data.save
}

red() { read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -lt 40 ] && [ "$b" -lt 40 ]; }
tinted() { read -r r g b <<<"$1"; [ "$r" -gt 60 ] && [ $((r - b)) -ge 8 ]; }
untinted() { read -r r g b <<<"$1"; [ "$r" -gt 60 ] && [ $((r - b)) -le 1 ] && [ $((b - r)) -le 1 ]; }

# seen NAME CHECK: takes screenshot NAME until CHECK NAME holds of it.
seen() { wait_until shot_and "$1" "$2"; }
shot_and() { shot "$1" && "$2" "$1"; }

case "$case_name" in
window)
    start
    size="$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
    [ "$size" = "1000x768" ] || fail "window is $size"
    [ "$(xdotool getwindowname "$win")" = "Quorlen" ] || fail "title"
    ;;
orbit)
    layout @5.5,0,0
    start
    read -r x1 y1 <<<"$(where @5.5,0,0)"
    axis_shown() { red "$(rgb "$1" "$x1" "$y1")"; }
    seen before axis_shown || fail "no start-up picture: $(rgb before "$x1" "$y1")"
    xdotool mousemove --window "$win" 500 300 mousedown 1 \
        mousemove --window "$win" 510 330 mousemove --window "$win" 530 330 mousemove --window "$win" 560 330 \
        mousemove --window "$win" 600 330 mousemove --window "$win" 640 330 mouseup 1
    moved() {
        local diff
        diff="$(compare -metric AE "$work/before.png" "$work/$1.png" null: 2>&1)"
        [ "${diff%% *}" -gt 1000 ]
    }
    seen after moved || fail "picture changed in only $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) pixels"
    alive || fail "died"
    ;;
pick)
    # Two spheres: A at (5,0,0), B at (-5,0,0); B, loaded last, is current.
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n2 1 0.000000 5.000000 0.000000 0.000000\n' >data.save
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n2 1 0.000000 -5.000000 0.000000 0.000000\n' >>data.save
    layout Load @5,0.3,1 @-5,0.3,1
    start
    click_at $(where Load)
    read -r ax ay <<<"$(where @5,0.3,1)"
    read -r bx by <<<"$(where @-5,0.3,1)"
    b_current() { untinted "$(rgb "$1" "$ax" "$ay")" && tinted "$(rgb "$1" "$bx" "$by")"; }
    a_current() { tinted "$(rgb "$1" "$ax" "$ay")" && untinted "$(rgb "$1" "$bx" "$by")"; }
    seen loaded b_current || fail "after Load: A $(rgb loaded "$ax" "$ay"), B $(rgb loaded "$bx" "$by")"
    xdotool mousemove --window "$win" "$ax" "$ay" keydown shift keydown ctrl click 1 keyup ctrl keyup shift
    seen picked a_current || fail "after the pick: A $(rgb picked "$ax" "$ay"), B $(rgb picked "$bx" "$by")"
    ;;
menu)
    layout @5.5,0,0 @-5.5,0,0 @2.5,0,2.5
    start
    read -r x1 y1 <<<"$(where @5.5,0,0)"
    read -r x2 y2 <<<"$(where @-5.5,0,0)"
    read -r x3 y3 <<<"$(where @2.5,0,2.5)"
    axis_shown() { red "$(rgb "$1" "$x1" "$y1")"; }
    axis_gone() { ! red "$(rgb "$1" "$x1" "$y1")" && ! red "$(rgb "$1" "$x2" "$y2")"; }
    white() { [ "$(rgb "$1" "$x3" "$y3")" = "255 255 255" ]; }
    seen before axis_shown || fail "no X axis at start: $(rgb before "$x1" "$y1")"
    [ "$(rgb before "$x3" "$y3")" = "0 0 0" ] || fail "background at start: $(rgb before "$x3" "$y3")"
    menu_choose "Show axis" "No"
    seen after axis_gone || fail "X axis still drawn"
    menu_choose "Background Color" "White"
    seen white white || fail "background: $(rgb white "$x3" "$y3")"
    alive || fail "died"
    ;;
quit)
    for key in q Q Escape; do
        start
        xdotool mousemove --window "$win" 500 400 key "$key"
        program_ended
        [ "$status" -eq 0 ] || fail "$key: status $status"
    done
    start
    # The menu opens only if the program is still there after the keys.
    xdotool mousemove --window "$win" 500 400 key a x Left F1 Return click 3
    menu_or_end() { menu_open || ! alive; }
    wait_until menu_or_end && alive || fail "another key ended the program"
    ;;
field)
    layout Tx Undo Save
    start
    read -r tx ty <<<"$(where Tx)"
    click_at $(where Create)
    wait_until control_enabled "$win" "$tx" "$ty" || fail "Create did not enable Tx"
    before="$(box_signature "$win" "$tx" "$ty")"
    click_at "$tx" "$ty"
    xdotool key ctrl+a type --delay 150 "3q"
    # Keys over the 3D view reach the field only once it holds the keyboard.
    wait_until box_changed "$win" "$tx" "$ty" "$before" || fail "the field did not take the click"
    xdotool mousemove --window "$win" 500 400 type --delay 150 "q5"
    xdotool key Return
    # What the field took shows in the saved translation: the digits on both
    # sides of each q (a number field takes no letters).
    click_at $(where Do)
    wait_until control_enabled "$win" $(where Undo) || fail "the animation did not end$(alive || echo ': the program ended')"
    click_at $(where Save)
    saved() { grep -qx '2 1 0.000000 35.000000 0.000000 0.000000' data.save 2>/dev/null; }
    wait_until saved || fail "saved translation: $(cat data.save 2>/dev/null)"
    # A click into the 3D view takes the focus; now q quits.
    click_at 500 120
    xdotool key q
    program_ended
    [ "$status" -eq 0 ] || fail "status $status"
    ;;
burst)
    # 30 clicks within 0.33 s on Do, then on Undo: every click after the
    # first lands on a greyed button, and does nothing. A sphere that takes
    # long to draw slows the 3D view, so that clicks applied late would
    # meet the button enabled again.
    layout Slices Stacks Tx Undo Save
    start
    type_into Slices 250
    type_into Stacks 250
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Tx) || fail "Create did not enable Tx"
    type_into Tx 5
    moved='2 1 0.000000 5.000000 0.000000 0.000000'
    one_animation Do 30
    n="$(saved_count "$moved")"
    [ "$n" = 1 ] || fail "30 clicks on Do gave $n translations"
    # A second Do, then the burst on Undo takes one of the two back.
    one_animation Do 1
    one_animation Undo 30
    n="$(saved_count "$moved")"
    [ "$n" = 1 ] || fail "30 clicks on Undo left $n of 2 translations"
    ;;
typing)
    # Keys 1 ms apart: every one reaches the field, and a number far longer
    # than the field is wide commits its own value.
    layout Tx Ty Save
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Tx) || fail "Create did not enable Tx"
    type_into Tx "0.$(printf '0%.0s' $(seq 33))25e34"
    type_into Ty "0.$(printf '0%.0s' $(seq 64))1e68"
    click_at $(where Do)
    wait_until greyed "$win" $(where Do) || fail "Do did not start"
    # Save completes the animation at once.
    n="$(saved_count '2 1 0.000000 2.500000 1000.000000 0.000000')"
    [ "$n" = 1 ] || fail "saved: $(cat data.save 2>/dev/null)"
    ;;
localaxes)
    # A cube lifted to y = 3: its own X axis runs from (0,3,0) to (2,3,0),
    # where the world has nothing red.
    printf '1 9 1.000000 0.000000 0.000000 0.000000\n2 1 0.000000 0.000000 3.000000 0.000000\n' >data.save
    layout Load @1.5,3,0
    start
    click_at $(where Load)
    read -r x y <<<"$(where @1.5,3,0)"
    not_red() { ! red "$(rgb "$1" "$x" "$y")"; }
    axis_red() { red "$(rgb "$1" "$x" "$y")"; }
    seen before not_red || fail "red at the local X axis before it was asked for"
    menu_choose "Local axes" "Yes"
    seen after axis_red || fail "no local X axis: $(rgb after "$x" "$y")"
    menu_choose "Local axes" "No"
    seen again not_red || fail "the local X axis stayed"
    ;;
picture)
    # The picture is the 3D view without the panels; between them, the
    # screenshot of the window shows the same pixels.
    layout @0,0,0
    start
    seen before true
    menu_entry "Save picture"
    written() { [ -s data.png ]; }
    wait_until written || fail "no data.png"
    [ "$(identify -format '%wx%h' data.png)" = "1000x768" ] || fail "data.png is $(identify -format '%wx%h' data.png)"
    cp data.png "$work/picture.png"
    same before picture 400x768+300+0 || fail "data.png differs from the view in $(compare -metric AE \
        "$work/before.png[400x768+300+0]" "$work/picture.png[400x768+300+0]" null: 2>&1) pixels"
    [ ! -s out.txt ] || fail "printed: $(cat out.txt)"
    alive || fail "died"
    ;;
home)
    start
    seen before true
    # An orbit, a pan with Shift and a zoom with Ctrl.
    xdotool mousemove --window "$win" 500 300 mousedown 1 mousemove --window "$win" 540 320 \
        mousemove --window "$win" 580 340 mouseup 1
    xdotool mousemove --window "$win" 500 300 keydown shift mousedown 1 mousemove --window "$win" 480 310 \
        mousemove --window "$win" 450 320 mouseup 1 keyup shift
    xdotool mousemove --window "$win" 500 300 keydown ctrl mousedown 1 mousemove --window "$win" 500 320 \
        mousemove --window "$win" 500 350 mouseup 1 keyup ctrl
    differs() { ! same before "$1"; }
    seen moved differs || fail "the drags did not move the camera"
    xdotool mousemove --window "$win" 500 400 key Home
    home_again() { same before "$1"; }
    seen home home_again || fail "Home left $(compare -metric AE "$work/before.png" "$work/home.png" null: 2>&1) pixels changed"
    alive || fail "died"
    ;;
code)
    # Open, the Code rollout widens the panel with the sphere's call.
    layout Code
    start
    read -r cx cy <<<"$(where Code)"
    click_at $(where Create)
    wait_until control_enabled "$win" "$cx" "$cy" || fail "Create did not enable Code"
    seen closed true
    click_at "$cx" "$cy"
    # Right of the closed panel: the header, stretched to the wider panel.
    panel_there() { read -r r g b <<<"$(rgb "$1" $((cx + 150)) "$cy")"; [ "$r" -gt 180 ] && [ "$b" -gt 180 ]; }
    ! panel_there closed || fail "the panel was that wide before"
    seen open panel_there || fail "the panel did not grow: $(rgb open $((cx + 150)) "$cy")"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok $case_name"
