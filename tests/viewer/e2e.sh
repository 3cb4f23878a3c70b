#!/usr/bin/env bash
# Real X input on the running program: e2e.sh CASE QUORLEN LAYOUT
# Each case starts the program in a fresh temporary folder, drives it with
# xdotool and checks its exit status and screenshots.
set -u
# The script works in a folder of its own: its own folder and the paths
# given relative to the caller's are made absolute first.
here="$(cd "$(dirname "$0")" && pwd)"
# A private X server: windows of the in-window tests running beside this one
# would otherwise come up over the program and take its clicks and keys.
if [ -z "${QUORLEN_E2E_DISPLAY:-}" ]; then
    QUORLEN_E2E_DISPLAY=1 exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi
case_name="$1"
quorlen="$(realpath "$2")"
layout_program="$(realpath "$3")"

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
work_in_temporary_folder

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

menu_open() { menu_shown_besides "$@"; }
menu_closed() { menu_none_shown; }

# menu_choose LABEL SUBLABEL: chooses that entry of the right-button menu
# over the 3D view (tools/xdrive.sh).
menu_choose() { menu_pick "$win" 500 120 "$1" "$2" || fail "no menu entry $1 / $2 chosen"; }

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

# type_into LABEL TEXT [DX]: replaces a field's text, a key every
# millisecond, and commits it with Enter; the click goes DX pixels right of
# where the field was at start-up, for a label column that has grown since.
type_into() {
    local fx fy before
    read -r fx fy <<<"$(where "$1")"
    fx=$((fx + ${3:-0}))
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

# window_origin: "x y" of the main window's top-left corner on the screen.
window_origin() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# answers LABEL: the program still takes a click: one on that radio button,
# not chosen yet, changes how its row looks. Seen on the screen, so that it
# works for a window of any size.
answers() {
    local x y ox oy before
    read -r x y <<<"$(where "$1")"
    read -r ox oy <<<"$(window_origin)"
    x=$((ox + x))
    y=$((oy + y))
    before="$(row_signature "$x" "$y" root)"
    xdotool mousemove "$x" "$y" click 1
    wait_until row_changed "$x" "$y" "$before" root && alive
}

# row_signature X Y [WINDOW]: a hash of the 160 x 12 pixels centred on
# pixel (X, Y) of the main window (or WINDOW), or starting at its left edge:
# a field's label and box, a radio button's circle and label.
row_signature() {
    import -window "${3:-$win}" -crop "160x12+$(($1 > 80 ? $1 - 80 : 0))+$(($2 - 6))" +repage -format '%#' info:- 2>/dev/null
}
row_changed() { [ "$(row_signature "$1" "$2" "${4:-$win}")" != "$3" ]; }

# retyped_then FIELD DX TEXT CHOICE KEY...: commits TEXT into FIELD, clicks
# the radio button CHOICE, which sets the field's text from the program,
# clicks into the field again and presses the keys there; then leaves it
# with Escape. The clicks go DX pixels right of the field's centre: the
# label's width changes with CHOICE, and the box with it.
retyped_then() {
    local field="$1" dx="$2" text="$3" choice="$4" fx fy before
    shift 4
    read -r fx fy <<<"$(where "$field")"
    fx=$((fx + dx))
    into_field() {
        before="$(row_signature "$fx" "$fy")"
        click_at "$fx" "$fy"
        wait_until row_changed "$fx" "$fy" "$before" || fail "$field did not take the click"
    }
    into_field
    xdotool key ctrl+a type --delay 1 "$text"
    xdotool key Return
    before="$(row_signature "$fx" "$fy")"
    click_at $(where "$choice")
    wait_until row_changed "$fx" "$fy" "$before" || fail "$choice did not set $field$(alive || echo ': the program ended')"
    into_field
    xdotool key "$@" Escape
}

# window_gone HOW: ends the main window or the connection to the display in
# that way; the program must end with status 1 and one line on standard
# error, not hang.
window_gone() {
    case "$1" in
    close) xdotool windowclose "$win" ;;
    kill) xdotool windowkill "$win" ;;
    esac
    wait_exit "$pid" || fail "$1: still running $XDRIVE_BOUND s after the window went away"
    pid=""
    [ "$status" -eq 1 ] || fail "$1: status $status"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "$1: standard error was: $(cat "$work/err.txt")"
}

viewable_menu_count() { viewable_menus | wc -l; }

# settled NAME: takes screenshots NAME until two in a row agree: what was
# asked for has been drawn.
settled() {
    rm -f "$work/$1.png"
    same_as_last() {
        [ -f "$work/$1.png" ] && mv "$work/$1.png" "$work/$1-last.png"
        shot "$1"
        [ -f "$work/$1-last.png" ] && same "$1" "$1-last"
    }
    wait_until same_as_last "$1"
}

# The menu window's top rows, on the screen: freeglut paints them light
# grey, with the first entry's text.
menu_painted() {
    import -window root png:- 2>/dev/null |
        convert - -crop "$3x12+$1+$2" +repage -format '%[fx:mean]' info: | awk '{ exit !($1 > 0.5) }'
}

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
guides)
    # The view keys, from the keypad too, then Home; the guides' arrowhead
    # on X, and the axis of a rotation about (1, 1, 0) once a solid is there.
    layout Rotate Tx @5.3,0,0 @1.77,1.77,0
    start
    seen before true
    xdotool mousemove --window "$win" 500 400 key 7
    differs() { ! same before "$1"; }
    seen top differs || fail "7 did not change the view"
    # From the front the Y axis runs up the middle of the view.
    xdotool key KP_1
    green() { read -r r g b <<<"$1"; [ "$r" -lt 40 ] && [ "$g" -gt 200 ] && [ "$b" -lt 40 ]; }
    y_up() { green "$(rgb "$1" 500 280)" && green "$(rgb "$1" 500 150)"; }
    seen front y_up || fail "KP_1: no Y axis up the middle: $(rgb front 500 280)"
    xdotool key 3
    seen right differs || fail "3 did not change the view"
    xdotool key Home
    home_again() { same before "$1"; }
    seen home home_again || fail "Home left $(compare -metric AE "$work/before.png" "$work/home.png" null: 2>&1) pixels changed"
    # Above the X axis near its end: the arrowhead, which is wider.
    read -r ax ay <<<"$(where @5.3,0,0)"
    ay=$((ay - 5))
    ! red "$(rgb home "$ax" "$ay")" || fail "red above the X axis before the guides"
    menu_choose "Guides" "Yes"
    head_there() { red "$(rgb "$1" "$ax" "$ay")"; }
    seen guided head_there || fail "no arrowhead: $(rgb guided "$ax" "$ay")"
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Tx) || fail "Create did not enable Tx"
    click_at $(where Rotate)
    # "Angle" widens the labels: the box of X starts further right.
    type_into Tx 1 30
    read -r ox oy <<<"$(where @1.77,1.77,0)"
    orange() { read -r r g b <<<"$(rgb "$1" "$ox" "$oy")"; [ "$r" -gt 200 ] && [ "$g" -gt 100 ] && [ "$g" -lt 180 ] && [ "$b" -lt 40 ]; }
    seen axis orange || fail "no rotation axis: $(rgb axis "$ox" "$oy")"
    menu_choose "Guides" "No"
    not_orange() { ! orange "$1"; }
    seen plain not_orange || fail "the rotation axis stayed"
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
    # Open, the Code rollout widens the panel with the sphere's call; a long
    # text scrolls in its box with the wheel, the panel staying as it is.
    layout Code Load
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
    printf '1 8 1 10 10 0\n' >data.save
    for _ in $(seq 40); do echo "2 1 0 0.5 0 0" >>data.save; done
    click_at $(where Load)
    text="250x150+20+$((cy + 20))"
    loaded() { ! same open "$1" "$text"; }
    seen loaded loaded || fail "Load did not show the long code"
    xdotool mousemove --window "$win" 100 $((cy + 80)) click --repeat 3 5
    scrolled() { ! same loaded "$1" "$text"; }
    seen wheeled scrolled || fail "the wheel did not scroll the code"
    same loaded wheeled "400x$((cy + 10))+0+0" || fail "the panel above the code moved"
    ;;
