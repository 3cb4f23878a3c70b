#!/usr/bin/env bash
# The rollout "Exercise" on the quorlen binary under real X input:
#   exercise_e2e.sh CASE QUORLEN LAYOUT
# solve: exercise 1 done by clicks and typing reads "Matched" on the screen
#   and its ghost turns from cyan to lime; Undo reads "Not matched" again.
# teachers_file: an exercises.txt of one exercise makes "Exercise 1 of 1".
# damaged_file: a damaged one prints one line and the built-in set stays.
# hint_record: two hints, exercise 1 and then 2 solved: exercises-done.txt
#   holds both, the first "Solved with hints".
# languages: a task in Greek, Cyrillic and with the euro sign shows other
#   pixels than a task of as many question marks.
# reload: a teacher's file refused shows why in the rollout; mended, Reload
#   shows its exercises.
# The status is read from the screen by the width of its ink, against the
# widths that the panels' font gives the two words.
set -u
# The script works in a folder of its own: its own folder and the paths
# given relative to the caller's are made absolute first.
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${QUORLEN_E2E_DISPLAY:-}" ]; then
    QUORLEN_E2E_DISPLAY=1 exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi
case_name="$1"
quorlen="$(realpath "$2")"
layout_program="$(realpath "$3")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
work_in_temporary_folder

# Where the controls lie at start-up, and in the rollout once it is open, as
# the same start-up in this folder lays them out.
layout() {
    read_layout "$layout_program" Create Do Exercise Tx Undo || fail "layout"
    local closed="$XDRIVE_LAYOUT"
    read_layout "$layout_program" --click Exercise Start Next "$@" || fail "layout of the open rollout"
    XDRIVE_LAYOUT="$closed"$'\n'"$XDRIVE_LAYOUT"
}
start() { start_program "$quorlen" || fail "the program did not start"; }
click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
shot() { import -window "$win" "$work/$1.png"; }
greyed() { control_drawn "$@" && ! control_enabled "$@"; }

# The rollout opened by a click on its header, as a user opens it.
open_rollout() {
    click_at $(where Exercise)
    wait_until control_enabled "$win" $(where Start) || fail "the rollout did not open"
}

