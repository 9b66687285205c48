# Shared steps of the end-to-end tests of the window: on top of lib.sh's
# scratch directory, a virtual X server (Xvfb) of its own with a French
# keyboard, the programs started as a desktop starts them (no terminal on
# any standard stream), their window found, read and typed into.
# Usage: . window_lib.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
cp "$2" "$SCRATCH/KAMIX"
PROBE=$(readlink -f "$3")

XVFB_PID=""
PROGRAM_PID=""
window_cleanup() {
    [ -n "$PROGRAM_PID" ] && kill -- "-$PROGRAM_PID" 2>/dev/null || true  # its session
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    cleanup
}
trap window_cleanup EXIT

# A display of its own, on a number the server chooses, of the screen size
# given (WxH; 1280x1024 unless given), no window manager. -noreset: as on a
# desktop, where other clients stay, the server does not start afresh (its
# keyboard layout with it) when the launcher's window goes.
start_display() {
    local i
    exec 3> "$SCRATCH/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset > "$SCRATCH/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for i in $(seq 1 100); do
        [ -s "$SCRATCH/display" ] && break
        sleep 0.1
    done
    [ -s "$SCRATCH/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$SCRATCH/display")"
    # A French keyboard: é is a key of its own (the 2 of the top row), which
    # the program gets from the desktop's text input.
    setxkbmap fr || fail "no French keyboard layout"
}

# Starts a program of the scratch directory in a session of its own, no
# terminal on its streams; its exit status goes to $SCRATCH/status
# (wait_for_exit).
start_window_program() {
    rm -f "$SCRATCH/status"
    (cd "$SCRATCH" && exec setsid sh -c "./$1 < /dev/null > out 2> err; echo \$? > status") &
    PROGRAM_PID=$!
}

# The program's window (the launcher's, then the main program's).
window_id() { xdotool search --onlyvisible --name '^KAMIX$' 2> /dev/null | tail -n 1; }
# The window's screen as 25 rows of text after a line
# "# WxH picture PWxPH+PX+PY scale S, borders black".
screen_text() {
    local w
    w=$(window_id)
    [ -n "$w" ] && "$PROBE" text "$w" "$@" 2> /dev/null
}
# Waits until the window shows a text (a fixed string), at most 10 seconds.
wait_for_window_text() {
    local i
    for i in $(seq 1 100); do
        if screen_text | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "--- window:" >&2
    screen_text >&2 || true
    cat "$SCRATCH/err" "$SCRATCH/xvfb.log" >&2 2> /dev/null || true
    fail "the window never showed: $1"
}
# Waits (at most 10 seconds) until the window's first line (the probe's
# geometry) is this.
wait_for_geometry() {
    local i geometry
    for i in $(seq 1 100); do
        geometry=$(screen_text | head -n 1)
        [ "$geometry" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the window: $geometry, not $1"
}
# xdotool on the focused window (key, type, ...).
press() {
    xdotool windowfocus --sync "$(window_id)" 2> /dev/null
    xdotool "$@"
}
# From the start of KAMIX1 to its main menu: a new name, typed.
go_to_window_main_menu() {
    wait_for_window_text "Es-tu sur la liste ?"
    press key Return
    wait_for_window_text "cris ton pr"
    press type anne
    press key Return
    wait_for_window_text "MENU"
}
# The window's pixel (x y) in the middle of the cell at ROW COL, as the
# picture stands in the window now.
cell_pixel() {
    screen_text | head -n 1 |
        sed -n 's/.* picture \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2 \3 \4/p' |
        awk -v r="$1" -v c="$2" '{ printf "%d %d\n", $3 + (c - 0.5) * $1 / 80, $4 + (r - 0.5) * $2 / 25 }'
}
# The cell (ROW COL) under the desktop's pointer, in the picture of the
# window.
pointer_cell() {
    local geometry pointer
    geometry=$(xdotool getwindowgeometry --shell "$(window_id)" | tr '\n' ' ')
    pointer=$(xdotool getmouselocation --shell | tr '\n' ' ')
    screen_text | head -n 1 |
        sed -n 's/.* picture \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2 \3 \4/p' |
        awk -v g="$geometry" -v p="$pointer" '
            function field(s, name) { match(s, name "=[0-9-]+"); return substr(s, RSTART + length(name) + 1, RLENGTH - length(name) - 1) }
            { x = field(p, "X") - field(g, "X") - $3; y = field(p, "Y") - field(g, "Y") - $4
              printf "%d %d\n", int(y * 25 / $2) + 1, int(x * 80 / $1) + 1 }'
}
# A click of the left button on the cell at ROW COL.
click_cell() {
    local xy
    xy=$(cell_pixel "$1" "$2")
    [ -n "$xy" ] || fail "no picture to click on"
    # shellcheck disable=SC2086 # x and y, two words
    xdotool mousemove --window "$(window_id)" $xy click 1
}
