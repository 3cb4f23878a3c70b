#!/usr/bin/env bash
# The program on other desks: desk_test.sh CASE QUORLEN LAYOUT
#   geometry      an explicit -geometry wins over the default window
#   small-screen  on 800x600 the window fits and every control is on screen
#   dense-screen  with Xft.dpi 192, or --scale 2, the panels are twice as
#                 large and a drag over twice the pixels turns as far
#   refusals      a wrong argument exits 2 with two lines and no window
#   tall-panels-WxH  at twice the size on a WxH screen the right panel is
#                 taller than the window: the wheel over it, or a drag of its
#                 scroll bar, brings Quit into reach
# Each case runs on an X server of its own, of the size it needs.
set -u
# The script works in a folder of its own: its own folder and the paths
# given relative to the caller's are made absolute first.
here="$(cd "$(dirname "$0")" && pwd)"
case_name="$1"
quorlen="$(realpath "$2")"
layout_program="$(realpath "$3")"
if [ -z "${QUORLEN_DESK_DISPLAY:-}" ]; then
    case "$case_name" in
    small-screen) screen=800x600x24 ;;
    dense-screen) screen=2560x2048x24 ;;
    tall-panels-*) screen="${case_name#tall-panels-}x24" ;;
    *) screen=1280x1024x24 ;;
    esac
    QUORLEN_DESK_DISPLAY=1 PRIVATE_X_SCREEN="$screen" exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi

work="$(mktemp -d)"
pid=""
stop() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
    fi
    pid=""
}
trap 'stop; rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/err.txt" ] && head -40 "$work/err.txt" >&2
    exit 1
}

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"

# Starts the program with ARGS and waits for its window and the Create
# button, whose place the last read_layout gave; x offsets of the right
# panel count from the window's right edge (RIGHT_SHIFT, 0 by default).
start() {
    XDRIVE_RIGHT_SHIFT="${RIGHT_SHIFT:-0}" start_program "$quorlen" "$@" || fail "the program did not start with '$*'"
}

# geometry WINDOW: "WxH+X+Y" of the window on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h "+" x "+" y }'
}

shot() { import -window "$win" "$work/$1.png"; }
# The middle of the 3D view, clear of both panels at either scale.
middle() { convert "$work/$1.png" -crop 600x600+700+468 +repage "$work/$1-middle.png"; }
same_pictures() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# orbit DISTANCE: a left drag to the right over DISTANCE pixels in the 3D
# view (the first motion only marks where the drag starts).
orbit() {
    xdotool mousemove --window "$win" 1000 700 mousedown 1 mousemove --window "$win" 1001 700 \
        mousemove --window "$win" $((1001 + $1)) 700 mouseup 1
}
middle_is() { shot now && middle now && same_pictures "$work/now-middle.png" "$1"; }
middle_changed() { shot now && middle now && ! same_pictures "$work/now-middle.png" "$1"; }
# Shots until two in a row agree: what was asked for has been drawn. The
# last one is "now".
same_as_last() {
    shot now
    [ -f "$work/last.png" ] && same_pictures "$work/last.png" "$work/now.png" && return 0
    cp "$work/now.png" "$work/last.png"
    return 1
}
settle() { rm -f "$work/last.png"; wait_until same_as_last || fail "the window never came to rest"; }

# text_height X Y W H: height of the dark ink inside that window rectangle of
# the last shot "now".
text_height() {
    convert "$work/now.png" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate -trim \
        -format '%h' info:
}

