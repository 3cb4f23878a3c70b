#!/usr/bin/env bash
# Real X input on the layer's test program: xdotool clicks and keys at the
# rectangles that the program prints, xwininfo for where the windows are.
# Runs on an X server of its own, so that no other test's window can come
# between the pointer and the panels.
# Usage: xinput_test.sh <glui_demo> <case>
set -euo pipefail
if [[ -z "${GLUI_XINPUT_INNER:-}" ]]; then
    export GLUI_XINPUT_INNER=1
    exec "$(dirname "$0")/../../tools/private-x.sh" "$0" "$@"
fi

demo="$1"
case="$2"
work="$(mktemp -d)"
out="$work/out"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case): $*"
    echo "--- program output"
    cat "$out"
    exit 1
}

# shellcheck source=../../tools/xdrive.sh
. "$(dirname "$0")/../../tools/xdrive.sh"

count() { grep -cxF -- "$1" "$out" || true; }
at_least() { [[ "$(count "$1")" -ge "$2" ]]; }

# Waits until the output holds at least n lines equal to text.
wait_for() {
    local text="$1" n="${2:-1}"
    wait_until at_least "$text" "$n" || fail "waited for $n x '$text', got $(count "$text")"
}

"$demo" >"$out" 2>&1 &
pid=$!
wait_for ready
main="$(xdotool search --name '^GluiDemo$' | head -1)"
[[ -n "$main" ]] || fail "no main window"
origin_x="$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}')"
origin_y="$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')"

# The centre of a control, in main-window pixels, and on the screen.
at() {
    local r
    r="$(grep "^rect $1 " "$out")" || fail "no rectangle for $1"
    read -r _ _ x y w h <<<"$r"
    echo "$((x + w / 2)) $((y + h / 2))"
}
centre() {
    local x y
    read -r x y <<<"$(at "$1")"
    echo "$((origin_x + x)) $((origin_y + y))"
}
over_main() { echo "$((origin_x + 500)) $((origin_y + 600))"; }

case "$case" in
clicks)
    # Each xdotool click is a press and its release in one batch of events.
    xdotool mousemove $(centre count)
    for _ in $(seq 20); do xdotool click 1; done
    # Once a later click has come through, every earlier one has.
    xdotool mousemove $(centre cube) click 1
    wait_for "type 20 1 main"
    [[ "$(count "button 5 main")" -eq 20 ]] || fail "$(count "button 5 main") callbacks for 20 clicks"
    ;;
enter)
    xdotool mousemove $(centre tx) click 1
    xdotool type --delay 30 "2.5"
    xdotool key Return
    wait_for "field 24 2.5 main"
    ;;
keys-over-main)
    # The field keeps the keyboard while the pointer is over the 3D view;
    # a click there commits it first, then keys reach the program again.
    before="$(box_signature "$main" $(at ty))"
    xdotool mousemove $(centre ty) click 1
    # The field holds the keyboard once it looks active.
    wait_until box_changed "$main" $(at ty) "$before" || fail "the field did not take the click"
    xdotool mousemove $(over_main)
    xdotool type --delay 30 "7q"
    xdotool click 1
    wait_for "field 25 7 main"
    # Nothing else came before the commit: "x" is typed only after this.
    [[ "$(grep -c '^key ' "$out" || true)" -eq 0 ]] || fail "keys reached the main handler while the field was active"
    [[ "$(grep -c '^field ' "$out" || true)" -eq 1 ]] || fail "committed before the click"
    field_line="$(grep -n '^field 25 7 main$' "$out" | cut -d: -f1)"
    mouse_line="$(grep -n '^mouse 0 0 ' "$out" | head -1 | cut -d: -f1)"
    [[ -n "$mouse_line" && "$field_line" -lt "$mouse_line" ]] || fail "the program saw the click before the commit"
    xdotool type "x"
    wait_for "key 120"
    ;;
menu)
    # The right button opens the main window's menu over the 3D view only.
    xdotool mousemove $(centre cube) click 3
    # An open menu would take the next click; once it has come through the
    # right click has been handled.
    xdotool mousemove $(centre count) click 1
    wait_for "button 5 main"
    [[ "$(count "menu open")" -eq 0 ]] || fail "a panel opened the menu"
    xdotool mousemove $(over_main) mousedown 3
    wait_for "menu open"
    xdotool key Escape mouseup 3
    ;;
resize)
    xdotool windowsize "$main" 1200 700
    wait_for "reshape 1200 700"
    # Both subwindows on their edges at full height, as seen by X.
    on_edges() {
        local children info x y w h edges=""
        children="$(xwininfo -children -id "$main" | awk '/^ +0x/ {print $1}')"
        [[ "$(echo "$children" | wc -w)" -eq 2 ]] || return 1
        for child in $children; do
            info="$(xwininfo -id "$child")"
            x="$(awk '/Relative upper-left X/ {print $4}' <<<"$info")"
            y="$(awk '/Relative upper-left Y/ {print $4}' <<<"$info")"
            w="$(awk '/Width:/ {print $2}' <<<"$info")"
            h="$(awk '/Height:/ {print $2}' <<<"$info")"
            [[ "$y" -eq 0 && "$h" -eq 700 ]] || return 1
            if [[ "$x" -eq 0 ]]; then edges="$edges left"; fi
            if [[ "$((x + w))" -eq 1200 ]]; then edges="$edges right"; fi
        done
        [[ "$edges" == *left* && "$edges" == *right* ]]
    }
    wait_until on_edges || fail "subwindows not on both edges at full height: $(xwininfo -children -id "$main" | grep '^ +0x')"
    ;;
quit)
    # exit(7) runs from inside the layer's dispatch, static destructors included.
    xdotool mousemove $(centre quit) click 1
    wait_exit "$pid" || fail "Quit did not end the program"
    pid=""
    [[ "$status" -eq 7 ]] || fail "exit status $status"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case)"
