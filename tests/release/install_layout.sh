#!/usr/bin/env bash
# Installs into a scratch prefix and checks what a desktop needs to find.
set -euo pipefail
. "$(dirname "$0")/desktop_entry.sh"
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quorlen share/applications/quorlen.desktop share/icons/hicolor/scalable/apps/quorlen.svg \
         share/icons/hicolor/16x16/apps/quorlen.png share/icons/hicolor/256x256/apps/quorlen.png \
         share/man/man1/quorlen.1.gz; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/quorlen" ] || { echo "bin/quorlen is not executable"; exit 1; }
check_desktop_entry "$prefix/share/applications/quorlen.desktop"
echo "install layout ok"
