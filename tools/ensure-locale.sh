#!/usr/bin/env bash
# Generates the locales given as arguments (e.g. de_DE.UTF-8) that are not
# there yet: as root directly, otherwise through sudo; failing both it
# prints the command to run and exits non-zero.
set -euo pipefail

missing=()
for name in "$@"; do
    # locale -a writes UTF-8 as utf8.
    wanted="$(sed 's/\.UTF-8$/.utf8/' <<<"$name")"
    locale -a 2>/dev/null | grep -qxF "$wanted" || missing+=("$name")
done
[ ${#missing[@]} -eq 0 ] && exit 0

"$(dirname "${BASH_SOURCE[0]}")/ensure-packages.sh" locales
commands=()
for name in "${missing[@]}"; do
    commands+=("localedef -i ${name%%.*} -f ${name#*.} $name")
done
cannot() {
    echo "Quorlen's tests need these locales, which could not be generated ($1): ${missing[*]}" >&2
    echo "Run as root:  $(printf '%s && ' "${commands[@]}" | sed 's/ && $//')" >&2
    exit 1
}
# shellcheck source=as-root.sh
. "$(dirname "${BASH_SOURCE[0]}")/as-root.sh"
echo "Generating missing locales: ${missing[*]}"
for name in "${missing[@]}"; do
    "${run[@]}" localedef -i "${name%%.*}" -f "${name#*.}" "$name" || cannot "localedef failed"
done