reading)
    # With the guides: an Euler order picked under Composed, and the Steps
    # read the other way, by real clicks; the letters follow a panel that
    # widens. A quarter turn about Y, then a translation left, from a file.
    printf '1 9 1.000000 0.000000 0.000000 0.000000\n2 2 90.000000 0.000000 1.000000 0.000000\n2 1 0.000000 -6.000000 0.000000 0.000000\n' >data.save
    # The orders below Composed, the panel scrolled to its end; the Steps'
    # button and rows once the rollout is open.
    read_layout "$layout_program" --guides --click Load --click Matrices --end XYZ ZYX || fail "layout of the reading"
    read -r ax ay <<<"$(where XYZ)"
    read -r zx zy <<<"$(where ZYX)"
    read_layout "$layout_program" --guides --click Load --click Steps "Other way" item:1 || fail "layout of the steps"
    read -r ox oy <<<"$(where "Other way")"
    read -r r1x r1y <<<"$(where item:1)"
    layout Load Matrices Steps Code
    start
    click_at $(where Load)
    read -r mx my <<<"$(where Matrices)"
    wait_until control_enabled "$win" "$mx" "$my" || fail "Load did not enable Matrices"
    menu_choose "Guides" "Yes"
    # Code widens the left panel over the solid's letters: the view is drawn
    # again, the letters right of the panel's new edge.
    menu_choose "Local axes" "Yes"
    left_edge() {
        xwininfo -children -id "$win" | awk 'match($0, /\)  [0-9]+x[0-9]+[+]0[+]0/) {
            split(substr($0, RSTART + 3, RLENGTH - 3), g, /[x+]/); print g[1] }'
    }
    edge="$(left_edge)"
    seen narrow true
    read -r cx cy <<<"$(where Code)"
    click_at "$cx" "$cy"
    widened() { [ "$(left_edge)" -gt "$edge" ]; }
    wait_until widened || fail "Code did not widen the left panel"
    edge="$(left_edge)"
    letters_moved() { ! same narrow "$1" "60x768+$edge+0"; }
    seen wide letters_moved || fail "the view was not drawn again beside the wider panel"
    click_at "$cx" "$cy"
    narrower() { [ "$(left_edge)" -lt "$edge" ]; }
    wait_until narrower || fail "Code did not close"
    click_at "$mx" "$my"
    # To the panel's end: more of the wheel changes nothing there.
    xdotool mousemove --window "$win" 60 330 click --repeat 40 --delay 5 5
    panel="260x768+0+0"
    seen scrolled true
    xdotool click --repeat 10 --delay 5 5
    at_end() { same scrolled "$1" "$panel"; }
    seen end at_end || fail "the panel did not come to its end"
    before_x="$(box_signature "$win" "$ax" "$ay")"
    before_z="$(box_signature "$win" "$zx" "$zy")"
    click_at "$zx" "$zy"
    wait_until box_changed "$win" "$zx" "$zy" "$before_z" || fail "ZYX did not take the click"
    wait_until box_changed "$win" "$ax" "$ay" "$before_x" || fail "XYZ stayed chosen"
    # Back to the top, Matrices closed and Steps open.
    xdotool mousemove --window "$win" 60 330 click --repeat 50 --delay 5 4
    top_again() { ! same end "$1" "$panel"; }
    seen top top_again || fail "the panel did not scroll back"
    xdotool click --repeat 10 --delay 5 4
    click_at "$mx" "$my"
    read -r hx hy <<<"$(where Steps)"
    wait_until control_drawn "$win" "$hx" "$hy" || fail "Steps is not where it was"
    click_at "$hx" "$hy"
    wait_until control_enabled "$win" "$ox" "$oy" || fail "no Other way in the open Steps"
    before_row="$(box_signature "$win" "$r1x" "$r1y")"
    click_at "$ox" "$oy"
    wait_until box_changed "$win" "$r1x" "$r1y" "$before_row" || fail "Other way did not turn the rows"
    alive || fail "died"
    ;;