# The place "x y w h" of a static text of that label, from the layout.
place() {
    awk -v k="$1" '{ n = NF - 4; l = $1; for (i = 2; i <= n; i++) l = l " " $i }
        l == k { print $(n + 1), $(n + 2), $(n + 3), $(n + 4) }' <<<"$XDRIVE_LAYOUT"
}
# ink SHOT LABEL: the width in pixels of the dark ink in the line of that
# static text, with room for a wider text.
ink() {
    local x y w h
    read -r x y w h <<<"$(place "$2")"
    convert "$work/$1.png" -crop "$((w + 40))x$((h - 4))+$((x - w / 2 - 4))+$((y - h / 2 + 2))" +repage \
        -colorspace Gray -threshold 50% -negate -format '%@' info: 2>/dev/null | sed 's/x.*//'
}
# text_width TEXT: its ink's width in the panels' font, at 150 points.
text_width() {
    if [ -f "$font" ]; then
        convert -font "$font" -pointsize 150 label:"$1" -trim -format '%w' info:
    else
        echo $((${#1} * 100))  # the built-in font is fixed-width
    fi
}
# reads SHOT LABEL TEXT: whether the line of the static text LABEL shows TEXT
# in SHOT, seen from the width of its ink: as much wider or narrower than
# LABEL's own width as the font makes TEXT against LABEL, within 3 pixels.
reads() {
    local seen want x y w h
    seen="$(ink "$1" "$2")"
    read -r x y w h <<<"$(place "$2")"
    want=$((w * $(text_width "$3") / $(text_width "$2")))
    [ -n "$seen" ] && [ $((seen - want)) -le 3 ] && [ $((want - seen)) -le 3 ]
}

# colour_pixels SHOT R G B: how many pixels of SHOT have that colour, within 2.
colour_pixels() {
    convert "$work/$1.png" -fuzz 1% -fill black +opaque "rgb($2,$3,$4)" -fill white -opaque "rgb($2,$3,$4)" \
        -colorspace Gray -format '%[fx:round(mean * w * h)]' info:
}
cyan_ghost() { [ "$(colour_pixels "$1" 77 230 255)" -gt 50 ]; }
lime_ghost() { [ "$(colour_pixels "$1" 153 255 51)" -gt 50 ]; }
seen() { wait_until shot_and "$1" "$2"; }
shot_and() { shot "$1" && "$2" "$1"; }

case "$case_name" in
solve)
    layout "Not started"
    start
    open_rollout
    click_at $(where Start)
    wait_until control_enabled "$win" $(where Do) || fail "Start did not add a solid"
    seen start cyan_ghost || fail "no cyan ghost of the target"
    ! lime_ghost start || fail "a lime ghost before any step"
    # Exercise 1: the sphere to (3, 0, 0).
    read -r fx fy <<<"$(where Tx)"
    click_at "$fx" "$fy"
    xdotool key ctrl+a type --delay 20 3
    xdotool key Return
    click_at $(where Do)
    reads start "Not started" "Not matched" || fail "the status did not read Not matched after Start"
    matched() { reads "$1" "Not started" "Matched"; }
    seen matched matched || fail "the status did not read Matched: $(ink matched "Not started") pixels of ink"
    lime_ghost matched || fail "the ghost did not turn lime"
    ! cyan_ghost matched || fail "a cyan ghost beside the lime one"
    wait_until control_enabled "$win" $(where Undo) || fail "the Do did not end"
    click_at $(where Undo)
    # The same pixels as before the step, which read "Not matched".
    status_box() { awk -v k="Not started" '$1 " " $2 == k { print $5 - 4 "x" $6 "+" $3 - $5 / 2 - 2 "+" $4 - $6 / 2 }' <<<"$XDRIVE_LAYOUT"; }
    as_at_start() { [ "$(compare -metric AE "$work/start.png[$(status_box)]" "$work/$1.png[$(status_box)]" null: 2>&1)" = 0 ]; }
    seen undone as_at_start || fail "Undo did not read Not matched: $(ink undone "Not started") pixels of ink"
    cyan_ghost undone || fail "the ghost did not turn cyan again"
    [ ! -s out.txt ] || fail "printed: $(cat out.txt)"
    ;;
teachers_file)
    printf '%s\n' "Stand the cone on its tip at (0, 2, 0)." "1 10 1.000000 1.000000 10.000000 10.000000" \
        "2 2 90.000000 1.000000 0.000000 0.000000" "2 1 0.000000 0.000000 3.000000 0.000000" >exercises.txt
    layout "Exercise 1 of 1" @0,2,0 @0,3,0
    start
    open_rollout
    greyed "$win" $(where Next) || fail "Next is not greyed with one exercise"
    shot start
    reads start "Exercise 1 of 1" "Exercise 1 of 1" || fail "no Exercise 1 of 1: $(ink start "Exercise 1 of 1") pixels of ink"
    click_at $(where Start)
    wait_until control_enabled "$win" $(where Do) || fail "Start did not add a solid"
    # The ghost of the cone stood on its tip: its base's rim at y 3.
    ghost_near_tip() {
        local x y
        read -r x y <<<"$(where @0,3,0)"
        [ "$(convert "$work/$1.png" -crop "60x20+$((x - 30))+$((y - 10))" +repage -fuzz 1% -fill black \
            +opaque "rgb(77,230,255)" -fill white -opaque "rgb(77,230,255)" -colorspace Gray \
            -format '%[fx:round(mean * w * h)]' info:)" -gt 5 ]
    }
    seen ghost ghost_near_tip || fail "no ghost of the teacher's target"
    [ ! -s out.txt ] || fail "printed: $(cat out.txt)"
    ;;
damaged_file)
    printf '%s\n' "Stand the cone on its tip." "1 10 1 1 10 10" "2 2 ninety 1 0 0" >exercises.txt
    layout "Exercise 1 of 13"
    start
    wait_until grep -q . out.txt || fail "nothing printed"
    [ "$(cat out.txt)" = 'exercises.txt line 3: "ninety" is not a number, so the line is a task, and no solid follows it; the built-in exercises stay' ] ||
        fail "printed: $(cat out.txt)"
    open_rollout
    shot damaged
    reads damaged "Exercise 1 of 13" "Exercise 1 of 13" || fail "the built-in set did not stay"
    ;;
hint_record)
    layout Hint Reload "Not started"
    hints="$XDRIVE_LAYOUT"
    # Rotate shows "About" above Do, which moves down.
    read_layout "$layout_program" --click Create --click Rotate Do || fail "layout of Do under Rotate"
    read -r rotate_do_x rotate_do_y <<<"$(where Do)"
    read_layout "$layout_program" --click Create --click Rotate Rotate Angle || fail "layout of Rotate"
    XDRIVE_LAYOUT="$hints"$'\n'"$XDRIVE_LAYOUT"
    start
    open_rollout
    greyed "$win" $(where Hint) || fail "Hint is not greyed before Start"
    click_at $(where Start)
    wait_until control_enabled "$win" $(where Hint) || fail "Start did not enable Hint"
    # The hint grows the panel below the status: a scroll bar comes.
    shot before
    click_at $(where Hint)
    grown() { ! compare -metric AE "$work/before.png[8x300+990+460]" "$work/$1.png[8x300+990+460]" null: 2>/dev/null; }
    seen hinted grown || fail "the first hint changed nothing at the panel's edge"
    click_at $(where Hint)
    wait_until greyed "$win" $(where Hint) || fail "Hint is not greyed after two hints"
    read -r fx fy <<<"$(where Tx)"
    click_at "$fx" "$fy"
    xdotool key ctrl+a type --delay 20 3
    xdotool key Return
    click_at $(where Do)
    wait_until test -s exercises-done.txt || fail "no record of exercise 1"
    wait_until control_enabled "$win" $(where Next) || fail "Next is greyed"
    click_at $(where Next)
    click_at $(where Start)
    wait_until control_enabled "$win" $(where Hint) || fail "Start of exercise 2 did not enable Hint"
    click_at $(where Rotate)
    read -r fx fy <<<"$(where Angle)"
    wait_until control_enabled "$win" "$fx" "$fy" || fail "no Angle field"
    click_at "$fx" "$fy"
    xdotool key ctrl+a type --delay 20 90
    xdotool key Return
    click_at "$rotate_do_x" "$rotate_do_y"
    two() { [ "$(grep -c '^Exercise ' exercises-done.txt)" -eq 2 ]; }
    wait_until two || fail "exercises-done.txt: $(cat exercises-done.txt)"
    expected="Exercise 1: Move the sphere to (3, 0, 0).
