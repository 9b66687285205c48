#!/bin/sh
# Runs the checker on one broken fixture and passes when the checker fails
# with exactly one fault, the one the fixture's "expect" file names.
#
#   check_fixture.sh DATCONV CHECKER SHIPPED_TXT FIXTURE_DIR WORK_DIR
#
# A fixture holds either exercise files (NAME.txt) or TXT.lines: lines of
# the shipped text file to replace, as "number<TAB>text", so that a text
# fixture differs from the real text in that one line only.
set -eu
datconv=$1 checker=$2 shipped=$3 fixture=$4 work=$5
rm -rf "$work"
mkdir -p "$work/src" "$work/dat"
for f in "$fixture"/*.txt; do
    [ -e "$f" ] && cp "$f" "$work/src/"
done
if [ -e "$fixture/TXT.lines" ]; then
    awk -F '\t' '
        NR == FNR { r[$1] = substr($0, length($1) + 2); next }
        (FNR in r) { print r[FNR]; next }
        { print }
        END { for (k = FNR + 1; k in r; k++) print r[k] }
    ' "$fixture/TXT.lines" "$shipped" >"$work/src/TXT.txt"
fi
"$datconv" "$work/src" "$work/dat"
status=0
"$checker" "$work"/dat/*.DAT >"$work/output" 2>&1 || status=$?
cat "$work/output"
expect=$(cat "$fixture/expect")
if [ "$status" -ne 1 ]; then
    echo "FAIL: the checker ended with status $status, not 1"
    exit 1
fi
if ! grep -qF -- "$expect" "$work/output"; then
    echo "FAIL: no fault reads: $expect"
    exit 1
fi
if ! grep -qx '1 fault(s) found.' "$work/output"; then
    echo "FAIL: the fixture should hold exactly one fault"
    exit 1
fi