steps)
    # Rotate 90 about Y, then Translate 5 along X, from a file; the rows,
    # Earlier, Later and Remove clicked, with the rollout open.
    printf '1 8 1.000000 10.000000 10.000000 0.000000\n2 2 90.000000 0.000000 1.000000 0.000000\n2 1 0.000000 5.000000 0.000000 0.000000\n' >data.save
    layout Load Save Steps @0,0,-5 @5,0,0 @0,1,0
    read -r lx ly <<<"$(where Load)"
    read -r sx sy <<<"$(where Save)"
    read -r hx hy <<<"$(where Steps)"
    read -r zx zy <<<"$(where @0,0,-5)"
    read -r px py <<<"$(where @5,0,0)"
    read -r ox oy <<<"$(where @0,1,0)"
    places="$XDRIVE_LAYOUT"
    # Where the rollout's controls are once it is open on that scene.
    read_layout "$layout_program" --click Load --click Steps item:1 item:2 Earlier Later Remove || fail "layout of the rollout"
    read -r r1x r1y <<<"$(where item:1)"
    read -r r2x r2y <<<"$(where item:2)"
    read -r ex ey <<<"$(where Earlier)"
    read -r tx ty <<<"$(where Later)"
    read -r mx my <<<"$(where Remove)"
    XDRIVE_LAYOUT="$places"
    layout Load Save Steps
    start
    click_at "$lx" "$ly"
    wait_until control_enabled "$win" "$hx" "$hy" || fail "Load did not enable Steps"
    click_at "$hx" "$hy"
    wait_until control_drawn "$win" "$ex" "$ey" || fail "Steps did not open"
    greyed "$win" "$ex" "$ey" || fail "Earlier is enabled without a selection"
    # The current solid's pale yellow: no grid line, axis or ghost has it.
    lit() { read -r r g b <<<"$(rgb "$1" "$2" "$3")"; [ "$r" -gt 100 ] && [ "$g" -gt 100 ] && [ $((r - b)) -ge 15 ]; }
    at_x() { lit "$1" "$px" "$py" && ! lit "$1" "$zx" "$zy"; }
    seen before at_x || fail "the solid is not at (5, 0, 0)"
    # magenta_near SHOT X Y: a pixel of the step ghost's colour within 3.
    magenta_near() {
        convert "$work/$1.png" -crop "7x7+$(($2 - 3))+$(($3 - 3))" -depth 8 txt:- |
            sed -nE 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/p' |
            awk '$1 > 200 && $2 < 110 && $3 > 200 { found = 1 } END { exit !found }'
    }
    # Step 1 selected: its ghost at the origin, its meridians meeting at (0, 1, 0).
    click_at "$r1x" "$r1y"
    wait_until control_enabled "$win" "$tx" "$ty" || fail "a click on row 1 did not enable Later"
    greyed "$win" "$ex" "$ey" || fail "Earlier is enabled on step 1"
    ghost_there() { magenta_near "$1" "$ox" "$oy"; }
    seen ghost ghost_there || fail "no ghost at the origin after step 1"
    # A second click clears the selection, and the ghost goes.
    click_at "$r1x" "$r1y"
    wait_until greyed "$win" "$tx" "$ty" || fail "a second click kept the selection"
    no_ghost() { ! magenta_near "$1" "$ox" "$oy"; }
    seen cleared no_ghost || fail "the ghost stayed"
    # Step 2 earlier: the solid goes to (0, 0, -5), and Save writes the new order.
    click_at "$r2x" "$r2y"
    wait_until control_enabled "$win" "$ex" "$ey" || fail "a click on row 2 did not enable Earlier"
    click_at "$ex" "$ey"
    wait_until greyed "$win" "$ex" "$ey" || fail "Earlier did not move the step to 1"
    at_z() { lit "$1" "$zx" "$zy" && ! lit "$1" "$px" "$py"; }
    seen moved at_z || fail "the solid is not at (0, 0, -5)"
    click_at "$sx" "$sy"
    in_order() { [ "$(sed -n 2,3p data.save 2>/dev/null | cut -d' ' -f2 | tr -d '\n')" = 12 ]; }
    wait_until in_order || fail "data.save: $(cat data.save)"
    # Later puts it back; Remove takes step 2 (the translation) out.
    click_at "$tx" "$ty"
    wait_until greyed "$win" "$tx" "$ty" || fail "Later did not move the step to 2"
    seen back at_x || fail "the solid is not back at (5, 0, 0)"
    click_at "$mx" "$my"
    wait_until greyed "$win" "$mx" "$my" || fail "Remove kept a selection"
    click_at "$sx" "$sy"
    removed() { [ "$(grep -c '^2 ' data.save 2>/dev/null)" = 1 ] && grep -q '^2 2 90' data.save; }
    wait_until removed || fail "data.save after Remove: $(cat data.save)"
    alive || fail "died"
    ;;
