#!/bin/bash
# A window that waits for nothing due wakes for nothing: at the main menu
# not one thread of the program is woken in the seconds measured (and no 3D
# driver is loaded, whose threads would be); in an answer field it wakes only for the caret's
# blink: at each of its four changes a second, once for the deadline and
# once for the display's answer to the cell sent. SIGTERM then ends it.
# Usage: window_idle.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE [SECONDS]
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"
SECONDS_MEASURED=${4:-3}

# Wake-ups of every thread of the process (its voluntary context switches:
# each sleep that ends is one; the machine's load preempts it besides), and
# its processor time in clock ticks.
switches() {
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Waits a moment for the screen to settle, then measures; prints the
# wake-ups.
measure() {
    local pid=$1 where=$2 before after ticks_before ticks_after
    sleep 0.5
    before=$(switches "$pid")
    ticks_before=$(cpu_ticks "$pid")
    sleep "$SECONDS_MEASURED"
    after=$(switches "$pid")
    ticks_after=$(cpu_ticks "$pid")
    echo "$where: $((after - before)) wake-ups and $((ticks_after - ticks_before)) ticks" \
        "of processor time (of $(getconf CLK_TCK) a second) in $SECONDS_MEASURED s" >&2
    echo $((after - before))
}

write_text_file
printf '#1\r\nT8\r\nComplete.\r\n$E\r\n2 + 2 = \260\260\r\n$R\r\n0\r\n1\r\n4\r\n' > "$SCRATCH/CALC01.DAT"
printf 'COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n' > "$SCRATCH/INI.DAT"
start_display
start_window_program KAMIX1
go_to_window_main_menu
pid=$(pgrep -s "$PROGRAM_PID" -x KAMIX1)
[ -n "$pid" ] || fail "no KAMIX1 process"
# The window is drawn in the display's shared memory: no 3D driver, and so
# none of its threads.
grep -q 'libGL' "/proc/$pid/maps" && fail "OpenGL is loaded"
woken=$(measure "$pid" "the main menu")
[ "$woken" -eq 0 ] || fail "the main menu: the program woke $woken times"

press key Return  # CALCUL
wait_for_window_text "Retour"
press key Return  # chapter A
wait_for_window_text "EXERCICES"
press key Return  # exercise 1
wait_for_window_text "2 + 2 ="
woken=$(measure "$pid" "an answer field")
most=$(awk -v s="$SECONDS_MEASURED" 'BEGIN { printf "%d", 2 * 4 * s + 2 }')
[ "$woken" -le "$most" ] || fail "an answer field: $woken wake-ups, more than the caret's $most"

# A signal asks the program to end, as in the terminal: 128 + the signal.
kill -s TERM "$pid"
status=$(wait_for_exit)
[ "$status" = 143 ] || fail "status $status after SIGTERM"
echo "ok"
