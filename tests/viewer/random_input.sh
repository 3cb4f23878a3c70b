#!/usr/bin/env bash
# Seeded random real X input on the program:
#   random_input.sh QUORLEN LAYOUT
# Clicks on every control, typing of any text, keys with Ctrl, menu
# gestures, drags with every button and modifier, resizes and bursts, and
# now and then a fresh start on a solid of steps with one selected, in the
# order a seed gives. Fails on any end of the program that the input did not
# ask for (a quit key, Quit), any sanitizer report, or a window that stops
# answering. Environment: QUORLEN_SEED (printed; the same seed replays the
# same input), QUORLEN_RANDOM_EVENTS (default 3000) and
# QUORLEN_RANDOM_SECONDS (default 120): the run stops at whichever comes
# first. QUORLEN_FROM_STEP (a fresh start's step, printed with a failure)
# replays from there: the steps before are drawn from the seed, not sent, and
# the replay no longer waits for how fast the earlier ones were taken.
set -u
# The run works in a folder of its own: paths given relative to the caller's
# stay usable there.
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${QUORLEN_E2E_DISPLAY:-}" ]; then
    QUORLEN_E2E_DISPLAY=1 exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi
quorlen="$(realpath "$1")"
layout_program="$(realpath "$2")"
seed="${QUORLEN_SEED:-$(( $(date +%s%N) % 1000000000 ))}"
from_step="${QUORLEN_FROM_STEP:-0}"
if [ "$from_step" -ne 0 ] && [ $((from_step % 40)) -ne 20 ]; then
    echo "QUORLEN_FROM_STEP is a fresh start's step: 20, 60, 100 and so on" >&2
    exit 2
fi
events_left="${QUORLEN_RANDOM_EVENTS:-3000}"
end=$((SECONDS + ${QUORLEN_RANDOM_SECONDS:-120}))
# The steps drawn, not sent, take no time of the run.
from_start() { end=$((SECONDS + ${QUORLEN_RANDOM_SECONDS:-120})); }
echo "seed $seed (replay with QUORLEN_SEED=$seed)"
RANDOM="$seed"

