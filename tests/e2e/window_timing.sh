#!/bin/bash
# The window's times, as the display sees them (window_probe frames): the
# launcher's animation at most 60 frames a second; the main program's window
# at the launcher's size and place, its first frame soon after the
# launcher's last; KAMIX1 started alone, the time to its first frame.
# Prints the figures; fails only far from them (a shared machine is noisy).
# Usage: window_timing.sh PATH-TO-KAMIX1 PATH-TO-KAMIX PATH-TO-WINDOW-PROBE
. "$(dirname "$0")/window_lib.sh" "$1" "$2" "$3"

write_text_file
start_display
field() { sed -n "s/.* $1 \([0-9.-]*\) ms.*/\1/p"; }

(cd "$SCRATCH" && "$PROBE" frames 3.5 -- ./KAMIX) > "$SCRATCH/handover.txt"
cat "$SCRATCH/handover.txt"
[ "$(wc -l < "$SCRATCH/handover.txt")" -eq 2 ] || fail "two windows, one after the other"
launcher=$(sed -n 1p "$SCRATCH/handover.txt")
main=$(sed -n 2p "$SCRATCH/handover.txt")
size() { printf '%s\n' "$1" | awk '{ print $3 }'; }
[ "$(size "$launcher")" = "$(size "$main")" ] ||
    fail "the main window $(size "$main"), the launcher's $(size "$launcher")"
frames=$(printf '%s\n' "$launcher" | sed -n 's/.* \([0-9]*\) frames.*/\1/p')
first=$(printf '%s\n' "$launcher" | field "first frame")
last=$(printf '%s\n' "$launcher" | field "last frame")
next=$(printf '%s\n' "$main" | field "first frame")
rate=$(awk -v n="$frames" -v a="$first" -v b="$last" 'BEGIN { printf "%.1f", (n - 1) * 1000 / (b - a) }')
gap=$(awk -v a="$last" -v b="$next" 'BEGIN { printf "%.1f", b - a }')
echo "the launcher: $frames frames, $rate a second; the hand-over: $gap ms from its last frame" \
    "to the main program's first"
awk -v r="$rate" 'BEGIN { exit !(r <= 61) }' || fail "the animation ran at $rate frames a second"
awk -v g="$gap" 'BEGIN { exit !(g < 1000) }' || fail "the hand-over took $gap ms"

(cd "$SCRATCH" && "$PROBE" frames 1.5 -- ./KAMIX1) > "$SCRATCH/start.txt"
cat "$SCRATCH/start.txt"
start=$(sed -n 1p "$SCRATCH/start.txt" | field "first frame")
echo "KAMIX1 alone: its first frame $start ms after its start"
awk -v s="$start" 'BEGIN { exit !(s > 0 && s < 2000) }' || fail "the first frame came at $start ms"
echo "ok"
