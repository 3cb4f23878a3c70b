#!/usr/bin/env bash
# The sources follow .clang-format: every tracked C++ file comes out of
# clang-format unchanged. Names the files that do not.
set -uo pipefail
cd "$1" || exit 1
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1)
bad=$(printf '%s\n' "$report" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (error|warning):' | cut -d: -f1 | sort -u)
if [ -n "$bad" ]; then
    echo "Not formatted as .clang-format says (clang-format -i them):"
    printf '%s\n' "$bad"
    exit 1
fi
echo "every tracked C++ file formatted"