case "$case_name" in
geometry)
    read_layout "$layout_program" Create || fail "layout"
    start -geometry 640x480+10+10
    RIGHT_SHIFT=0
    [ "$(geometry "$win")" = "640x480+10+10" ] || fail "-geometry 640x480+10+10 gave $(geometry "$win")"
    stop
    start
    [ "$(geometry "$win")" = "1000x768+50+50" ] || fail "without -geometry the window is $(geometry "$win")"
    stop
    RIGHT_SHIFT=-360
    start -geometry 640x480-0-0
    [ "$(geometry "$win")" = "640x480+640+544" ] || fail "-geometry 640x480-0-0 gave $(geometry "$win")"
    stop
    # As X reads them: an offset with a sign after the first, and one offset
    # alone, the other from the default place.
    for given in "640x480+-10+-20 640x480+-10+-20" "640x480+0 640x480+0+50" "640x480--10--20 640x480+650+564"; do
        read -r g want <<<"$given"
        start -geometry "$g"
        [ "$(geometry "$win")" = "$want" ] || fail "-geometry $g gave $(geometry "$win")"
        stop
    done
    # Where X finds nothing, the window is the default one, and the program
    # says why it left the text out.
    RIGHT_SHIFT=0
    for g in "" 700x garbage; do
        start -geometry "$g"
        [ "$(geometry "$win")" = "1000x768+50+50" ] || fail "-geometry '$g' gave $(geometry "$win")"
        [ "$(cat err.txt)" = "quorlen: no size or place in geometry '$g': it is left out" ] ||
            fail "-geometry '$g' said: $(cat err.txt)"
        stop
    done
    # Larger than the screen (and than GL or X can draw): the window fits the
    # screen as the default one does, before its first frame, and the program
    # lives and says nothing.
    RIGHT_SHIFT=230
    for size in 32767x32767 65535x65535 99999x99999; do
        start -geometry "$size"
        [ "$(geometry "$win")" = "1230x974+50+50" ] || fail "-geometry $size gave $(geometry "$win")"
        settle
        kill -0 "$pid" || fail "-geometry $size: the program ended"
        [ ! -s err.txt ] || fail "-geometry $size printed: $(cat err.txt)"
        stop
    done
    ;;
small-screen)
    # The layout program starts the same way on the same screen.
    read_layout "$layout_program" Create Quit Exercise '*' || fail "layout"
    start
    [ "$(geometry "$win")" = "750x550+50+50" ] || fail "on 800x600 the window is $(geometry "$win")"
    # Every control drawn, the window's place added, lies on the screen, but
    # for the Exercise header below the right panel's end: that panel
    # scrolls, and the wheel brings the header into reach.
    read -r _ ex ey ew eh <<<"$(grep "^Exercise " <<<"$XDRIVE_LAYOUT")"
    outside="$(awk -v ex="$ex" -v ey="$ey" '$1 == "*" && !($2 == ex && $3 == ey) { l = 50 + $2 - $4 / 2
        t = 50 + $3 - $5 / 2; if (l < 0 || t < 0 || l + $4 > 800 || t + $5 > 600) print }' <<<"$XDRIVE_LAYOUT")"
    [ -z "$outside" ] || fail "controls off the screen (centre x y, w h): $outside"
    end="$("$layout_program" --end Exercise)" || fail "no Exercise header after the wheel: $end"
    read -r _ ex ey ew eh <<<"$end"
    [ $((50 + ey + eh / 2)) -le 600 ] || fail "the wheel leaves the Exercise header off the screen: $end"
    [ "$(grep -c '^\* ' <<<"$XDRIVE_LAYOUT")" -gt 20 ] || fail "too few controls laid out: $XDRIVE_LAYOUT"
    # The lowest of them works.
    xdotool mousemove --window "$win" $(where Quit) click 1
    wait_exit "$pid" || fail "Quit did not end the program"
    pid=""
    [ "$status" -eq 7 ] || fail "Quit exited with $status"
    # Opened, Matrices makes the left panel taller than the window: the wheel
    # over it brings the Code header into reach.
    end="$("$layout_program" --click Create --click Matrices --end Code)" || fail "layout with Matrices open: $end"
    read -r _ cx cy _ <<<"$end"
    read_layout "$layout_program" Create Matrices || fail "layout"
    start
    xdotool mousemove --window "$win" $(where Create) click 1
    wait_until control_enabled "$win" $(where Matrices) || fail "Create did not enable Matrices"
    xdotool mousemove --window "$win" $(where Matrices) click 1
    settle
    xdotool mousemove --window "$win" 50 200 click --repeat 20 --delay 30 5
    settle
    cp now.png scrolled.png
    xdotool mousemove --window "$win" "$cx" "$cy" click 1
    settle
    below="200x$((550 - cy - 15))+0+$((cy + 15))"
    [ "$(compare -metric AE "scrolled.png[$below]" "now.png[$below]" null: 2>&1)" != 0 ] ||
        fail "the Code header, at $cx $cy once scrolled, took no click"
    ;;
