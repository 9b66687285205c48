#!/bin/bash
# A terminal smaller than 80 x 25 shows a notice until it is large enough;
# a larger one shows the screen at its top left.
. "$(dirname "$0")/lib.sh" "$1"

write_text_file
start_program 60 20
wait_for_text "Agrandis la fenêtre"
pane_text | grep -qF "KAMIX  CE1" && fail "the screen is drawn in a small terminal"
pane_text | grep -qF "░" && fail "the screen is drawn in a small terminal"

tmux -L "$SOCKET" resize-window -t e2e -x 80 -y 25
wait_for_text "KAMIX  CE1"
pane_text | grep -qF "Agrandis" && fail "the notice stays"
wait_for_text "Es-tu sur la liste ?"

tmux -L "$SOCKET" resize-window -t e2e -x 100 -y 30
sleep 0.5
pane_row 2 | grep -qF "║                      KAMIX  CE1" || fail "the title at the top left"
pane_row 1 | grep -q '^░░░' || fail "column 1 of a larger terminal"
[ "$(columns "$(pane_row 1 | sed 's/ *$//')")" = 80 ] || fail "columns past 80 stay blank"
[ -z "$(pane_row 26 | tr -d ' ')" ] || fail "rows past 25 stay blank"

tmux -L "$SOCKET" resize-window -t e2e -x 70 -y 25
wait_for_text "Agrandis la fenêtre"
echo "ok"
