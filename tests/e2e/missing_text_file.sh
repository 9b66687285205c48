#!/bin/bash
# Without TXT.DAT the program says so, ends with status 1, and the lines
# stay visible.
. "$(dirname "$0")/lib.sh" "$1"

start_program 80 25
[ "$(wait_for_exit)" = 1 ] || fail "exit status $(cat "$SCRATCH/status")"
shown=$(pane_text | grep -v '^ *$')
expected=$(printf '%s\n' "Erreur  53 " \
    "Je ne trouve pas le fichier TXT.DAT dans le répertoire courant." "Session avortée.")
[ "$shown" = "$expected" ] || fail "expected exactly the three lines, got:
$shown"
echo "ok"