steps_threads)
    # A solid of 100,001 steps, the list read the other way (with the
    # guides), Earlier on its newest step: Composed and "After step" then
    # take a second GL thread.
    # The program must end as it always does, however it ends.
    awk 'BEGIN { print "1 8 1.000000 10.000000 10.000000 0.000000"
        for (i = 0; i <= 100000; i++) printf "2 %d 1.000000 0.000001 1.000000 0.000000\n", i % 3 + 1 }' >data.save
    layout Load Steps Quit
    read -r lx ly <<<"$(where Load)"
    read -r hx hy <<<"$(where Steps)"
    read -r qx qy <<<"$(where Quit)"
    places="$XDRIVE_LAYOUT"
    read_layout "$layout_program" --guides --click Load --click Steps --click "Other way" "Other way" item:100001 Earlier ||
        fail "layout of the rollout"
    read -r ox oy <<<"$(where "Other way")"
    read -r r1x r1y <<<"$(where item:100001)"
    read -r ex ey <<<"$(where Earlier)"
    XDRIVE_LAYOUT="$places"
    second_thread() { grep -qx quorlen-gl /proc/"$pid"/task/*/comm 2>/dev/null; }
    for how in q Escape Quit wm_close close kill TERM; do
        start
        menu_choose "Guides" "Yes"
        click_at "$lx" "$ly"
        wait_until control_enabled "$win" "$hx" "$hy" || fail "$how: Load did not enable Steps"
        click_at "$hx" "$hy"
        wait_until control_drawn "$win" "$ox" "$oy" || fail "$how: Steps did not open"
        click_at "$ox" "$oy"
        click_at "$r1x" "$r1y"
        wait_until control_enabled "$win" "$ex" "$ey" || fail "$how: a click on the newest step did not enable Earlier"
        ! second_thread || fail "$how: a second GL thread before it was needed"
        click_at "$ex" "$ey"
        wait_until second_thread || fail "$how: Earlier took no second GL thread"
        case "$how" in
        q | Escape) xdotool mousemove --window "$win" 500 400 key "$how" ;;
        Quit) click_at "$qx" "$qy" ;;
        wm_close) "$(dirname "$layout_program")/quorlen_wm_close" "$win" || fail "no close sent" ;;
        close | kill) window_gone "$how" && continue ;;
        TERM) kill -TERM "$pid" ;;
        esac
        program_ended
        case "$how" in
        Quit) expected=7 ;;
        TERM) expected=143 ;;
        *) expected=0 ;;
        esac
        [ "$status" -eq "$expected" ] || fail "$how: status $status"
        [ ! -s out.txt ] && [ ! -s err.txt ] || fail "$how: printed: $(cat out.txt err.txt)"
    done
    ;;
step_edit)
    # Rotate 90 about Y, step 1 selected in Steps: 45 typed into its Angle
    # field takes at once, as the same scene loaded with 45 shows it: the
    # first changed picture is that one, with no animation between, and
    # "After step 1" and Composed show 45. A drag sideways changes it a
    # degree a pixel, with Shift a tenth.
    layout Load Save Steps
    # The layout program loads data.save too.
    printf '1 8 1.000000 10.000000 10.000000 0.000000\n2 2 90.000000 0.000000 1.000000 0.000000\n' >data.save
    read_layout "$layout_program" --click Load --click Steps --click item:1 item:1 Steps/Angle "After step 1" Matrices ||
        fail "layout of the rollout"
    open_steps="$XDRIVE_LAYOUT"
    read -r ax ay <<<"$(where Steps/Angle)"
    area() { awk -v k="$1" '$1 " " $2 " " $3 == k || $1 == k { n = NF; printf "%dx%d+%d+%d\n", $(n - 1), $n, $(n - 3) - $(n - 1) / 2, $(n - 2) - $n / 2 }' <<<"$XDRIVE_LAYOUT"; }
    after_step="$(area "After step 1")"
    read_layout "$layout_program" --click Load --click Steps --click item:1 --click Matrices Composed ||
        fail "layout with Matrices open"
    composed="$(area Composed)"
    XDRIVE_LAYOUT="$open_steps"
    view=400x400+350+184
    # load_and_select ANGLE: the sphere turned by ANGLE, step 1 selected.
    load_and_select() {
        printf '1 8 1.000000 10.000000 10.000000 0.000000\n2 2 %s.000000 0.000000 1.000000 0.000000\n' "$1" >data.save
        layout Load Save Steps
        start
        click_at $(where Load)
        wait_until control_enabled "$win" $(where Steps) || fail "Load did not enable Steps"
        click_at $(where Steps)
        XDRIVE_LAYOUT="$open_steps"
        wait_until control_drawn "$win" $(where item:1) || fail "Steps did not open"
        click_at $(where item:1)
        wait_until control_drawn "$win" "$ax" "$ay" || fail "no Angle field for step 1"
        settled "$1" || fail "the window never came to rest"
    }
    open_matrices() {
        click_at $(where Matrices)
        settled "$1" || fail "the window never came to rest with Matrices open"
    }
    load_and_select 45
    open_matrices 45m
    kill "$pid"
    wait "$pid" 2>/dev/null
    load_and_select 90
    ! same 45 90 "$view" || fail "45 and 90 look alike"
    type_into Steps/Angle 45
    changed() { shot "$1" && ! same 90 "$1" "$view"; }
    wait_until changed typed || fail "the picture did not change"
    same 45 typed "$view" || fail "the first changed picture is not that of 45: $(compare -metric AE \
        "$work/45.png[$view]" "$work/typed.png[$view]" null: 2>&1) pixels differ"
    after_45() { same 45 "$1" "$after_step"; }
    seen typed after_45 || fail "After step 1 does not show 45"
    open_matrices typedm
    same 45m typedm "$composed" || fail "Composed does not show 45"
    click_at $(where Matrices)
    layout Load Save
    n="$(saved_count '2 2 45.000000 0.000000 1.000000 0.000000')"
    [ "$n" = 1 ] || fail "data.save after 45: $(cat data.save)"
    # Onto the field and sideways, the button held.
    drag_field() {
        local before
        before="$(box_signature "$win" "$ax" "$ay")"
        xdotool mousemove --window "$win" "$ax" "$ay" ${2:+keydown $2} mousedown 1
        for _ in $(seq 10); do xdotool mousemove_relative -- $(($1 / 10)) 0; done
        xdotool mouseup 1 ${2:+keyup $2}
        wait_until box_changed "$win" "$ax" "$ay" "$before" || fail "the drag did not change the field"
    }
    drag_field 30
    n="$(saved_count '2 2 75.000000 0.000000 1.000000 0.000000')"
    [ "$n" = 1 ] || fail "data.save after a drag of 30: $(cat data.save)"
    drag_field -20 shift
    n="$(saved_count '2 2 73.000000 0.000000 1.000000 0.000000')"
    [ "$n" = 1 ] || fail "data.save after a drag of -20 with Shift: $(cat data.save)"
    ;;
about_centre)
    # Translate 5 along X, then Rotate 90 about Y with "Centre": the sphere
    # turns where it stands, in every picture of the Do; the Do saves three
    # records more, Undo right after takes all three back, and Load of them
    # shows the turned sphere again.
    layout Tx Rotate Load @5,0,0
    read -r px py <<<"$(where @5,0,0)"
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Tx) || fail "Create did not enable Tx"
    type_into Tx 5
    one_animation Do 1
    click_at $(where Rotate)
    rotate_layout() { read_layout "$layout_program" --click Create --click Rotate Angle Centre Do Undo Save Load "$@"; }
    rotate_layout || fail "layout with Rotate chosen"
    wait_until control_drawn "$win" $(where Centre) || fail "no About choice with Rotate"
    type_into Angle 90
    click_at $(where Centre)
    # The solid's pixels: where the current solid's tint shows, near (5, 0, 0).
    box="240x240+$((px - 120))+$((py - 120))"
    centroid() {
        convert "$work/$1.png" -crop "$box" +repage -depth 8 txt:- |
            sed -nE 's/^([0-9]+),([0-9]+): \(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3 \4 \5/p' |
            awk '$3 > 60 && $3 - $5 >= 8 { x += $1; y += $2; n++ } END { if (n > 200) printf "%.1f %.1f\n", x / n, y / n }'
    }
    # near SHOT X Y: the centroid within 4 pixels of (X, Y).
    near() {
        local a b
        read -r a b <<<"$(centroid "$1")"
        [ -n "$a" ] && awk -v a="$a" -v b="$b" -v c="$2" -v d="$3" 'BEGIN { exit !((a - c) ^ 2 + (b - d) ^ 2 <= 16) }'
    }
    settled before || fail "the window never came to rest"
    read -r bx by <<<"$(centroid before)"
    [ -n "$bx" ] || fail "no solid near (5, 0, 0)"
    records() { grep -c '^2 ' "$1"; }
    saved_count "" >/dev/null
    cp data.save before.save
    read -r dx dy <<<"$(where Do)"
    wait_until control_enabled "$win" "$dx" "$dy" || fail "Do is not enabled"
    click_at "$dx" "$dy"
    wait_until greyed "$win" "$dx" "$dy" || fail "Do did not start"
    frames=0
    turned=0
    while ! control_enabled "$win" "$dx" "$dy"; do
        shot turning
        near turning "$bx" "$by" || fail "picture $frames of the Do: the solid's centre is at $(centroid turning), not $bx $by"
        same before turning || turned=$((turned + 1))
        frames=$((frames + 1))
        [ "$frames" -lt 500 ] || fail "the Do did not end"
    done
    settled after || fail "the window never came to rest after the Do"
    near after "$bx" "$by" || fail "after the Do the solid's centre is at $(centroid after), not $bx $by"
    [ "$turned" -gt 0 ] || fail "no picture of the Do showed the turn"
    saved_count "" >/dev/null
    [ "$(records data.save)" = $(($(records before.save) + 3)) ] || fail "the Do saved: $(cat data.save)"
    cp data.save after.save
    one_animation Undo 1
    saved_count "" >/dev/null
    cmp -s data.save before.save || fail "Undo left: $(cat data.save)"
    cp after.save data.save
    click_at $(where Load)
    # The view up to the right panel.
    view="$((845 - px + 200))x400+$((px - 200))+$((py - 200))"
    loaded() { same after "$1" "$view"; }
    seen loaded loaded || fail "Load of the saved steps differs in $(compare -metric AE \
        "$work/after.png[$view]" "$work/loaded.png[$view]" null: 2>&1) pixels"
    ;;
play)
    # A solid of three steps, Steps open: Play replays them and ends with
    # the picture it started from; a click on the Matrices header during a
    # replay stops it there, the steps whole: after the click has shown, no
    # picture of the replay follows.
    printf '1 8 1.000000 10.000000 10.000000 0.000000\n2 1 0.000000 5.000000 0.000000 0.000000\n2 2 90.000000 0.000000 1.000000 0.000000\n2 1 0.000000 0.000000 2.000000 0.000000\n' >data.save
    layout Load Matrices Steps
    read -r hx hy <<<"$(where Steps)"
    read -r cx cy <<<"$(where Matrices)"
    places="$XDRIVE_LAYOUT"
    read_layout "$layout_program" --click Load --click Steps Play || fail "layout of Steps"
    read -r bx by <<<"$(where Play)"
    read_layout "$layout_program" --click Load --click Steps --click Matrices Play Matrices || fail "layout of Steps and Matrices"
    read -r ox oy <<<"$(where Play)"
    # Right of the panel as Matrices widens it, and of its scroll bar.
    read -r _ _ mw _ <<<"$(awk '$1 == "Matrices" { print $2, $3, $4, $5 }' <<<"$XDRIVE_LAYOUT")"
    read -r mx _ <<<"$(where Matrices)"
    left=$((mx + mw / 2 + 50))
    view="$((840 - left))x600+$left+30"
    XDRIVE_LAYOUT="$places"
    start
    click_at $(where Load)
    wait_until control_enabled "$win" "$hx" "$hy" || fail "Load did not enable Steps"
    click_at "$hx" "$hy"
    wait_until control_enabled "$win" "$bx" "$by" || fail "no Play enabled in Steps"
    settled before || fail "the window never came to rest"
    click_at "$bx" "$by"
    wait_until greyed "$win" "$bx" "$by" || fail "Play did not start"
    replayed=0
    while ! control_enabled "$win" "$bx" "$by"; do
        shot replay
        same before replay "$view" || replayed=$((replayed + 1))
    done
    [ "$replayed" -gt 0 ] || fail "no picture of the replay differed from the steps"
    same_as_before() { same before "$1" "$view"; }
    seen played same_as_before || fail "after Play the view differs in $(compare -metric AE "$work/before.png[$view]" \
        "$work/played.png[$view]" null: 2>&1) pixels"
    click_at "$bx" "$by"
    wait_until greyed "$win" "$bx" "$by" || fail "Play did not start again"
    moving() { ! same before "$1" "$view"; }
    seen moving moving || fail "the replay showed nothing"
    # The header's arrow turns once the click has been taken.
    header="$(row_signature "$cx" "$cy")"
    click_at "$cx" "$cy"
    wait_until row_changed "$cx" "$cy" "$header" || fail "the click on Matrices did not show"
    # Pictures until Play is back: none but the steps whole and the one the
    # replay stopped at.
    seen_after=""
    while :; do
        shot stopped
        same before stopped "$view" || seen_after="$seen_after $(convert "$work/stopped.png[$view]" -format '%#' info:)"
        control_enabled "$win" "$ox" "$oy" && same before stopped "$view" && break
        [ "$(wc -w <<<"$seen_after")" -lt 200 ] || fail "the replay did not stop"
    done
    [ "$(tr ' ' '\n' <<<"$seen_after" | sort -u | grep -c .)" -le 1 ] || fail "the replay went on after the click"
    ;;
field_undo)
    # Editing keys in a field whose text the program set after an edit: no
    # key may end the program (ImGui's undo history used to outlive such a
    # text, and Ctrl+Z aborted).
    layout Radius Cube Sphere Tx Rotate Translate
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Tx) || fail "Create did not enable Tx"
    # Each undo and redo key comes first once after such a text; the other
    # editing keys follow in the same visit to the field.
    choice=Cube
    for keys in "ctrl+z 7 ctrl+z ctrl+z ctrl+z" "ctrl+y ctrl+c ctrl+v ctrl+a Home 9 End 8 ctrl+z" \
        "ctrl+shift+z ctrl+x ctrl+v ctrl+z BackSpace Delete ctrl+z" \
        "KP_Home KP_End KP_Delete KP_Insert KP_1 KP_Decimal KP_Add ctrl+z"; do
        retyped_then Radius 0 12345 "$choice" $keys
        alive || fail "$keys ended the program in Radius"
        [ "$choice" = Cube ] && choice=Sphere || choice=Cube
    done
    choice=Rotate
    for keys in "ctrl+z 7 ctrl+z ctrl+z ctrl+z" "ctrl+shift+z ctrl+x ctrl+v ctrl+z Home End KP_Subtract ctrl+z"; do
        retyped_then Tx 30 12345 "$choice" $keys
        alive || fail "$keys ended the program in Tx"
        [ "$choice" = Rotate ] && choice=Translate || choice=Rotate
    done
    answers Rotate || fail "no answer to a click after the keys"
    ;;
window_gone)
    # The main window destroyed by another client, at rest with one solid,
    # during a Do and with an empty scene; the client killed (xkill).
    layout Tx
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Do) || fail "Create did not enable Do"
    window_gone close
    start
    click_at $(where Create)
    type_into Tx 5
    click_at $(where Do)
    wait_until greyed "$win" $(where Do) || fail "Do did not start"
    window_gone close
    start
    window_gone close
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Do) || fail "Create did not enable Do"
    window_gone kill
    ;;
huge_window)
    # A window made larger than GL can draw is made smaller again, and the
    # program goes on; back at its old size it draws the same picture.
    layout Rotate @5.5,0,0
    start
    read -r x1 y1 <<<"$(where @5.5,0,0)"
    axis_shown() { red "$(rgb "$1" "$x1" "$y1")"; }
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Do) || fail "Create did not enable Do"
    xdotool windowsize "$win" 32767 32767
    window_size() { xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }'; }
    clamped() { read -r w h <<<"$(window_size)"; [ "$w" -lt 32767 ] && [ "$h" -lt 32767 ] && [ "$w" -gt 1000 ]; }
    wait_until clamped || fail "the window stayed $(window_size)$(alive || echo ': the program ended')"
    answers Rotate || fail "no answer to a click at $(window_size)"
    xdotool windowsize "$win" 1000 768
    seen back axis_shown || fail "no X axis back at 1000 x 768: $(rgb back "$x1" "$y1")"
    alive || fail "died"
    ;;
huge_then_smaller)
    # A size larger than GL can draw, then at once or soon after a smaller
    # one: the last size asked for wins, and stays once the program has
    # taken a click after both.
    layout Rotate Translate @5.5,0,0
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Do) || fail "Create did not enable Do"
    window_size() { xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
    choice=Rotate
    for gap in 0 0.3 0.05; do
        xdotool windowsize "$win" 20000 20000 sleep "$gap" windowsize "$win" 1000 768
        for _ in 1 2; do
            answers "$choice" || fail "gap $gap: no answer to a click at $(window_size)"
            [ "$choice" = Rotate ] && choice=Translate || choice=Rotate
            [ "$(window_size)" = 1000x768 ] || fail "gap $gap: the window is $(window_size)"
        done
    done
    read -r x1 y1 <<<"$(where @5.5,0,0)"
    axis_shown() { red "$(rgb "$1" "$x1" "$y1")"; }
    seen back axis_shown || fail "no X axis at 1000 x 768: $(rgb back "$x1" "$y1")"
    ;;
menu_gesture)
    # Press, jump onto "Show floor XZ", jump into its submenu, release and
    # click into the 3D view, which closes the menu: all after the press in
    # one batch of events, 20 times, where the submenu would cover Load and
    # Save. No menu window may stay mapped once the menu has closed, and the
    # buttons under it must take clicks.
    layout Save Rotate Translate
    start
    click_at $(where Create)
    wait_until control_enabled "$win" $(where Save) || fail "Create did not enable Save"
    read -r ox oy <<<"$(window_origin)"
    read -r px py <<<"$(where Save)"
    px=$((ox + px - 180))
    py=$((oy + py - 40))
    # Where the menu and the submenu open, from a slow gesture first.
    xdotool mousemove "$px" "$py" mousedown 3
    wait_until menu_open || fail "no menu opened"
    read -r m mx my mw mh < <(viewable_menus | head -1)
    entry=$((mh / 5))
    xdotool mousemove $((mx + mw / 2)) $((my + entry * 3 / 2)) mousemove_relative 1 0
    wait_until menu_open "$m" || fail "no submenu opened"
    read -r _ sx sy _ _ < <(viewable_menus | grep -v "^$m ")
    xdotool mouseup 3 mousemove --window "$win" 300 300 click 1
    wait_until menu_closed || fail "the slow menu stayed open"
    for i in $(seq 20); do
        # freeglut opens the menu where the pointer is when it takes the
        # press: the jumps wait for it.
        xdotool mousemove "$px" "$py" mousedown 3
        wait_until menu_open || fail "gesture $i opened no menu"
        xdotool mousemove $((mx + mw / 2)) $((my + entry * 3 / 2)) \
            mousemove $((sx + 10)) $((sy + entry / 2)) mouseup 3 mousemove --window "$win" 300 300 click 1
        # Once a click on a panel has come through, the gesture's work is done.
        answers "$( ((i % 2)) && echo Rotate || echo Translate)" ||
            fail "gesture $i: no answer to a click$(alive || echo ': the program ended'); menus: $(viewable_menus | tr '\n' ' ')"
        [ "$(viewable_menu_count)" -eq 0 ] || fail "gesture $i left a menu window mapped: $(viewable_menus | tr '\n' ' ')"
    done
    rm -f data.save
    click_at $(where Save)
    saved() { [ -s data.save ]; }
    wait_until saved || fail "Save took no click after the gestures"
    ;;
file_size_limit)
    # Save with a file-size limit smaller than both files: it fails like a
    # full disk, the old files stay whole, no temporary file is left, and
    # the next Save without the limit writes both.
    layout Load Save Rotate
    for i in $(seq 40); do printf '1 8 1.000000 10.000000 10.000000 0.000000\n'; done >data.save
    printf '/* the old data.c */\n' >data.c
    cp data.save old.save
    cp data.c old.c
    start
    click_at $(where Load)
    wait_until control_enabled "$win" $(where Save) || fail "Load did not enable Save"
    prlimit --fsize=1000:unlimited --pid "$pid"
    click_at $(where Save)
    refused() { grep -qxF 'File data.c can not be saved' out.txt; }
    wait_until refused || fail "no line for the failed save$(alive || echo ": the program ended: $(cat err.txt)"): $(cat out.txt)"
    cmp -s data.save old.save && cmp -s data.c old.c || fail "an old file changed"
    left="$(ls -A | grep -vxE 'data\.save|data\.c|old\.save|old\.c|out\.txt|err\.txt' || true)"
    [ -z "$left" ] || fail "left behind: $left"
    answers Rotate || fail "no answer to a click after the failed save"
    prlimit --fsize=unlimited:unlimited --pid "$pid"
    click_at $(where Save)
    written() { grep -q glutSolidSphere data.c; }
    wait_until written || fail "the save without the limit wrote no data.c: $(cat out.txt)"
    cmp -s data.save old.save || fail "the save without the limit wrote another data.save"
    ;;
heavy_redraw | heavy_held_click | heavy_idle_press)
    # A click on a panel made while the 3D view draws 200,000 solids of ten
    # transformations shows in the panel before that frame: the frame gives
    # way to it and is drawn again after it. Once the frame after Load is
    # whole (its first solid shows at x = 3), Create, then Cube 0.1 s later,
    # during the redraw that Create asked for: clicked as xdotool clicks,
    # held as a hand holds it (the release comes during the frame drawn
    # again after the press), or on Sphere, the type chosen already, which
    # changes nothing and asks for no redraw of its own.
    layout Load Undo Cube Sphere @3,0,0 @0.3,0.3,0
    awk 'BEGIN { print "1 16 0 0 0 0\n2 1 0.000000 3.000000 0.000000 0.000000"
        for (i = 1; i < 200000; i++) { print "1 16 0 0 0 0"
            for (k = 0; k < 9; k++) print "2 2 36.000000 0.000000 1.000000 0.000000"
            print "2 1 0.000000 0.000000 -1000.000000 0.000000" } }' >data.save
    start
    read -r fx fy <<<"$(where @3,0,0)"
    read -r sx sy <<<"$(where @0.3,0.3,0)"
    click_at $(where Load)
    loaded() { untinted "$(rgb "$1" "$fx" "$fy")"; }
    seen loaded loaded || fail "Load drew no solid at x = 3: $(rgb loaded "$fx" "$fy")"
    # The dot of Cube's radio button, in the middle of its circle at the
    # left of its box (x y w h): not the look of a pressed button.
    read -r _ kx ky kw kh <<<"$(grep '^Cube ' <<<"$XDRIVE_LAYOUT")"
    dot_x=$((kx - kw / 2 + kh / 2))
    read -r cx cy <<<"$(where Create)"
    case "$case_name" in
    heavy_redraw) press="click 1" ;;
    heavy_held_click) press="mousedown 1 sleep 0.3 mouseup 1" ;;
    *) press="click 1" && read -r kx ky <<<"$(where Sphere)" ;;
    esac
    # shellcheck disable=SC2086
    xdotool mousemove --window "$win" "$cx" "$cy" click 1 sleep 0.1 mousemove --window "$win" "$kx" "$ky" $press
    sphere_shown() { tinted "$(rgb "$1" "$sx" "$sy")"; }
    if [ "$case_name" != heavy_idle_press ]; then
        cube_chosen() { read -r r _ _ <<<"$(rgb "$1" "$dot_x" "$ky")" && [ "$r" -lt 80 ]; }
        seen response cube_chosen || fail "the click on Cube did not show$(alive || echo ': the program ended')"
        ! tinted "$(rgb response "$sx" "$sy")" || fail "the click on Cube waited for the 3D view's frame"
    fi
    seen drawn sphere_shown || fail "the frame that gave way was not drawn again: $(rgb drawn "$sx" "$sy")"
    ;;
