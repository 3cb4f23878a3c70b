#!/usr/bin/env bash
# --check-exercises reads exercises.txt of the working folder without a
# display: each exercise with its target, or why the file is refused.
set -euo pipefail
quorlen="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
fail() { echo "check exercises: $*"; exit 1; }

# Runs the check; sets said and status.
check() {
    status=0
    said="$("$quorlen" --check-exercises "$@" 2>&1)" || status=$?
}

check
[ "$status" -eq 1 ] && [ "$said" = "File exercises.txt not found" ] || fail "without a file: $status '$said'"

printf '%s\n' "# Week 3: moves and turns" "3 steps: move the sphere to (1,5, 0, 0)" "1 8 1,5 10 10 0" \
    "2 1 0 1,5 0 -0,25" "" "Stand the cone on its tip at (0, 2, 0)." "1 10 1 1 10 10" "2 2 90 1 0 0" \
    "2 1 0 0 3 0" >exercises.txt
check -display :9999
[ "$status" -eq 0 ] || fail "a good file: exit $status: $said"
expected="Exercise 1 of 2: 3 steps: move the sphere to (1,5, 0, 0)
  Sphere: Radius 1.5, Slices 10, Stacks 10
  Target  1  0  0    1.5
          0  1  0      0
          0  0  1  -0.25
          0  0  0      1
Exercise 2 of 2: Stand the cone on its tip at (0, 2, 0).
  Cone: Base 1, Height 1, Slices 10, Stacks 10
  Target  1  0   0  0
          0  0  -1  3
          0  1   0  0
          0  0   0  1"
[ "$said" = "$expected" ] || fail "a good file printed:
$said"

# The same with a solid before any task, under the comment.
sed -i '1a 1 9 1 0 0 0' exercises.txt
check
[ "$status" -eq 1 ] || fail "a refused file: exit $status"
[ "$said" = "exercises.txt line 2: a solid comes before any task" ] || fail "a refused file printed: $said"

if "$quorlen" --check-exercises >/dev/full 2>/dev/null; then fail "into a full disk it exited 0"; fi
[ -z "$(ls -A | grep -v '^exercises.txt$')" ] || fail "files left in the working folder: $(ls -A)"
echo "check exercises ok"
