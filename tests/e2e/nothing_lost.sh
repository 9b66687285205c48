#!/bin/bash
# Nothing lost when the program is ended from outside: on the shipped data,
# a pupil switches the printer log on (to a file, INI.DAT's sixth value)
# and finishes an exercise; then the window is closed (the tmux pane
# killed: a hang-up) or the program is sent SIGTERM. The results file holds
# the run, the printer's file the job, and the program ends with 128 + the
# signal.
# Usage: nothing_lost.sh KAMIX1 DATCONV DATA_SOURCE_DIR
. "$(dirname "$0")/lib.sh" "$1"
DATCONV=$2
DATA=$3

# Waits until the program of pid $1 has ended.
wait_for_end() {
    local i
    for i in $(seq 1 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program did not end after $2"
}

# From the start to the main menu, the printer log on, one exercise finished:
# CALCUL, chapter A, exercise 1 (the answer is 2), then "stop".
work() {
    wait_for_text "As-tu déjà travaillé avec moi ?"
    keys Enter
    wait_for_text "cris ton prénom"
    keys -l anne
    keys Enter
    wait_for_text "MENU"
    keys O Enter
    wait_for_text "Imprimante : non"
    keys I Enter
    # The test print goes out before the options close; the main menu then
    # drops keys typed before it stood.
    wait_for_gone "Imprimante :"
    wait_for_text "MENU"
    keys C Enter
    wait_for_text "Ecriture des nombres"
    keys Enter
    wait_for_text "EXERCICES"
    keys Enter
    wait_for_text "Tape le numéro"
    sleep 0.5
    keys 2 Enter
    wait_for_text "touche"
    keys Space
    wait_for_text "Cet exercice est terminé."
    keys Tab Enter
    wait_for_text "MENU"
}

for ending in close:129 TERM:143; do
    how=${ending%%:*}
    status=${ending##*:}
    SOCKET="kamix-e2e-$$-$how"  # a server of its own: the last one may still be going
    rm -f "$SCRATCH"/*.DAT "$SCRATCH"/*.BIL "$SCRATCH"/IMPRIME.TXT
    "$DATCONV" "$DATA" "$SCRATCH" > /dev/null
    printf 'COULEUR\r\n240\r\n3\r\nNON\r\nNON\r\nIMPRIME.TXT\r\n' > "$SCRATCH/INI.DAT"
    start_program 80 25
    work
    [ -e "$SCRATCH/ANNE.BIL" ] && fail "$how: the results were saved before the end"
    pid=$(program_pid)
    if [ "$how" = close ]; then
        tmux -L "$SOCKET" kill-pane -t e2e
    else
        kill -s TERM "$pid"
        [ "$(wait_for_exit)" = "$status" ] || fail "$how: status $(cat "$SCRATCH/status")"
    fi
    wait_for_end "$pid" "$how"
    [ "$(sed -n 4p "$SCRATCH/ANNE.BIL" | tr -d '\r')" = " 1 " ] ||
        fail "$how: the results file does not hold the exercise"
    [ "$(wc -l < "$SCRATCH/ANNE.BIL")" = 510 ] || fail "$how: the results file is not whole"
    head -1 "$SCRATCH/PRENOM.DAT" | grep -q '^ANNE' || fail "$how: the roster lacks the pupil"
    grep -qF "ANNE" "$SCRATCH/IMPRIME.TXT" || fail "$how: the printer's file lacks the test print"
    grep -qF "Réponse" "$SCRATCH/IMPRIME.TXT" || fail "$how: the printer's file lacks the answer"
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
done
echo "ok"
