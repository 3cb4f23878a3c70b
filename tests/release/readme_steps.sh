#!/usr/bin/env bash
# The README's steps and the test scripts, run from a copy of the checkout
# at a path with spaces and letters beyond ASCII, started by relative paths,
# with a locale and without: run.sh, then cmake --install of its build, and
# the real-input scripts, each given the programs by relative paths.
# Usage: readme_steps.sh SOURCE_DIR WORK_DIR BUILD_DIR QUORLEN LAYOUT
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/odd_checkout.sh"
build="$3"
quorlen="$4"
layout="$5"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "readme steps: $*"; exit 1; }

odd_checkout "$1" "$2"
name="$(basename "$checkout")"
version="$("$quorlen" --version)"

# run.sh from the folder the files are to go to, by a relative path; its
# last line is the program's, after the build's. What it builds besides the
# program is built again, as in a fresh checkout.
rm -rf "$checkout/build-run/data"
mkdir -p "$checkout/../scenes ä"
cd "$checkout/../scenes ä"
said="$(LC_ALL=C.UTF-8 "../$name/run.sh" --version 2>"$scratch/run.log" | tail -1)" || { cat "$scratch/run.log"; fail "run.sh failed"; }
[ "$said" = "$version" ] || fail "run.sh --version said '$said'"
said="$(without_locale "../$name/run.sh" --version 2>"$scratch/run.log" | tail -1)" ||
    { cat "$scratch/run.log"; fail "run.sh without a locale failed"; }
[ "$said" = "$version" ] || fail "run.sh --version without a locale said '$said'"
# Without a display, run.sh answers as the program does: a wrong option
# first, then the missing display.
for args in --bogus ""; do
    status=0
    env -u DISPLAY "$quorlen" $args 2>"$scratch/want.txt" || status=$?
    said_status=0
    env -u DISPLAY "../$name/run.sh" $args >/dev/null 2>"$scratch/run.log" || said_status=$?
    [ "$said_status" -eq "$status" ] && [ "$(tail -n "$(wc -l <"$scratch/want.txt")" "$scratch/run.log")" = "$(cat "$scratch/want.txt")" ] ||
        { cat "$scratch/run.log"; fail "run.sh $args without a display: status $said_status, not the program's $status"; }
done

# Then the install of what it built: the files the test build installs.
cd ..
without_locale cmake --install "$name/build-run" --prefix "$scratch/prefix ü" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install $name/build-run failed"; }
cmake --install "$build" --prefix "$scratch/expected" >/dev/null
listing() { (cd "$1" && find . -type f | sort); }
[ "$(listing "$scratch/prefix ü")" = "$(listing "$scratch/expected")" ] ||
    { diff <(listing "$scratch/expected") <(listing "$scratch/prefix ü") || true; fail "the install differs"; }

# The real-input scripts, started from the checkout by relative paths, the
# programs named relative to it too.
cd "$name"
q="$(realpath --relative-to=. "$quorlen")"
l="$(realpath --relative-to=. "$layout")"
script() { "$@" >"$scratch/script.log" 2>&1 || { cat "$scratch/script.log"; fail "$* failed"; }; }
script tests/viewer/e2e.sh window "$q" "$l"
script without_locale tests/app/desk_test.sh refusals "$q" "$l"
script tests/panels/end_to_end_test.sh "$q" "$l"
# release.ValgrindStartAndQuit starts valgrind_start_quit.sh by relative
# paths itself: valgrind's minute is not spent twice.
echo "readme steps ok"