work="$(mktemp -d)"
pid=""
runner=""
wid=""
cleanup() {
    if [ -n "$pid" ] && ! gone; then kill "$pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"

step=0
fresh_start=""
# Whether the step is one before QUORLEN_FROM_STEP: drawn, not sent.
replaying() { [ "$step" -lt "$from_step" ]; }
fail() {
    echo "FAIL at step $step (seed $seed): $*" >&2
    echo "last input: ${input[*]:-}" >&2
    [ -n "$fresh_start" ] && echo "replay from the fresh start before: QUORLEN_SEED=$seed QUORLEN_FROM_STEP=$fresh_start" >&2
    [ -s "$work/err.txt" ] && head -60 "$work/err.txt" >&2
    exit 1
}

mapfile -t solids < <("$layout_program" --solids)
[ ${#solids[@]} -gt 0 ] || fail "no solids from the layout program"
right_panel=("${solids[@]}" Radius Slices Stacks Create Delete Load Save Quit Exercise)
left_panel=(Translate Rotate Scale Tx Ty Tz Do Undo Matrices Steps)
read_layout "$layout_program" "${right_panel[@]}" "${left_panel[@]}" || fail "layout"
# The Steps rollout's rows and buttons, where they are with it open on a
# solid of two steps: clicked whatever the state, they hit them now and then.
steps_panel=(item:1 item:2 Earlier Later Remove)
start_layout="$XDRIVE_LAYOUT"
read_layout "$layout_program" --click Create --click Do --click Do --click Steps "${steps_panel[@]}" || fail "layout of Steps"
start_layout="$start_layout"$'\n'"$XDRIVE_LAYOUT"
# A solid of a rotation and a translation, step 1 selected in Steps: the
# selected step's fields, Play, and About's choice and Do with Rotate chosen
# (which moves the rollout; those are marked R:). Reached on a fresh start
# in that state now and then (steps_start), and clicked whatever the state.
steps_save='1 8 1.000000 10.000000 10.000000 0.000000
2 2 30.000000 0.000000 1.000000 0.000000
2 1 0.000000 1.000000 0.000000 0.000000'
printf '%s\n' "$steps_save" >"$work/data.save"
step_fields=(Steps/X Steps/Y Steps/Z Steps/Angle)
read_layout "$layout_program" --click Load --click Steps --click item:1 "${step_fields[@]}" Play item:1 ||
    fail "layout of a step's fields"
start_layout="$start_layout"$'\n'"$(sed 's/^item:1 /T:item:1 /' <<<"$XDRIVE_LAYOUT")"
read_layout "$layout_program" --click Load --click Rotate --click Steps --click item:1 "${step_fields[@]}" Play \
    Origin Centre Do Undo item:1 || fail "layout of a step's fields with Rotate chosen"
start_layout="$start_layout"$'\n'"$(sed 's/^/R:/' <<<"$XDRIVE_LAYOUT")"
# The header, which About moves down.
read_layout "$layout_program" --click Load --click Rotate Steps || fail "layout with Rotate chosen"
start_layout="$start_layout"$'\n'"$(sed 's/^/R:/' <<<"$XDRIVE_LAYOUT")"
rm "$work/data.save"
step_fields_r=(R:Steps/X R:Steps/Y R:Steps/Z R:Steps/Angle)
new_controls=("${step_fields[@]}" Play)
new_controls_r=("${step_fields_r[@]}" R:Play R:Origin R:Centre R:Do R:Undo)
# Inside the rollout "Exercise", where they lie once it is open.
exercise_panel=(Start Previous Next Hint Reload)
read_layout "$layout_program" --click Exercise "${exercise_panel[@]}" || fail "layout of the open rollout"
start_layout="$start_layout"$'\n'"$XDRIVE_LAYOUT"
# With the guides: the Euler orders under Composed, the panel scrolled to
# its end, and the button that reads the Steps the other way.
reading_panel=(XYZ XZY YXZ YZX ZXY ZYX)
read_layout "$layout_program" --guides --click Create --click Matrices --end "${reading_panel[@]}" ||
    fail "layout of the reading"
start_layout="$start_layout"$'\n'"$XDRIVE_LAYOUT"
read_layout "$layout_program" --guides --click Create --click Steps "Other way" || fail "layout of the steps' order"
reading_panel+=("Other way")
XDRIVE_LAYOUT="$start_layout"$'\n'"$XDRIVE_LAYOUT"
# Where controls lie after a resize: the left panel stays at the left edge,
# the right one at the right edge.
width=1000
height=768
at() {
    local x y
    read -r x y <<<"$(where "$1")"
    case " ${right_panel[*]} ${exercise_panel[*]} " in *" $1 "*) x=$((x - 1000 + width)) ;; esac
    echo "$x $y"
}

# The program runs under a shell of its own that writes its exit status to
# a file: on a busy machine its pid is soon reused, and then neither kill -0
# nor wait on it can be trusted.
start() {
    rm -f "$work/status" "$work/pid"
    (
        "$quorlen" >>"$work/out.txt" 2>>"$work/err.txt" &
        echo $! >"$work/pid.new" && mv "$work/pid.new" "$work/pid"
        wait $!
        echo $? >"$work/status.new" && mv "$work/status.new" "$work/status"
    ) &
    runner=$!
    wait_until test -s "$work/pid" || fail "the program did not start"
    pid="$(cat "$work/pid")"
    wid="$(window_of "$pid" Quorlen)" || fail "no window titled Quorlen"
    width=1000
    height=768
    wait_until control_drawn "$wid" $(at Create) || fail "the panels were not drawn"
    # Where the primitives panel starts at start-up, for radio_at.
    if [ -z "${first_right:-}" ]; then
        wait_until view_settled || fail "the panels do not lie on the window's edges"
        read -r _ first_right <<<"$(view_columns)"
    fi
}

# steps_start: the program started again on that solid, Load, Steps and
# step 1 clicked, with Rotate chosen or not; the next steps pick the new
# controls of that state more often than the others.
focus=()
focus_fields=()
focus_until=0
# click_shown LABEL [AT]: clicks the control and waits until the pixels at
# AT (a label too; by default the control's own) change.
click_shown() {
    local x y before
    read -r x y <<<"$(at "${2:-$1}")"
    before="$(box_signature "$wid" "$x" "$y")"
    xdotool mousemove --window "$wid" $(at "$1") click 1
    wait_until box_changed "$wid" "$x" "$y" "$before"
}
steps_start() {
    local rotate=$((RANDOM % 2)) centre=1 p=T steps=Steps
    # Now and then a Do about the centre, still running as the steps go on.
    [ "$rotate" = 1 ] && centre=$((RANDOM % 2))
    if [ "$rotate" = 1 ]; then
        focus=("${new_controls_r[@]}")
        focus_fields=("${step_fields_r[@]}")
    else
        focus=("${new_controls[@]}")
        focus_fields=("${step_fields[@]}")
    fi
    focus_until=$((step + 15))
    replaying && return 0
    [ "$step" = "$from_step" ] && from_start
    fresh_start=$step
    gone || kill "$pid" 2>/dev/null
    wait "$runner" 2>/dev/null
    pid=""
    allowed=""
    sanitizer_report && fail "a sanitizer report"
    printf '%s\n' "$steps_save" >data.save
    start
    xdotool mousemove --window "$wid" $(at Load) click 1
    wait_until control_enabled "$wid" $(at Rotate) || fail "Load did not enable Rotate"
    if [ "$rotate" = 1 ]; then
        p=R
        steps=R:Steps
        click_shown Rotate R:Centre || fail "no About with Rotate chosen"
    fi
    click_shown "$steps" || fail "Steps did not open"
    click_shown "$p:item:1" || fail "step 1 was not selected"
    if [ "$centre" = 0 ]; then
        click_shown R:Centre || fail "Centre was not chosen"
        xdotool mousemove --window "$wid" $(at R:Do) click 1
    fi
}
# pick_new ITEM...: in the steps after steps_start, mostly one of its
# controls; else one of the items. pick_field ITEM...: the same for its fields.
pick_new() {
    if [ "$step" -lt "$focus_until" ] && [ $((RANDOM % 3)) -ne 0 ]; then pick "${focus[@]}"; else pick "$@"; fi
}
pick_field() {
    if [ "$step" -lt "$focus_until" ] && [ $((RANDOM % 3)) -ne 0 ]; then pick "${focus_fields[@]}"; else pick "$@"; fi
}
any_step_field=("${step_fields[@]}" "${step_fields_r[@]}")

# The program answers once a right click in the 3D view opens the menu and
# a left click beside it closes it; then no menu window may be left. A menu
# that a gesture left open is closed first, by clicks in corners of the view.
menu_windows() {
    for w in $(xdotool search --name '^freeglut menu$' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && echo "$w"
    done
}
menu_open() { [ -n "$(menu_windows)" ]; }
menu_closed() { [ -z "$(menu_windows)" ]; }
gone() { [ -s "$work/status" ]; }
menu_open_or_ended() { menu_open || gone; }
closed_or_ended() { menu_closed || gone; }
# Clicks in corners of the 3D view, away from where a menu opens; a click on
# a panel could press its button too.
close_menu() {
    local corner left right
    read -r left right <<<"$(view_columns)"
    [ $((right - left)) -ge 20 ] || { left=160; right=$((width - 165)); }
    for corner in "$((left + 5)) 3" "$((right - 5)) $((height - 3))" "$((left + 5)) $((height - 3))" "$((right - 5)) 3"; do
        menu_open || return 0
        xdotool mousemove --window "$wid" $corner click 1 2>/dev/null
        XDRIVE_BOUND=2 wait_until closed_or_ended && return 0
    done
    # A click that a loaded machine has not yet taken may still close it.
    wait_until closed_or_ended
}
# The 3D view's columns between the panels, "LEFT RIGHT", once the panels
# lie on the edges of the window at its present size (the program has taken
# its last resize); "0 0" before. An open rollout widens the left panel, and
# in a narrow window the panels can cover the window's middle.
view_columns() {
    xwininfo -children -stats -id "$wid" 2>/dev/null | awk '
        match($0, /\)  [0-9]+x[0-9]+[+]-?[0-9]+[+]-?[0-9]+/) {
            split(substr($0, RSTART + 3, RLENGTH - 3), g, /[x+]/)
            if (g[3] == 0) { left = g[1]; left_h = g[2] } else { right = g[3]; right_w = g[1]; right_h = g[2] }
        }
        /^  Width: / { w = $2 }
        /^  Height: / { h = $2 }
        END {
            if (w && right + right_w == w && left_h == h && right_h == h) print left + 0, right + 0
            else print 0, 0
        }'
}
view_settled() { [ "$(view_columns)" != "0 0" ]; }
view_shows() {
    local left right
    read -r left right <<<"$(view_columns)"
    [ $((right - left)) -ge 60 ]
}
# Whether the program sleeps until its next event: it has taken all the
# input sent so far, and asked the X server for what it did. A menu that a
# gesture opened shows only a pass of the main loop later: looked for
# before, it is missed, and the next click lands on it.
idle() { [ "$(cat "/proc/$pid/wchan" 2>/dev/null)" = do_select ]; }
# radio_at LABEL: a radio button of the primitives panel as the panel lies
# now, once the panels lie on the window's edges: the panel's own width
# (a scroll bar, a wider rollout) moves it from where it was at start-up.
radio_at() {
    local x y right
    read -r x y <<<"$(where "$1")"
    read -r _ right <<<"$(view_columns)"
    echo "$((x - first_right + right)) $y"
}
# radio_chosen LABEL: whether the dot of that radio button shows, in the
# middle of the circle at the left of its box.
radio_chosen() {
    local x y w h red
    read -r _ _ _ w h <<<"$(grep "^$1 " <<<"$XDRIVE_LAYOUT" | head -1)"
    read -r x y <<<"$(radio_at "$1")"
    red="$(timeout 10 import -window "$wid" -crop "1x1+$((x - w / 2 + h / 2))+$y" +repage -format '%[fx:int(255*r)]' \
        info:- 2>/dev/null)"
    [ -n "$red" ] && [ "$red" -lt 80 ]
}
answers() {
    local left right
    wait_until idle || ended || fail "the program never came to rest"
    ended && return 0
    close_menu || fail "a menu stays open: $(menu_windows | tr '\n' ' ')"
    wait_until view_settled || ended || fail "the panels do not lie on the window's edges: $(xwininfo -children -id "$wid")"
    ended && return 0
    if ! view_shows; then
        # Widened to the start-up width, where every panel leaves room.
        [ "$width" -lt 1000 ] && width=1000
        xdotool windowsize "$wid" "$width" "$height" 2>/dev/null
        wait_until view_shows || ended || fail "the panels leave no 3D view: $(view_columns)"
        ended && return 0
    fi
    read -r left right <<<"$(view_columns)"
    local cx=$(((left + right) / 2)) cy=$((height / 2))
    xdotool mousemove --window "$wid" "$cx" "$cy" click 3 2>/dev/null
    wait_until menu_open_or_ended || fail "the window stopped answering: no menu opened"
    ended && return 0
    xdotool mousemove --window "$wid" "$((cx - 20))" "$((cy - 20))" click 1 2>/dev/null
    wait_until closed_or_ended || fail "the menu stayed open: $(menu_windows | tr '\n' ' ')"
    ended && return 0
    # The primitives panel answers too: a click on Cube, then one on Sphere,
    # which changes the choice whatever it was. Scrolled to its top first.
    xdotool mousemove --window "$wid" $(radio_at Cube) click --repeat 12 4 click 1 2>/dev/null
    wait_until radio_chosen Cube || ended || fail "the primitives panel stopped answering: Cube was not chosen"
    ended && return 0
    xdotool mousemove --window "$wid" $(radio_at Sphere) click 1 2>/dev/null
    wait_until radio_chosen Sphere || ended || fail "the primitives panel stopped answering: Sphere was not chosen"
    ended && return 0
    # Everything sent before has been taken: no quit of it can come now.
    allowed=""
}

# Handles an end of the program: one that the input since the last answer
# could ask for starts it again; any other fails.
ended() {
    gone || return 1
    status="$(cat "$work/status")"
    wait "$runner" 2>/dev/null
    pid=""
    sanitizer_report && fail "a sanitizer report"
    case " $allowed " in *" $status "*) ;; *) fail "the program ended with status $status" ;; esac
    echo "step $step: the program quit (status $status) on the test's input; started again"
    allowed=""
    start
    return 0
}

