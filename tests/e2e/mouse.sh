#!/bin/bash
# The mouse in a real terminal: the pointer follows the terminal's reports,
# drawn white on green over the character under it, and a click on a menu
# line chooses it.
. "$(dirname "$0")/lib.sh" "$1"

# A mouse report (SGR form) typed into the pane as raw bytes.
report() { keys -H $(printf '\033[<%s' "$1" | od -An -tx1); }
pane_colours() { tmux -L "$SOCKET" capture-pane -e -p -t e2e | sed -n "${1}p"; }

write_text_file
start_program 80 25
go_to_main_menu
[ "$(pane_format '#{mouse_sgr_flag}#{mouse_any_flag}')" = 11 ] || fail "mouse reports on"

report '35;40;5M'  # the pointer moves onto row 5, column 40
for i in $(seq 1 50); do
    pane_colours 5 | grep -qF $'\033[97m\033[42m░' && break
    sleep 0.1
done
pane_colours 5 | grep -qF $'\033[97m\033[42m░' || fail "no pointer at row 5"
[ "$(pane_colours 5 | grep -o $'\033\[42m' | wc -l)" = 1 ] || fail "one pointer cell only"

line=$(pane_text | grep -n "Quitter" | head -1 | cut -d: -f1)
[ -n "$line" ] || fail "no Quitter line in the menu"
report "0;8;${line}M"
report "0;8;${line}m"
wait_for_text "Tu veux vraiment partir ?"
echo "ok"