dense-screen)
    labels=(Create Quit Sphere Icosahedron Radius Stacks Do Undo Tx Matrices)
    read_layout "$layout_program" "${labels[@]}" || fail "layout at scale 1"
    single="$XDRIVE_LAYOUT"
    read -r cx cy cw ch <<<"$(awk '$1 == "Create" { print $2, $3, $4, $5 }' <<<"$single")"
    # At scale 1 in a window as large as the one at scale 2, the right panel
    # moves with the window's right edge.
    RIGHT_SHIFT=1000
    start -geometry 2000x1536+50+50
    settle
    cp "$work/now.png" "$work/before.png"
    middle before
    single_text="$(text_height $((cx + RIGHT_SHIFT - cw / 2 + 3)) $((cy - ch / 2 + 3)) $((cw - 6)) $((ch - 6)))"
    orbit 100
    wait_until middle_changed "$work/before-middle.png" || fail "a drag of 100 pixels did not turn the view"
    settle
    middle now
    cp "$work/now-middle.png" "$work/turned.png"
    stop

    echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb"
    read_layout "$layout_program" "${labels[@]}" || fail "layout at Xft.dpi 192"
    double="$XDRIVE_LAYOUT"
    # Every control twice as large and twice as far down (text widths round
    # a little).
    ratios="$(awk 'NR == FNR { y[$1] = $3; w[$1] = $4; h[$1] = $5; next }
        { rw = $4 / w[$1]; rh = $5 / h[$1]; dy = $3 - 2 * y[$1]
          if (rw < 1.9 || rw > 2.1 || rh != 2 || dy < -3 || dy > 3) print $1, rw, rh, dy }' \
        <(echo "$single") <(echo "$double"))"
    [ -z "$ratios" ] || fail "not twice as large (label, width and height ratios, y off by): $ratios"
    read -r dx dy dw dh <<<"$(awk '$1 == "Create" { print $2, $3, $4, $5 }' <<<"$double")"
    RIGHT_SHIFT=0
    for how in resource option; do
        if [ "$how" = option ]; then
            xrdb -remove || fail "xrdb -remove"
            start --scale 2
        else
            start
        fi
        [ "$(geometry "$win")" = "2000x1536+50+50" ] || fail "($how) the default window is $(geometry "$win")"
        settle
        cp "$work/now.png" "$work/$how.png"
        # The 3D view draws the same at every scale.
        middle now
        same_pictures "$work/now-middle.png" "$work/before-middle.png" || fail "($how) the 3D view looks different"
        text="$(text_height $((dx - dw / 2 + 6)) $((dy - dh / 2 + 6)) $((dw - 12)) $((dh - 12)))"
        [ "$text" -ge $((2 * single_text - 1)) ] && [ "$text" -le $((2 * single_text + 1)) ] ||
            fail "($how) the text of Create is $text pixels high, at scale 1 $single_text"
        echo "($how) the text of Create is $text pixels high, at scale 1 $single_text"
        orbit 200
        wait_until middle_is "$work/turned.png" ||
            fail "($how) a drag over 200 pixels did not turn the view as 100 pixels do at scale 1"
        stop
    done
    same_pictures "$work/resource.png" "$work/option.png" || fail "--scale 2 looks different from Xft.dpi 192"
    ;;