# Whether the rollout "Exercise" is open: Start shows its dark label there.
# The picture is given up after a while: import waits for ever on a window
# that has gone, as the program's does when an earlier step quit it.
exercise_open() {
    local x y
    read -r x y <<<"$(at Start)"
    timeout 10 import -window "$wid" png:- 2>/dev/null |
        convert - -crop "40x12+$((x - 20))+$((y - 6))" +repage -format '%[fx:minima.intensity] %[fx:mean]' info: \
            2>/dev/null | awk '{ exit !($2 > 0.6 && $1 < 0.3) }'
}

# The random choices set variables rather than print: bash seeds RANDOM
# afresh in a command substitution, and the seed would not replay them.
# pick ITEM...: one of them, in picked.
pick() {
    local a=("$@")
    picked="${a[RANDOM % ${#a[@]}]}"
}
# A point of the 3D view between the panels as they lie now, in x and y of
# the caller.
view_point() {
    local left=0 right=0
    replaying || read -r left right <<<"$(view_columns)"
    [ "$right" -gt "$left" ] || { left=0; right="$width"; }
    x=$((left + RANDOM % (right - left)))
    y=$((RANDOM % height))
}
# moves N SPAN_X SPAN_Y BACK_X BACK_Y: N relative motions added to input,
# each of up to SPAN pixels, reaching BACK pixels left and up.
moves() {
    local n="$1" span_x="$2" span_y="$3" from_x="$4" from_y="$5" i
    for ((i = 0; i < n; i++)); do
        input+=(mousemove_relative -- $((RANDOM % span_x - from_x)) $((RANDOM % span_y - from_y)))
    done
}
modifiers=("" shift ctrl alt shift+ctrl ctrl+alt shift+alt)
texts=(1 -2.5 12345 0.001 3e2 1e39 "1,5" abc q 7q8 "-" "." "" "99999999999999999999" "  4 " e+- Q)
keys=(ctrl+z ctrl+y ctrl+shift+z ctrl+x ctrl+c ctrl+v ctrl+a Home End Left Right BackSpace Delete Return
    KP_Home KP_End KP_Delete KP_Insert KP_1 KP_Decimal KP_Add KP_Enter Tab Escape q F1 Up Down
    1 3 7 KP_3 KP_7 ctrl+7 ctrl+1 ctrl+3 ctrl+KP_3 ctrl+bracketleft ctrl+Escape shift+Escape alt+q)