Solved with hints
  1  Translate (3, 0, 0)

Exercise 2: Turn the teapot 90 degrees about Y.
Solved
  1  Rotate 90 about (0, 1, 0)
"
    [ "$(cat exercises-done.txt)"$'\n' = "$expected" ] || fail "exercises-done.txt holds: $(cat exercises-done.txt)"
    [ ! -s out.txt ] || fail "printed: $(cat out.txt)"
    ;;
languages)
    printf '%s\n' "Δέλτα Жук €" "1 8 1 10 10 0" "2 1 0 3 0 0" "????? ??? ?" "1 8 1 10 10 0" "2 1 0 3 0 0" >exercises.txt
    layout "Exercise 1 of 2"
    start
    open_rollout
    # The line of the task, right under the count.
    task_line() {
        local x y w h
        read -r x y w h <<<"$(place "Exercise 1 of 2")"
        echo "160x14+$((x - w / 2))+$((y + h / 2 + 2))"
    }
    shot greek
    click_at $(where Next)
    marks() { ! compare -metric AE "$work/greek.png[$(task_line)]" "$work/$1.png[$(task_line)]" null: 2>/dev/null; }
    seen marks marks || fail "the task of question marks looks the same: Greek, Cyrillic and the euro sign show as ?"
    # Wider apart than a glyph or two: each character is another.
    [ "$(compare -metric AE "$work/greek.png[$(task_line)]" "$work/marks.png[$(task_line)]" null: 2>&1)" -gt 100 ] ||
        fail "Greek, Cyrillic and the euro sign show as question marks"
    [ ! -s out.txt ] || fail "printed: $(cat out.txt)"
    ;;
reload)
    mended=("# Week 3: moves" "3 steps: the sphere to (1,5, 0, 0)" "1 8 1 10 10 0" "2 1 0 1,5 0 0" ""
        "-Z: the cube 2 down" "1 9 1 0 0 0" "2 1 0 0 -2 0")
    printf '%s\n' "${mended[0]}" "1 8 1 10 10 0" "${mended[@]:1}" >exercises.txt
    # Where the count lies under the notice, and Reload once scrolled to.
    layout "Exercise 1 of 13" Start
    noticed="$XDRIVE_LAYOUT"
    read_layout "$layout_program" --click Exercise --end Reload Hint || fail "layout of the scrolled rollout"
    XDRIVE_LAYOUT="$noticed"$'\n'"$XDRIVE_LAYOUT"
    start
    wait_until grep -q . out.txt || fail "nothing printed"
    [ "$(cat out.txt)" = "exercises.txt line 2: a solid comes before any task; the built-in exercises stay" ] ||
        fail "printed: $(cat out.txt)"
    open_rollout
    shot refused
    reads refused "Exercise 1 of 13" "Exercise 1 of 13" || fail "the built-in set is not shown"
    # The notice's lines above the count: dark ink where, without a notice,
    # the count would be.
    notice_ink() {
        local x y w h
        read -r x y w h <<<"$(place "Exercise 1 of 13")"
        convert "$work/$1.png" -crop "150x40+$((x - w / 2))+$((y - 60))" +repage -colorspace Gray -threshold 50% \
            -negate -format '%[fx:round(mean * w * h)]' info:
    }
    [ "$(notice_ink refused)" -gt 40 ] || fail "no notice above the count: $(notice_ink refused) pixels of ink"
    printf '%s\n' "${mended[@]}" >exercises.txt
    # The wheel over a button of the rollout scrolls the panel to Reload.
    read -r x y <<<"$(where Start)"
    xdotool mousemove --window "$win" "$x" "$y" click --repeat 10 5
    # Hint, greyed, shows where the scrolled panel has its Start.
    wait_until greyed "$win" $(where Hint) || fail "the panel did not scroll to Reload"
    click_at $(where Reload)
    read_layout "$layout_program" --click Exercise "Exercise 1 of 2" Next || fail "layout of the mended file"
    reloaded() { reads "$1" "Exercise 1 of 2" "Exercise 1 of 2"; }
    seen reloaded reloaded || fail "Reload did not show Exercise 1 of 2: $(ink reloaded "Exercise 1 of 2") pixels of ink"
    control_enabled "$win" $(where Next) || fail "Next is greyed with two exercises"
    [ "$(wc -l <out.txt)" -eq 1 ] || fail "Reload printed: $(cat out.txt)"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "exercise case $case_name passed"
