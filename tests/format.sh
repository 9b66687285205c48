#!/bin/sh
# The sources as .clang-format lays them out: a file that clang-format would
# change fails, with the command that mends it.
# Usage: format.sh SOURCE-DIR CLANG-FORMAT
set -eu
cd "$1"
files=$(git ls-files '*.cpp' '*.h')
# shellcheck disable=SC2086
if ! "$2" --dry-run --Werror $files; then
    echo "Lay the files out with: git ls-files '*.cpp' '*.h' | xargs clang-format -i" >&2
    exit 1
fi
echo "every file as .clang-format lays it out"
