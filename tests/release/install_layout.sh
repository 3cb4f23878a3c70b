#!/usr/bin/env bash
# Installs into a scratch prefix and checks what a desktop needs to find.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/quorlen share/applications/quorlen.desktop share/icons/hicolor/scalable/apps/quorlen.svg; do
    [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -x "$prefix/bin/quorlen" ] || { echo "bin/quorlen is not executable"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/quorlen.desktop"
fi
grep -q '^Exec=quorlen$' "$prefix/share/applications/quorlen.desktop"
grep -q '^Icon=quorlen$' "$prefix/share/applications/quorlen.desktop"
echo "install layout ok"
