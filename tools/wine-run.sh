#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, in a Wine prefix of
# the build's own (WINEPREFIX, else build-windows/wine beside this checkout),
# with Wine's own messages off and without the .NET and HTML engines that a
# new prefix would offer to download. The first call makes the prefix.
# Usage: wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$top/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=;mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Two first calls at once would make the prefix twice.
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
        wineserver --wait
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
