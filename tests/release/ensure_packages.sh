#!/usr/bin/env bash
# tools/ensure-packages.sh for a user who is not root, with sudo that lets
# them act as root and with sudo that refuses them: id, sudo and apt-get
# are stand-ins, so nothing is installed.
# Usage: ensure_packages.sh SOURCE_DIR
set -euo pipefail
ensure="$1/tools/ensure-packages.sh"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
fail() { echo "ensure-packages: $*"; exit 1; }
missing=quorlen-no-such-package

cat >"$fake/id" <<'END'
#!/bin/sh
case "$1" in -u) echo 1000 ;; -un) echo student ;; *) exec /usr/bin/id "$@" ;; esac
END
cat >"$fake/apt-get" <<END
#!/bin/sh
echo "\$*" >>"$fake/apt-get.log"
END
# sudo as it behaves for a user in the sudo group, and for one that it
# refuses (it says so and fails, whatever it is asked).
cat >"$fake/sudo-allows" <<'END'
#!/bin/sh
[ "$1" = -v ] && exit 0
exec "$@"
END
cat >"$fake/sudo-refuses" <<'END'
#!/bin/sh
echo "Sorry, user student may not run sudo on this host." >&2
exit 1
END
chmod +x "$fake"/*

ensure() {  # SUDO: runs ensure-packages.sh with that stand-in as sudo
    ln -sf "$fake/sudo-$1" "$fake/sudo"
    rm -f "$fake/apt-get.log"
    status=0
    PATH="$fake:$PATH" bash "$ensure" "$missing" >"$fake/out.txt" 2>"$fake/err.txt" || status=$?
}

ensure allows
[ "$status" -eq 0 ] || { cat "$fake/err.txt"; fail "with sudo allowed: status $status"; }
[ "$(cat "$fake/apt-get.log")" = "install -y --no-install-recommends $missing" ] ||
    fail "with sudo allowed, apt-get was run as: $(cat "$fake/apt-get.log")"

ensure refuses
[ "$status" -eq 1 ] || fail "with sudo refusing: status $status"
[ ! -e "$fake/apt-get.log" ] || fail "with sudo refusing, apt-get ran: $(cat "$fake/apt-get.log")"
grep -q "could not be installed (sudo refused to run commands as root for student): $missing" "$fake/err.txt" ||
    { cat "$fake/err.txt"; fail "the refusal is not named"; }
grep -q "^Run as root:  apt-get update && apt-get install -y --no-install-recommends $missing$" "$fake/err.txt" ||
    { cat "$fake/err.txt"; fail "no line to run as root"; }
echo "ensure-packages ok"
