#!/bin/sh
# The layers, checked on the sources: every #include "folder/..." of a
# folder must name a folder that the folder may use. The order, lowest
# first: platform; toolkit and records beside each other; calculator and
# report beside each other; exercises; main. The launcher stands on the
# platform alone; the headless backend is the tests' and the tools'. The
# browser's program (web/) stands on the main program and the launcher, its
# teacher's page on the tools' class overview.
# Usage: layers.sh SOURCE-DIR
set -eu
cd "$1"

# folder: the folders its includes may name (itself included).
rules='
platform: platform
platform/headless: platform/headless platform
toolkit: toolkit platform
records: records platform
calculator: calculator toolkit records platform
report: report toolkit records platform
exercises: exercises calculator report toolkit records platform
main: main exercises calculator report toolkit records platform
launcher: launcher platform
web: web main launcher platform tools/class
tools: tools exercises calculator report toolkit records platform platform/headless
bench: bench platform
fuzz: fuzz main exercises calculator report toolkit records platform platform/headless
'

# The rule of a file: the longest folder of the table that holds it.
status=0
for file in $(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h'); do
    folder=$(printf '%s\n' "$rules" | awk -v f="$file" -F': ' '
        NF == 2 && index(f, $1 "/") == 1 && length($1) > length(best) { best = $1 }
        END { print best }')
    [ -n "$folder" ] || continue
    allowed=$(printf '%s\n' "$rules" | awk -v d="$folder" -F': ' '$1 == d { print $2 }')
    for target in $(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file"); do
        case "$target" in
            */*) ;;
            *) continue ;;  # a header of its own folder
        esac
        ok=no
        for layer in $allowed; do
            # platform/headless/x.h belongs to platform/headless, not platform.
            owner=$layer
            case "$target" in platform/headless/*) owner=platform/headless ;; esac
            case "$target" in "$layer"/*) [ "$owner" = "$layer" ] && ok=yes ;; esac
        done
        if [ "$ok" = no ]; then
            echo "$file: includes \"$target\", which its layer ($folder) may not use" >&2
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "every include points down the layers"
exit "$status"