heavy_scene)
    # With 200,000 solids a frame of the 3D view takes a second or more: a
    # click on Create must show in the panels (Undo greyed: the new solid has
    # no transformation) before the 3D view shows the new sphere.
    layout Load Undo @0.3,0.3,0
    awk 'BEGIN { for (i = 0; i < 200000; i++) print "1 16 0 0 0 0\n2 1 0.000000 0.000000 -1000.000000 0.000000" }' >data.save
    start
    read -r ux uy <<<"$(where Undo)"
    read -r sx sy <<<"$(where @0.3,0.3,0)"
    click_at $(where Load)
    wait_until control_enabled "$win" "$ux" "$uy" || fail "Load did not enable Undo"
    click_at $(where Create)
    # One screenshot shows both: the first with Undo greyed must not show
    # the sphere yet.
    undo_greyed() { convert "$work/$1.png" -crop "40x12+$((ux - 20))+$((uy - 6))" +repage \
        -format '%[fx:minima.intensity] %[fx:mean]' info: | awk '{ exit !($2 > 0.6 && $1 >= 0.3) }'; }
    seen response undo_greyed || fail "Create did not grey Undo$(alive || echo ': the program ended')"
    ! tinted "$(rgb response "$sx" "$sy")" || fail "the 3D view was drawn before the panels' response"
    sphere_shown() { tinted "$(rgb "$1" "$sx" "$sy")"; }
    seen drawn sphere_shown || fail "no new sphere: $(rgb drawn "$sx" "$sy")"
    ;;
