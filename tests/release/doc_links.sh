#!/usr/bin/env bash
# The README and doc/*.md point at what is there: every link and picture,
# every file or folder of the checkout named in backticks, and every
# function named as "`name` (in `file`" is in that file.
# Usage: doc_links.sh SOURCE_DIR
set -uo pipefail
top="$1"
cd "$top" || exit 1
status=0
broken() { echo "doc links: $1: $2"; status=1; }

for page in README.md doc/*.md; do
    dir="$(dirname "$page")"
    # Links and pictures, relative to the page; addresses and anchors aside.
    while read -r target; do
        case "$target" in *://* | '#'*) continue ;; esac
        [ -e "$dir/${target%%#*}" ] || broken "$page" "links to $target, which is not there"
    done < <(grep -oE '\]\([^)]+\)' "$page" | sed 's/^](\(.*\))$/\1/')
    # Paths of the checkout, from its top; the build folders are made by
    # the scripts.
    while read -r path; do
        path="${path#./}"
        case "$path" in build*) continue ;; esac
        [ -e "$path" ] || broken "$page" "names $path, which is not there"
    done < <(grep -oE '`[a-z_.-]+/[A-Za-z0-9_./-]*`' "$page" | tr -d '`')
    while read -r name file; do
        [ -f "$file" ] && grep -qw -- "$name" "$file" || broken "$page" "says $name is in $file"
    done < <(grep -oE '`[A-Za-z_][A-Za-z0-9_]*` \(in `[^`]+`' "$page" | sed -E 's/^`([^`]+)` \(in `([^`]+)`$/\1 \2/')
done
[ "$status" -eq 0 ] && echo "doc links ok"
exit "$status"
