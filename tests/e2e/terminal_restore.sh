#!/bin/bash
# The terminal is given back whatever ends the program: the ending signals
# (exit status 128 + the signal) and a crash (the signal again). Cooked mode
# and echo, the cursor, mouse reporting off, the main screen.
. "$(dirname "$0")/lib.sh" "$1"

write_text_file
for case in TERM:143 INT:130 HUP:129 SEGV:139 ABRT:134; do
    signal=${case%%:*}
    status=${case##*:}
    rm -f "$SCRATCH/before" "$SCRATCH/after" "$SCRATCH/status"
    start_pane 80 25 sh -c 'stty -g > before; ./KAMIX1; echo $? > status; stty -g > after; exec sleep 600'
    wait_for_text "KAMIX  CE1"
    [ "$(pane_format '#{mouse_sgr_flag}')" = 1 ] || fail "$signal: mouse reports on while it runs"
    kill -s "$signal" "$(program_pid)"
    for i in $(seq 1 100); do
        [ -s "$SCRATCH/after" ] && break
        sleep 0.1
    done
    [ -s "$SCRATCH/after" ] || fail "$signal: the shell did not go on"
    [ "$(cat "$SCRATCH/status")" = "$status" ] || fail "$signal: status $(cat "$SCRATCH/status")"
    cmp -s "$SCRATCH/before" "$SCRATCH/after" || fail "$signal: terminal modes not restored"
    [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "$signal: still on the alternate screen"
    [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "$signal: cursor hidden"
    [ "$(pane_format '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = 0000 ] ||
        fail "$signal: mouse reporting left on"
    tmux -L "$SOCKET" kill-server
done
echo "ok"
