#!/bin/bash
# Waiting for a key in the main menu costs under 1% of one core.
. "$(dirname "$0")/lib.sh" "$1"
SECONDS_MEASURED=${2:-5}

write_text_file
start_program 80 25
go_to_main_menu
pid=$(program_pid)
sleep 1
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(cpu_ticks)
sleep "$SECONDS_MEASURED"
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
percent=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "idle CPU in the main menu: $percent% of one core over $SECONDS_MEASURED s"
awk -v p="$percent" 'BEGIN { exit !(p < 1.0) }' || fail "idle CPU $percent%"
echo "ok"
