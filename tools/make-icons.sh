#!/usr/bin/env bash
# Makes the PNG icons beside data/quorlen.svg, for menus that show no SVG.
# Run it after changing the SVG and commit what it writes; it needs the
# package librsvg2-bin.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$top/tools/ensure-packages.sh" librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$top/data/icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$top/data/quorlen.svg" -o "$top/data/icons/${size}x${size}/quorlen.png"
done
