#!/bin/bash
# The terminal is given back whatever ends the program: the ending signals
# (exit status 128 + the signal, after the save), every other signal that
# ends a program by default and a crash (the signal again). Cooked mode and
# echo, the cursor, mouse reporting off, the main screen. SIGXFSZ, which a
# file-size limit sends while saving, does not end it.
. "$(dirname "$0")/lib.sh" "$1"

write_text_file
for case in TERM:143 INT:130 HUP:129 QUIT:131 PIPE:141 USR1:138 USR2:140 ALRM:142 SEGV:139 \
    ABRT:134 XFSZ:143; do
    signal=${case%%:*}
    status=${case##*:}
    SOCKET="kamix-e2e-$$-$signal"  # a server of its own: the last one may still be going
    start_program 80 25
    wait_for_text "KAMIX  CE1"
    [ "$(pane_format '#{mouse_sgr_flag}')" = 1 ] || fail "$signal: mouse reports on while it runs"
    kill -s "$signal" "$(program_pid)"
    if [ "$signal" = XFSZ ]; then
        sleep 0.3
        [ -s "$SCRATCH/status" ] && fail "XFSZ ended the program"
        kill -s TERM "$(program_pid)"
    fi
    [ "$(wait_for_exit)" = "$status" ] || fail "$signal: status $(cat "$SCRATCH/status")"
    cmp -s "$SCRATCH/modes.before" "$SCRATCH/modes.after" || fail "$signal: terminal modes not restored"
    [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "$signal: still on the alternate screen"
    [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "$signal: cursor hidden"
    [ "$(pane_format '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = 0000 ] ||
        fail "$signal: mouse reporting left on"
    tmux -L "$SOCKET" kill-server
done
echo "ok"