resize)
    # Resized by another client, the window shows at once what a program
    # started at the new size shows (the 3D view and the panels, byte for
    # byte, the pointer over the view), and a pick at a solid's pixels
    # selects it. Sphere A sits at the origin, in the middle of the view at
    # any size; B, loaded last, is current.
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n1 8 1.000000 16.000000 16.000000 0.000000\n' >data.save
    printf '2 1 0.000000 5.000000 0.000000 0.000000\n' >>data.save
    layout Load
    read -r lx ly <<<"$(where Load)"
    for size in 1000x500 800x700 900x600 1200x900; do
        w="${size%x*}"
        h="${size#*x}"
        XDRIVE_RIGHT_SHIFT=$((w - 1000)) start_program "$quorlen" -geometry "${size}+50+50" || fail "no start at $size"
        a_drawn() { untinted "$(rgb "$1" $((w / 2 + 6)) $((h / 2 - 6)))"; }
        a_tinted() { tinted "$(rgb "$1" $((w / 2 + 6)) $((h / 2 - 6)))"; }
        click_at $((lx + w - 1000)) "$ly"
        seen started a_drawn || fail "$size: Load drew no A"
        xdotool mousemove --window "$win" $((w / 2)) $((h - 5))
        settled started || fail "$size: the started window never came to rest"
        kill "$pid"
        wait "$pid" 2>/dev/null
        start
        click_at $(where Load)
        loaded_drawn() { untinted "$(rgb "$1" 506 378)"; }
        seen loaded loaded_drawn || fail "Load drew no A"
        settled loaded || fail "the window never came to rest"
        xdotool windowsize "$win" "$w" "$h"
        resized() { [ "$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')" = "$size" ]; }
        wait_until resized || fail "the window did not become $size"
        xdotool mousemove --window "$win" $((w / 2)) $((h - 5))
        settled resized || fail "$size: the resized window never came to rest"
        same started resized || fail "$size: the resized window differs from one started at that size in $(compare \
            -metric AE "$work/started.png" "$work/resized.png" null: 2>&1) pixels"
        ! a_tinted resized || fail "$size: A was current before the pick"
        xdotool mousemove --window "$win" $((w / 2 + 6)) $((h / 2 - 6)) keydown shift keydown ctrl click 1 keyup ctrl keyup shift
        seen picked a_tinted || fail "$size: the pick at A's pixels did not select it: $(rgb picked $((w / 2 + 6)) $((h / 2 - 6)))"
        kill "$pid"
        wait "$pid" 2>/dev/null
        pid=""
    done
    ;;
