#!/bin/bash
# A program that waits for nothing due wakes for nothing: in the main menu
# and in an answer field (no time limit), not one of its threads is woken in
# the seconds measured, so it makes no system call either.
# Usage: wakeups.sh PATH-TO-KAMIX1 [SECONDS]
. "$(dirname "$0")/lib.sh" "$1"
SECONDS_MEASURED=${2:-3}

# Context switches of every thread of the process: each wake-up is one.
switches() {
    cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

# Waits a moment for the screen to settle, then counts over the measure.
measure() {
    local pid=$1 where=$2 before after
    sleep 0.5
    before=$(switches "$pid")
    sleep "$SECONDS_MEASURED"
    after=$(switches "$pid")
    echo "$where: $((after - before)) wake-ups in $SECONDS_MEASURED s"
    [ "$after" -eq "$before" ] || fail "$where: the program woke $((after - before)) times"
}

write_text_file
# One chapter of one fill-in exercise, without a time limit.
printf '#1\r\nT8\r\nComplete.\r\n$E\r\n2 + 2 = \260\260\r\n$R\r\n0\r\n1\r\n4\r\n' > "$SCRATCH/CALC01.DAT"
printf 'COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n' > "$SCRATCH/INI.DAT"
start_program 80 25
go_to_main_menu
pid=$(program_pid)
measure "$pid" "the main menu"

keys Enter  # CALCUL
wait_for_text "Retour"
keys Enter  # chapter A
wait_for_text "EXERCICES"
keys Enter  # exercise 1
wait_for_text "2 + 2 ="
measure "$pid" "an answer field"
echo "ok"
