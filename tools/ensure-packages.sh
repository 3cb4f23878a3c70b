#!/usr/bin/env bash
# Installs the Debian packages given as arguments that are not installed yet:
# as root directly, otherwise through sudo; failing both it prints the
# apt-get line to run and exits non-zero.
set -euo pipefail

missing=()
for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# What runs, and what is printed when it cannot.
install=(apt-get install -y --no-install-recommends "${missing[@]}")
cannot() {
    echo "Quorlen needs these Debian packages, which could not be installed ($1): ${missing[*]}" >&2
    echo "Run as root:  apt-get update && ${install[*]}" >&2
    exit 1
}

# shellcheck source=as-root.sh
. "$(dirname "${BASH_SOURCE[0]}")/as-root.sh"
echo "Installing missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" "${install[@]}"; then
    "${run[@]}" apt-get update || cannot "apt-get update failed"
    "${run[@]}" "${install[@]}" || cannot "apt-get install failed"
fi
