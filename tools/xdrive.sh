# Sourced by the scripts that drive a program with real X input. They wait
# for what they can see (a window, the end of a process, how a control
# looks, a file) with a generous bound, never for a fixed time: the
# machines that run them are shared and their load is anyone's guess.

# The bound, in seconds, of every wait below.
XDRIVE_BOUND="${XDRIVE_BOUND:-60}"

# read_layout LAYOUT ARG...: where the program's controls (by label) and
# world points (@X,Y,Z) lie in its main window at start-up, as the layout
# program (support/layout.cpp) finds them; kept for where. Fails, printing
# what it could not place, if any ARG has no place.
read_layout() {
    local program="$1"
    shift
    XDRIVE_LAYOUT="$("$program" "$@")" && return 0
    echo "layout: $(grep ' ?$' <<<"$XDRIVE_LAYOUT" | tr '\n' ' ')" >&2
    return 1
}

# where ARG: "x y" of that ARG of the last read_layout; a label may have
# spaces.
where() {
    awk -v k="$1" 'substr($0, 1, length(k) + 1) == k " " { split(substr($0, length(k) + 2), f, " "); print f[1], f[2] }' \
        <<<"$XDRIVE_LAYOUT"
}

# wait_until COMMAND [ARGS...]: runs COMMAND until it succeeds; fails once
# the bound has passed.
wait_until() {
    local end=$((SECONDS + XDRIVE_BOUND))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# window_of PID TITLE: prints the visible window of that process with that
# exact title, once it is there; fails after the bound.
window_of() {
    local pid="$1" title="$2" end=$((SECONDS + XDRIVE_BOUND)) w
    while :; do
        w="$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1)" || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# start_program COMMAND [ARG...]: starts the command in the background, its
# output in out.txt and err.txt of the current folder, and waits for its
# main window (titled Quorlen) and for both panels, which are drawn once
# Create and Do of the last read_layout show (Create's x moved by
# XDRIVE_RIGHT_SHIFT, for a window wider than the layout's); sets pid and
# win. Fails, saying what did not come.
start_program() {
    "$@" >out.txt 2>err.txt &
    pid=$!
    win="$(window_of "$pid" Quorlen)" || { echo "the main window did not appear" >&2; return 1; }
    local cx cy
    read -r cx cy <<<"$(where Create)"
    wait_until control_drawn "$win" $((cx + ${XDRIVE_RIGHT_SHIFT:-0})) "$cy" ||
        { echo "the primitives panel was not drawn" >&2; return 1; }
    wait_until control_drawn "$win" $(where Do) || { echo "the transformations panel was not drawn" >&2; return 1; }
}

# wait_exit PID: waits for the process (a child of this shell) to end and
# sets status to its exit status; fails if it still runs after the bound.
ended() { ! kill -0 "$1" 2>/dev/null; }
wait_exit() {
    wait_until ended "$1" || return 1
    status=0
    wait "$1" || status=$?
}

# box WINDOW X Y: "min max mean" of the intensity (0 to 1) of the 40 x 12
# pixels centred on window pixel (X, Y), from a screenshot taken now.
# import crops as it reads: a quarter of the time of a whole screenshot piped
# into convert, and these run in every poll.
box() {
    import -window "$1" -crop "40x12+$(($2 - 20))+$(($3 - 6))" +repage \
        -format '%[fx:minima.intensity] %[fx:maxima.intensity] %[fx:mean]' info:- 2>/dev/null
}

# box_signature WINDOW X Y: a hash of the same pixels, to see them change.
box_signature() {
    import -window "$1" -crop "40x12+$(($2 - 20))+$(($3 - 6))" +repage -format '%#' info:- 2>/dev/null
}

# A control centred at (X, Y) is drawn once its light panel shows there, and
# enabled when its label is dark; a disabled label is grey.
control_drawn() { box "$@" | awk '{ exit !($3 > 0.6) }'; }
control_enabled() { box "$@" | awk '{ exit !($3 > 0.6 && $1 < 0.3) }'; }

# box_changed WINDOW X Y SIGNATURE: whether those pixels no longer have that
# signature.
box_changed() { [ "$(box_signature "$1" "$2" "$3")" != "$4" ]; }

# viewable_menus: "id x y width height" of each freeglut menu window shown.
viewable_menus() {
    for w in $(xdotool search --name '^freeglut menu$'); do
        xwininfo -id "$w" | grep -q IsViewable || continue
        xwininfo -id "$w" | awk -v w="$w" '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
            /Width:/ { ww = $2 } /Height:/ { h = $2 } END { print w, x, y, ww, h }'
    done
}
# menu_shown_besides [ID]: whether a menu window other than ID is shown.
menu_shown_besides() { [ -n "$(viewable_menus | grep -v "^${1:-none} ")" ]; }
menu_none_shown() { ! menu_shown_besides; }

# menu_pick WINDOW X Y LABEL SUBLABEL: opens the right-button menu at (X, Y)
# of WINDOW and chooses the entry of that label in the submenu of that label,
# as the layout program ($layout_program) finds them in the program's menus;
# the entries' places come from the menu windows' own geometry. Fails at the
# first step that does not come.
menu_pick() {
    local place e n se sn m mx my mw mh s sx sy sw sh
    place="$("$layout_program" --menu "$4" "$5")" || return 1
    read -r e n se sn <<<"$place"
    xdotool mousemove --window "$1" "$2" "$3" click 3
    wait_until menu_shown_besides || return 1
    read -r m mx my mw mh < <(viewable_menus | head -1)
    # The small step makes the entry under the pointer take the highlight.
    xdotool mousemove $((mx + mw / 2)) $((my + mh * (2 * e + 1) / (2 * n))) mousemove_relative 1 0
    wait_until menu_shown_besides "$m" || return 1
    read -r s sx sy sw sh < <(viewable_menus | grep -v "^$m ")
    xdotool mousemove $((sx + sw / 2)) $((sy + sh * (2 * se + 1) / (2 * sn))) mousemove_relative 1 0 click 1
    wait_until menu_none_shown
}

# work_in_temporary_folder: makes a new temporary folder ($work) current,
# removed at exit together with the program started there ($pid), and
# defines fail MESSAGE, which prints the program's first error lines too.
work_in_temporary_folder() {
    work="$(mktemp -d)"
    pid=""
    trap 'if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi; rm -rf "$work"' EXIT
    cd "$work" || exit 1
    fail() {
        echo "FAIL: $*" >&2
        [ -s "$work/err.txt" ] && head -40 "$work/err.txt" >&2
        exit 1
    }
}
