#!/bin/bash
# Dead keys in the window on a French keyboard: ^ then o types ô, ¨ then i
# types ï, from the first letter of the pupil's name on, both at the first
# start in a home folder (when libX11 compiles the keyboard's compose table
# and keeps it in the pupil's cache folder) and at the next (when it reads
# it from there). Run by root, the program runs as the user nobody: libX11
# keeps no cache for root, and a pupil is never root.
# Usage: window_dead_keys.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"

write_text_file
mkdir "$SCRATCH/home"
if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$SCRATCH"
    as_pupil() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    as_pupil() { "$@"; }
fi
start_display

# KAMIX1 as the pupil, in a session of its own, no terminal on its streams.
start_pupil_program() {
    (cd "$SCRATCH" && HOME="$SCRATCH/home" exec setsid \
        bash -c "$(declare -f as_pupil); as_pupil ./KAMIX1 < /dev/null > out 2> err") &
    PROGRAM_PID=$!
}
stop_program() {
    kill -- "-$PROGRAM_PID" 2> /dev/null || true
    wait "$PROGRAM_PID" 2> /dev/null || true
    PROGRAM_PID=""
}

# A name typed as the first keys of the name's field: KEYS (xdotool key
# names), then the name that must show.
type_name() {
    local shown=$1
    shift
    start_pupil_program
    wait_for_window_text "Es-tu sur la liste ?"
    press key Return
    wait_for_window_text "cris ton pr"
    press key "$@"
    wait_for_window_text "$shown"
    echo "typed: $shown"
    stop_program
}

type_name "Loïc" L o dead_diaeresis i c
[ -n "$(find "$SCRATCH/home/.compose-cache" -type f 2> /dev/null)" ] ||
    fail "no compose table kept in the pupil's cache folder"
type_name "Jérôme" J eacute r dead_circumflex o m e
echo "ok"