# One step of input: a few xdotool actions sent in one command, so that they
# arrive in one batch as a fast hand gives them. Sets quits to what the step
# could end the program with (0 for a quit key, 7 for Quit).
random_step() {
    local kind=$((RANDOM % 20)) x y mod
    input=()
    quits=""
    case "$kind" in
    0 | 1 | 2 | 3 | 4 | 5)  # a click on a control, now and then a burst
        local label
        pick_new "${right_panel[@]}" "${left_panel[@]}" "${steps_panel[@]}" "${new_controls[@]}" \
            "${new_controls_r[@]}" "${exercise_panel[@]}" "${reading_panel[@]}"
        label="$picked"
        [ "$label" = Quit ] && [ $((RANDOM % 10)) -ne 0 ] && label=Save
        [ "$label" = Quit ] && quits=7
        # A panel scrolled by the wheel (or a rollout grown above it) may
        # hold Quit where the label was: any click on that panel may end it.
        case " ${right_panel[*]} ${exercise_panel[*]} " in *" $label "*) quits=7 ;; esac
        # A control of the closed rollout: the click opens it instead.
        case " ${exercise_panel[*]} " in *" $label "*) replaying || exercise_open || label=Exercise ;; esac
        read -r x y <<<"$(at "$label")"
        if [ $((RANDOM % 8)) -eq 0 ]; then
            # The wheel, over a list or anything else.
            input=(mousemove --window "$wid" "$x" "$y" click --repeat $((1 + RANDOM % 8)) $((4 + RANDOM % 2)))
        elif [ $((RANDOM % 6)) -eq 0 ]; then
            input=(mousemove --window "$wid" "$x" "$y" click --repeat $((2 + RANDOM % 10)) --delay $((RANDOM % 20)) 1)
        else
            input=(mousemove --window "$wid" "$x" "$y" click 1)
        fi
        ;;
    6 | 7)  # typing into whatever holds the keyboard
        local delay=$((RANDOM % 3))
        pick "${texts[@]}"
        input=(type --delay "$delay" -- "$picked")
        quits=0
        ;;
    8 | 9 | 10)  # editing and other keys, with Ctrl too, often in a field just clicked
        if [ $((RANDOM % 2)) -eq 0 ]; then
            pick_field Radius Slices Stacks Tx Ty Tz "${any_step_field[@]}"
            read -r x y <<<"$(at "$picked")"
            input=(mousemove --window "$wid" "$((x + 20))" "$y" click 1)
        fi
        pick "${keys[@]}"
        input+=(key "$picked")
        pick "${keys[@]}"
        input+=("$picked")
        quits=0
        ;;
    11 | 12)  # a field clicked, typed into and committed
        pick_field Radius Slices Stacks Tx Ty Tz "${any_step_field[@]}"
        read -r x y <<<"$(at "$picked")"
        pick "${texts[@]}"
        input=(mousemove --window "$wid" "$x" "$y" click 1 key ctrl+a type -- "$picked")
        pick Return Return Escape Tab
        input+=(key "$picked")
        quits=0
        ;;
    13 | 14)  # a menu gesture: press, jumps, release, now and then a click or Escape
        view_point
        # Now and then the guides, switched at their entry, which a gesture
        # seldom reaches: a run then draws them too.
        if [ $((RANDOM % 4)) -eq 0 ]; then
            pick Yes No
            # Where the panels cover the view, no menu can open.
            replaying || ! view_shows || menu_pick "$wid" "$x" "$y" Guides "$picked" || close_menu
            return
        fi
        input=(mousemove --window "$wid" "$x" "$y" mousedown 3)
        moves $((RANDOM % 4)) 200 160 40 40
        input+=(mouseup 3)
        case $((RANDOM % 4)) in
        0 | 1)
            view_point
            input+=(mousemove --window "$wid" "$x" "$y" click 1)
            ;;
        2)  # closes a menu left open; without one, it quits
            input+=(key Escape)
            quits=0
            ;;
        esac
        ;;
    15 | 16)  # a drag with any button and modifiers, now and then sideways across a step's field
        view_point
        if [ "$step" -lt "$focus_until" ] || [ $((RANDOM % 4)) -eq 0 ]; then
            pick_field "${any_step_field[@]}"
            read -r x y <<<"$(at "$picked")"
        fi
        local button=$((1 + RANDOM % 3))
        pick "${modifiers[@]}"
        mod="$picked"
        [ -n "$mod" ] && input=(keydown "$mod")
        input+=(mousemove --window "$wid" "$x" "$y" mousedown "$button")
        moves $((1 + RANDOM % 5)) 120 120 60 60
        input+=(mouseup "$button")
        [ -n "$mod" ] && input+=(keyup "$mod")
        ;;
    17)  # a pick
        view_point
        input=(mousemove --window "$wid" "$x" "$y" keydown shift keydown ctrl click 1 keyup ctrl keyup shift)
        ;;
    18)  # a resize
        width=$((500 + RANDOM % 780))
        height=$((400 + RANDOM % 600))
        input=(windowsize "$wid" "$width" "$height")
        ;;
    19)  # keys with the pointer over the 3D view
        view_point
        pick "${keys[@]}"
        input=(mousemove --window "$wid" "$x" "$y" key "$picked")
        quits=0
        ;;
    esac
    events_left=$((events_left - ${#input[@]} / 2))
    replaying || xdotool "${input[@]}" 2>/dev/null
}

sanitizer_report() { grep -qsE 'ERROR: (Address|Leak)Sanitizer|runtime error:|Assertion .* failed' "$work/err.txt"; }

allowed=""
[ "$from_step" -ne 0 ] || start
while [ "$events_left" -gt 0 ] && [ "$SECONDS" -lt "$end" ]; do
    step=$((step + 1))
    if [ $((step % 40)) -eq 20 ]; then
        steps_start
        continue
    fi
    random_step
    replaying && continue
    allowed="$allowed $quits"
    ended && continue
    if [ $((step % 25)) -eq 0 ]; then
        answers
        sanitizer_report && fail "a sanitizer report"
    fi
done
answers
kill "$pid"
wait "$runner" 2>/dev/null
pid=""
sanitizer_report && fail "a sanitizer report"
echo "ok: $step steps, seed $seed"
