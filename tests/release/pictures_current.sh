#!/usr/bin/env bash
# The README's pictures show the program as it is: doc/screenshot.sh makes
# them again from this build, and each must have the pixels of the one in
# doc/. Only what the pictures show counts, not which files changed.
# Usage: pictures_current.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
top="$1"
build="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
"$top/tools/private-x.sh" bash "$top/doc/screenshot.sh" --inside "$build" "$work" >"$work/screenshot.log" 2>&1 ||
    { cat "$work/screenshot.log"; echo "pictures: doc/screenshot.sh failed"; exit 1; }

stale=()
for picture in "$top"/doc/*.png; do
    name="$(basename "$picture")"
    [ -f "$work/$name" ] || { stale+=("doc/$name (doc/screenshot.sh makes no such picture)"); continue; }
    # AE: the number of pixels that differ; compare exits 1 when any do.
    # The fuzz lets a rounding of llvmpipe on another processor pass; a
    # changed control, text or solid differs far more.
    differ="$(compare -metric AE -fuzz 2% "$picture" "$work/$name" "$work/diff-$name" 2>&1 >/dev/null || true)"
    [ "$differ" = 0 ] || stale+=("doc/$name ($differ pixels differ; now: $work/$name)")
done
for made in "$work"/*.png; do
    case "$(basename "$made")" in diff-*) continue ;; esac
    [ -f "$top/doc/$(basename "$made")" ] || stale+=("doc/$(basename "$made") (missing)")
done
if [ ${#stale[@]} -gt 0 ]; then
    printf 'pictures: not what the program shows now: %s\n' "${stale[@]}"
    echo "pictures: run doc/screenshot.sh, look at the pictures and commit doc/*.png"
    exit 1
fi
echo "pictures ok"
