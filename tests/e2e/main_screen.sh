#!/bin/bash
# The main screen in a real terminal: the title box and the help lines; the
# way out (Escape, then the quit question's default button) ends the program
# and its farewell line stays in the pane.
. "$(dirname "$0")/lib.sh" "$1"

write_text_file
start_program 80 25
go_to_main_menu
pane_row 1 | grep -qF "░░░░░░░░░╓────" || fail "row 1: the title box's top"
pane_row 2 | grep -qF "║                      KAMIX  CE1" || fail "row 2: the title"
pane_row 3 | grep -qF "╙────" || fail "row 3: the title box's bottom"
pane_row 24 | grep -qF "Choisis avec les flèches puis appuie sur Entrée." || fail "row 24"
pane_row 25 | grep -qF "Échap pour finir." || fail "row 25"
[ "$(pane_format '#{alternate_on}')" = 1 ] || fail "the program runs on the alternate screen"

keys Escape
wait_for_text "Tu veux vraiment partir ?"
keys Enter
[ "$(wait_for_exit)" = 0 ] || fail "exit status"
wait_for_text "Au revoir et à bientôt !"
pane_text | grep -qF "KAMIX  CE1" && fail "the program's screen is gone after the end"
[ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the main screen is back"
[ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "the cursor shows again"
cmp -s "$SCRATCH/modes.before" "$SCRATCH/modes.after" || fail "terminal modes not restored"
echo "ok"