menu_picture)
    # The menu and its submenus are drawn whole from the first picture, and
    # once the menu closes, the view under it is drawn again.
    start
    settled before || fail "the window never came to rest"
    xdotool mousemove --window "$win" 500 120 mousedown 3
    wait_until menu_open || fail "no menu opened"
    read -r m mx my mw mh < <(viewable_menus | head -1)
    XDRIVE_BOUND=10 wait_until menu_painted "$mx" "$my" "$mw" || fail "the menu's top is not drawn"
    # Onto its first entry, "Show axis", without moving inside it again.
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 14))
    wait_until menu_open "$m" || fail "no submenu opened"
    read -r _ sx sy sw _ < <(viewable_menus | grep -v "^$m ")
    XDRIVE_BOUND=10 wait_until menu_painted "$sx" "$sy" "$sw" || fail "the submenu's top is not drawn"
    # Let go outside the entries: freeglut keeps the menu open until a click.
    xdotool mousemove --window "$win" 300 600 mouseup 3
    XDRIVE_BOUND=10 wait_until menu_painted "$mx" "$my" "$mw" || fail "the menu's top is not drawn after the release"
    xdotool click 1
    wait_until menu_closed || fail "the click did not close the menu"
    drawn_again() { same before "$1"; }
    seen after drawn_again || fail "the view under the menu differs in $(compare -metric AE "$work/before.png" \
        "$work/after.png" null: 2>&1) pixels"
    ;;
