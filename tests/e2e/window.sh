#!/bin/bash
# The programs in a window of their own, under a virtual X server (Xvfb),
# started with no terminal, as from the desktop: the launcher's title, then
# the main program's window; a name typed on a French keyboard (with an
# accent, and a mistake taken back), an exercise opened with the mouse and
# the keys, the window made smaller, the exercise answered, then the window
# closed by its close button. The screen is read back from the window's pixels,
# cell by cell against the console font, and must show what the terminal
# version shows for the same keys; the closed window must have saved the
# results and the roster.
# Usage: window.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE [SHOTS-DIR]
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"
SHOTS=${4:-}

write_text_file
printf '#1\r\nT8\r\nComplete.\r\n$E\r\n2 + 2 = \260\260\r\n$R\r\n0\r\n1\r\n4\r\n' > "$SCRATCH/CALC01.DAT"
printf 'COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n' > "$SCRATCH/INI.DAT"

# The pane once it has stopped changing.
settled_pane() {
    local before now i
    before=$(pane_text)
    for i in $(seq 1 50); do
        sleep 0.2
        now=$(pane_text)
        [ "$now" = "$before" ] && break
        before=$now
    done
    printf '%s\n' "$now"
}

# The expected screens: the terminal version, the same keys, in tmux.
start_program 80 25
go_to_main_menu
settled_pane > "$SCRATCH/expected-menu.txt"
keys Enter
wait_for_text "Retour"
keys Enter
wait_for_text "EXERCICES"
keys Enter
wait_for_text "2 + 2 ="
settled_pane > "$SCRATCH/expected-exercise.txt"
tmux -L "$SOCKET" kill-server
rm -f "$SCRATCH"/*.bil "$SCRATCH"/*.BIL "$SCRATCH/PRENOM.DAT"

start_display
start_window_program KAMIX

# The screen as text to compare: rows without their trailing blanks; the
# glyphs that are one another's inverse (the same pixels in swapped colours)
# written as one of them.
comparable() { sed -e 's/ *$//' -e 's/█/ /g; s/▀/▄/g; s/▐/▌/g; s/◘/•/g; s/◙/○/g' "$1"; }
# Waits (at most 10 seconds) until the window shows the terminal's screen
# NAME; its picture is saved as window-SHOT.png (SHOT: NAME unless given).
same_screen() {
    local name=$1 shot=${2:-$1} shown=$SCRATCH/shown-$1.txt i
    for i in $(seq 1 100); do
        screen_text ${SHOTS:+"$SHOTS/window-$shot.png"} | tail -n +2 > "$shown"
        if diff -q <(comparable "$SCRATCH/expected-$name.txt") <(comparable "$shown") \
            > /dev/null; then
            echo "the $name screen read from the window's pixels is the terminal's"
            return 0
        fi
        sleep 0.1
    done
    diff <(comparable "$SCRATCH/expected-$name.txt") <(comparable "$shown") >&2
    fail "the window's $name screen differs from the terminal's (< terminal, > window)"
}

wait_for_window_text "Chargement en cours"
screen_text | grep -qF "  C A L C U L O G R A M M E  " || fail "the launcher's title"
wait_for_window_text "Es-tu sur la liste ?"
# 90 % of the virtual screen's 1280 x 1024, at 8:5.
wait_for_geometry "# 1152x720 picture 1152x720+0+0 scale 1.8, borders black"

press key Return
wait_for_window_text "cris ton pr"
press type "anné"
wait_for_window_text "anné"
press key BackSpace BackSpace
press type "ne"
press key Return
same_screen menu

# CALCUL with the mouse: a click on its line (row 9, column 8).
click_cell 9 8
wait_for_window_text "Retour"
press key Return
wait_for_window_text "EXERCICES"
press key Return
wait_for_window_text "2 + 2 ="
same_screen exercise
# Another shape: the picture as wide as the window, in the middle, black
# above and below.
xdotool windowsize --sync "$(window_id)" 1000 700
wait_for_geometry "# 1000x700 picture 1000x625+0+37 scale 1.562, borders black"
same_screen exercise exercise-small

press type 4
press key Return
wait_for_window_text "2 + 2 = 4"
sleep 0.5
"$PROBE" close "$(window_id)"
status=$(wait_for_exit)
[ "$status" = 0 ] || fail "status $status after the close: $(cat "$SCRATCH/err")"
ls "$SCRATCH" | grep -qix 'anne.bil' || fail "no results file after the close"
grep -q ANNE "$SCRATCH/PRENOM.DAT" || fail "the roster was not saved"
echo "closing the window saved the results and the roster"
echo "ok"