tall-panels-*)
    echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb"
    read_layout "$layout_program" Create Quit '#right' || fail "layout"
    read -r qy qh <<<"$(awk '$1 == "Quit" { print $3, $5 }' <<<"$XDRIVE_LAYOUT")"
    read -r bx by bh <<<"$(awk '$1 == "#right" { print $2, $3, $5 }' <<<"$XDRIVE_LAYOUT")"
    # Where Quit is once the panel is scrolled to its end.
    end="$("$layout_program" --end Quit)" || fail "layout at the end: $end"
    read -r _ ex ey _ <<<"$end"
    for how in wheel bar; do
        if [ "$how" = bar ]; then
            xrdb -remove || fail "xrdb -remove"
            start --scale 2
        else
            start
        fi
        read -r height <<<"$(geometry "$win" | sed -E 's/^[0-9]+x([0-9]+).*/\1/')"
        [ $((qy + qh / 2)) -gt "$height" ] || fail "Quit (at $qy) was in the window ($height high) already"
        if [ "$how" = wheel ]; then
            xdotool mousemove --window "$win" "$bx" 100 click --repeat 20 --delay 30 5
        else
            xdotool mousemove --window "$win" "$bx" $((by - bh / 2 + 4)) mousedown 1 \
                mousemove --window "$win" "$bx" $((by + bh / 2 + 50)) mouseup 1
        fi
        settle
        xdotool mousemove --window "$win" "$ex" "$ey" click 1
        wait_exit "$pid" || fail "($how) Quit did not end the program"
        pid=""
        [ "$status" -eq 7 ] || fail "($how) Quit exited with $status"
    done
    ;;
refusals)
    try="Try 'quorlen --help' for more information."
    while IFS='|' read -r args first; do
        for display in "$DISPLAY" ""; do
            status=0
            # shellcheck disable=SC2086
            DISPLAY="$display" "$quorlen" $args >out.txt 2>err.txt || status=$?
            [ "$status" -eq 2 ] || fail "'$args' (DISPLAY '$display') exited with $status"
            [ ! -s out.txt ] || fail "'$args' printed on standard output: $(cat out.txt)"
            [ "$(printf '%s\n%s' "$first" "$try")" = "$(cat err.txt)" ] || fail "'$args' said: $(cat err.txt)"
        done
        [ -z "$(xdotool search --name '^Quorlen$' 2>/dev/null)" ] || fail "'$args' opened a window"
    done <<'EOF'
--scale 9|quorlen: invalid scale '9': give a number from 0.5 to 4
--scale x|quorlen: invalid scale 'x': give a number from 0.5 to 4
--scale|quorlen: option '--scale' requires an argument
--bogus|quorlen: unrecognized option '--bogus'
scene.save|quorlen: unrecognized option 'scene.save'
-geometry 640x480 --bogus -sync|quorlen: unrecognized option '--bogus'
-geometry 0x0|quorlen: invalid geometry '0x0'
-geometry 640x0|quorlen: invalid geometry '640x0'
-geometry garbage --bogus|quorlen: unrecognized option '--bogus'
-geometry =0x0|quorlen: invalid geometry '=0x0'
EOF
    # No display: one line, status 1, as run.sh says it. The second name is
    # a display that no server serves.
    for display in "" ":65000"; do
        status=0
        DISPLAY="$display" "$quorlen" >out.txt 2>err.txt || status=$?
        if [ -z "$display" ]; then
            want="quorlen: no X display (DISPLAY is not set and no -display given); start it from a graphical session."
        else
            want="quorlen: no X display (cannot open '$display'); start it from a graphical session."
        fi
        [ "$status" -eq 1 ] && [ "$(cat err.txt)" = "$want" ] || fail "DISPLAY '$display': status $status, said: $(cat err.txt)"
    done
    [ -z "$(xdotool search --name '^Quorlen$' 2>/dev/null)" ] || fail "a refusal opened a window"
    [ -z "$(ls -A | grep -v -e '^out.txt$' -e '^err.txt$')" ] || fail "files left in the working folder"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "desk $case_name ok"