wm_close)
    # Closed as a window manager closes it, at rest and with the menu open:
    # status 0 and nothing printed.
    for menu in no yes; do
        start
        if [ "$menu" = yes ]; then
            xdotool mousemove --window "$win" 500 120 click 3
            wait_until menu_open || fail "no menu opened"
        fi
        "$(dirname "$layout_program")/quorlen_wm_close" "$win" || fail "no close sent"
        program_ended
        [ "$status" -eq 0 ] || fail "menu open: $menu: status $status"
        [ ! -s out.txt ] && [ ! -s err.txt ] || fail "menu open: $menu: printed: $(cat out.txt err.txt)"
    done
    ;;
view_keys)
    # A sphere at (2, 1, 3), current; each view key, with Ctrl the opposite
    # view, puts its centre where that view sees it: X, Y, depth of the point
    # on the view's right, up and from its eye, at the distance of 25. Keys
    # that X gives as the quit keys' characters, or with Ctrl or Alt, must
    # not quit: the first view after them shows that they did not.
    printf '1 8 1.000000 16.000000 16.000000 0.000000\n2 1 0.000000 2.000000 1.000000 3.000000\n' >data.save
    layout Load
    start
    click_at $(where Load)
    xdotool mousemove --window "$win" 500 700 key ctrl+Escape ctrl+bracketleft shift+Escape alt+q alt+Escape ctrl+q
    for view in "ctrl+3 3 1 27" "ctrl+KP_1 -2 1 28" "ctrl+7 2 3 26" "3 -3 1 23" "KP_1 2 1 22" "7 2 -3 24"; do
        read -r key vx vy depth <<<"$view"
        read -r px py <<<"$(awk -v x="$vx" -v y="$vy" -v d="$depth" 'BEGIN { s = 384 / (d * 0.267949)
            printf "%d %d\n", 500 + x * s + 0.5, 384 - y * s + 0.5 }')"
        xdotool key "$key"
        # import waits for ever on a window that has gone.
        centred_or_ended() {
            alive || return 0
            timeout 10 import -window "$win" "$work/$key.png" && tinted "$(rgb "$key" "$px" "$py")"
        }
        wait_until centred_or_ended && alive || fail "$key: no sphere at $px, $py$(alive || echo ': the program ended')"
    done
    xdotool key Escape
    program_ended
    [ "$status" -eq 0 ] || fail "Escape: status $status"
    ;;
menu_escape)
    # Escape closes an open menu without a choice: typed over the menu, over
    # its submenu and over the 3D view; without a menu it quits. The last
    # menu covers the primitives panel too, which is drawn again as it was.
    start
    settled before || fail "the window never came to rest"
    xdotool mousemove --window "$win" 500 120 click 3
    wait_until menu_open || fail "no menu opened"
    xdotool key Escape
    wait_until menu_closed || fail "Escape over the menu left it open$(alive || echo ': the program ended')"
    # Onto "Show axis", whose submenu opens with the pointer on "Yes".
    xdotool mousemove --window "$win" 500 120 click 3
    wait_until menu_open || fail "no menu opened"
    read -r m mx my mw mh < <(viewable_menus | head -1)
    xdotool mousemove $((mx + mw / 2)) $((my + mh / 16)) mousemove_relative 1 0
    wait_until menu_open "$m" || fail "no submenu opened"
    read -r _ sx sy sw sh < <(viewable_menus | grep -v "^$m ")
    xdotool mousemove $((sx + sw / 2)) $((sy + sh / 4)) mousemove_relative 1 0 key Escape
    wait_until menu_closed || fail "Escape over the submenu left it open$(alive || echo ': the program ended')"
    xdotool mousemove --window "$win" 780 120 click 3
    wait_until menu_open || fail "no menu opened"
    xdotool mousemove --window "$win" 300 600 key Escape
    wait_until menu_closed || fail "Escape over the view left the menu open$(alive || echo ': the program ended')"
    alive || fail "Escape with a menu open ended the program"
    drawn_again() { same before "$1"; }
    seen after drawn_again || fail "the view changed in $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) pixels"
    xdotool key Escape
    program_ended
    [ "$status" -eq 0 ] || fail "Escape: status $status"
    ;;
menu_early)
    # The menu is built once the first picture is on the screen, without a
    # press: a window for it and one for each submenu.
    start
    menus_built() { [ "$(xdotool search --name '^freeglut menu$' | wc -l)" -eq 8 ]; }
    wait_until menus_built || fail "no menu built after the first picture"
    kill "$pid"
    wait "$pid"
    pid=""
    # A right press over the view before the menu exists opens the menu,
    # drawn whole. The program starts again until a press comes while no
    # menu window exists.
    early=""
    for try in 1 2 3 4 5; do
        "$quorlen" >out.txt 2>err.txt &
        pid=$!
        end=$((SECONDS + XDRIVE_BOUND))
        until win="$(xdotool search --onlyvisible --pid "$pid" --name '^Quorlen$' 2>/dev/null)"; do
            [ "$SECONDS" -lt "$end" ] || fail "the main window did not appear"
        done
        [ -z "$(xdotool search --name '^freeglut menu$')" ] && early=yes
        xdotool mousemove --window "$win" 500 120 click 3
        wait_until menu_open || fail "try $try: no menu opened$(alive || echo ': the program ended')"
        read -r m mx my mw mh < <(viewable_menus | head -1)
        XDRIVE_BOUND=10 wait_until menu_painted "$mx" "$my" "$mw" || fail "try $try: the menu's top is not drawn"
        xdotool key Escape
        wait_until menu_closed || fail "try $try: Escape left the menu open"
        kill "$pid"
        wait "$pid"
        pid=""
        [ -n "$early" ] && break
    done
    [ -n "$early" ] || fail "no press came before the menu was built"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok $case_name"
