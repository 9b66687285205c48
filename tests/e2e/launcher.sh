#!/bin/bash
# The launcher in a real terminal: its title screen, then KAMIX1 in its
# place, showing the pupil chooser within seconds (the title stands two;
# the rest is room for a machine busy with other builds). The KAMIX1 it starts
# is the one beside it, never one of the current directory (the class
# folder, which pupils may write to); without it the launcher says that it
# cannot find it.
# Usage: launcher.sh PATH-TO-KAMIX1 PATH-TO-KAMIX
. "$(dirname "$0")/lib.sh" "$1"

mkdir "$SCRATCH/programme"
mv "$SCRATCH/KAMIX1" "$SCRATCH/programme/KAMIX1"
cp "$2" "$SCRATCH/programme/KAMIX"
# A program of the same name in the class folder, which must never run.
printf '#!/bin/sh\ntouch "%s/piege"\n' "$SCRATCH" > "$SCRATCH/kamix1"
chmod 755 "$SCRATCH/kamix1"
write_text_file
start_pane 80 25 sh -c 'programme/KAMIX; echo "status $?"; exec sleep 600'
wait_for_text "Chargement en cours"
pane_row 1 | grep -qF "─── BRONVAL LOGICIELS et KORIMEX présentent ───" || fail "row 1: the publishers"
for row in 2 5 16 24; do
    pane_row $row | grep -qE "^(─){80}$" || fail "row $row: a line across the screen"
done
pane_row 17 | grep -qF "───                             ───" || fail "row 17: the band"
pane_row 18 | grep -qF "  C A L C U L O G R A M M E  " || fail "row 18: the title"
pane_row 19 | grep -qF "───                             ───" || fail "row 19: the band"
pane_row 23 | grep -qF " Chargement en cours ... Patientez ... " || fail "row 23: the loading line"
pane_row 25 | grep -qE "^ *$" || fail "row 25 is empty"

started=$(date +%s%N)
wait_for_text "Es-tu sur la liste ?"
took_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[ "$took_ms" -lt 6000 ] || fail "the chooser came after $took_ms ms"
echo "the chooser came $took_ms ms after the title screen"
pane_text | grep -qF "Chargement" && fail "the title screen is still there"
[ -e "$SCRATCH/piege" ] && fail "the class folder's program ran"

# Without the main program beside it the launcher says so and ends, even
# though the class folder holds one of that name.
# A server of a new name: one just killed may not be gone yet under load.
tmux -L "$SOCKET" kill-server
SOCKET="$SOCKET-2"
rm "$SCRATCH/programme/KAMIX1"
start_pane 200 25 sh -c 'programme/KAMIX; echo "status $?"; exec sleep 600'
wait_for_text "status 1"
message="Je ne trouve pas le programme KAMIX1 dans le répertoire $SCRATCH/programme."
pane_text | grep -qF "$message" ||
    fail "no message without KAMIX1"
[ -e "$SCRATCH/piege" ] && fail "the class folder's program ran"
echo "ok"
