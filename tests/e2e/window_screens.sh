#!/bin/bash
# The window on a classroom's screen of the size given, with no window
# manager (or with openbox, a manager of the desktop's standards, when
# asked): it opens at 90 % of the screen with the picture sharp at any
# scale (read back cell by cell); Alt+Enter makes it full screen, the
# picture as large as the screen holds at 8:5, the same screen read again,
# a click on a dialog's other button acts, and the next dialog's default
# button gets the pointer, where the program placed it; F11 brings the
# window back, at its size and place.
# Usage: window_screens.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE WxH
#        OPENING-GEOMETRY FULL-SCREEN-GEOMETRY [openbox]
# (the geometries as the probe's first line gives them)
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"
SCREEN=$4 OPENING=$5 FULL=$6 MANAGER=${7:-}

write_text_file
printf 'COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nSOURIS\r\n' > "$SCRATCH/INI.DAT"

window_place() { xdotool getwindowgeometry "$(window_id)" | tr -s ' \n' ' '; }
# The screen's rows, saved as NAME.
read_screen() { screen_text | tail -n +2 > "$SCRATCH/$1.txt"; }
# Waits (at most 5 seconds) until the window shows the saved screen NAME.
wait_for_screen() {
    local i
    for i in $(seq 1 50); do
        screen_text | tail -n +2 | cmp -s - "$SCRATCH/$1.txt" && return 0
        sleep 0.1
    done
    screen_text | tail -n +2 | diff "$SCRATCH/$1.txt" - >&2
    fail "the window no longer shows the $1 screen (< before, > now)"
}

start_display "$SCREEN"
if [ "$MANAGER" = openbox ]; then
    openbox > "$SCRATCH/openbox.log" 2>&1 &
    MANAGER_PID=$!
    trap 'kill "$MANAGER_PID" 2> /dev/null; window_cleanup' EXIT
    for i in $(seq 1 50); do  # until it keeps the desktops (the standards' part)
        xdotool get_desktop > /dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool get_desktop > /dev/null 2>&1 || fail "openbox did not start"
fi
start_window_program KAMIX1
wait_for_window_text "Es-tu sur la liste ?"
wait_for_geometry "$OPENING"
sleep 0.3  # the pointer placed
read_screen windowed
opened=$(window_place)
echo "$SCREEN: opened at $OPENING"

press key alt+Return
wait_for_geometry "$FULL"
wait_for_screen windowed
echo "full screen: $FULL, the same screen"

# A click on the other button after the change of size: "Liste" (rows 13
# to 17, columns 25 to 35) opens the roster and a dialog of Oui and Non.
click_cell 15 30
wait_for_window_text "║ Oui ║"
echo "a click on a button in full screen acts"
# That dialog's default button, "Oui", spans rows 17 to 19, columns 33 to
# 39: the program placed the pointer there, away from the click.
sleep 0.3
read -r row col <<< "$(pointer_cell)"
[ "$row" -ge 17 ] && [ "$row" -le 19 ] && [ "$col" -ge 33 ] && [ "$col" -le 39 ] ||
    fail "the pointer at row $row, column $col, not on the default button"
echo "the pointer stands on the default button (row $row, column $col)"

press key F11
wait_for_geometry "$OPENING"
[ "$(window_place)" = "$opened" ] || fail "the window came back as $(window_place), not $opened"
echo "F11: the window back at its size and place"
echo "ok"
