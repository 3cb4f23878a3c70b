#!/usr/bin/env bash
# Every console message of the program is explained in the manual page.
set -euo pipefail
source_dir="$1"
page="$2"

text="$(MANWIDTH=1000 man -E UTF-8 -l "$page" 2>/dev/null | col -b | tr -s ' \n' '  ')"
formats="$(grep -rhoE '(reportLine|std::printf)\("[^"]*\\n"' "$source_dir"/{scene,persistence,panels,viewer,app} \
    | sed -E 's/^[^"]*"(.*)\\n"$/\1/' | sort -u)"
[ -n "$formats" ] || { echo "no messages found in the sources"; exit 1; }
missing=0
while IFS= read -r format; do
    # A conversion stands for a file name or a number.
    pattern="$(sed -E 's/[][\.*^$]/\\&/g; s/%[a-z]+/[^ ]+/g' <<<"$format")"
    if ! grep -qE "(^| )$pattern( |$)" <<<"$text"; then
        echo "the manual page does not name the message: $format"
        missing=1
    fi
done <<<"$formats"
[ "$missing" -eq 0 ] && echo "manual page names all $(wc -l <<<"$formats") messages"
