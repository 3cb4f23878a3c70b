#!/usr/bin/env bash
# The quorlen binary driven by real X input at the controls' rectangles:
# create a sphere, translate it by 5 along X with Do, save, reload in a new
# process and save the same bytes again, Load without a file, and Quit.
# Usage: end_to_end_test.sh QUORLEN LAYOUT
set -euo pipefail
# The script works in a folder of its own: its own folder and the paths
# given relative to the caller's are made absolute first.
here="$(cd "$(dirname "$0")" && pwd)"
quorlen="$(realpath "$1")"
layout="$(realpath "$2")"

# On an X server of its own, so that the one main window there is ours and
# no window of a test running beside it can cover it.
if [ -z "${QUORLEN_E2E_OWN_SERVER:-}" ]; then
    export QUORLEN_E2E_OWN_SERVER=1
    exec "$here/../../tools/private-x.sh" "$here/$(basename "$0")" "$@"
fi

work="$(mktemp -d /tmp/quorlen-e2e-XXXXXX)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=../../tools/xdrive.sh
. "$here/../../tools/xdrive.sh"
read_layout "$layout" Create Load Save Quit Tx Do Undo || fail "the controls have no place"

win=""
start() { start_program "$quorlen" || fail "the program did not start"; }

press() {
    xdotool mousemove --window "$win" "$1" "$2" click 1
}

# Quit must end the process with status 7.
quit() {
    press $(where Quit)
    wait_exit "$pid" || fail "Quit did not end the process"
    pid=""
    [ "$status" -eq 7 ] || fail "Quit ended the process with status $status, not 7"
}

expected_save='1 8 1.000000 10.000000 10.000000 0.000000
2 1 0.000000 5.000000 0.000000 0.000000'
expected_c='/*
  data.c
  generated automatically by the application Quorlen
*/

#include <GL/glut.h>

void scene (void) {

  glPushMatrix();
    glTranslatef(5.000,0.000,0.000);
    glutSolidSphere(1.000,10,10);
  glPopMatrix();
}'

saved() {
    printf '%s\n' "$expected_save" | cmp -s - data.save && printf '%s\n' "$expected_c" | cmp -s - data.c
}

check_files() {
    wait_until saved && return
    printf '%s\n' "$expected_save" | cmp - data.save || fail "$1: data.save differs"
    printf '%s\n' "$expected_c" | cmp - data.c || fail "$1: data.c differs"
}

# 1. Create, type 5 into Tx, Do, Save.
start
press $(where Create)
wait_until control_enabled "$win" $(where Do) || fail "Create did not enable the transformations panel"
press $(where Tx)
xdotool key --delay 60 ctrl+a 5 Return
press $(where Do)
# Undo is disabled until the last of the 50 steps.
wait_until control_enabled "$win" $(where Undo) || fail "the animation did not end"
press $(where Save)
check_files "first save"
quit

# 2. A new process loads the file and saves the same bytes again.
rm data.c
start
press $(where Load)
wait_until control_enabled "$win" $(where Save) || fail "Load did not enable Save"
press $(where Save)
check_files "save after load"
quit

# 3. Load without a scene file.
rm data.save data.c
start
press $(where Load)
quit
grep -qx 'File data.save not found' out.txt || fail "no not-found line; output was: $(cat out.txt)"
[ ! -e data.save ] && [ ! -e data.c ] || fail "Load without a file wrote a file"
echo "end-to-end run passed"
