#!/bin/sh
# Runs every fuzz target of a KAMIX_FUZZ build for a set time, a few at a
# time, each on a working corpus of its own that starts from the seeds of
# fuzz/corpus/<target>; inputs found at fault go to BUILD/fuzz-findings.
# Prints per target the executions and the findings.
# Usage: run.sh BUILD SECONDS JOBS [TARGET...]
set -eu
build=$1 seconds=$2 jobs=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
targets=${*:-$(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')}
logs="$build/fuzz-logs"
mkdir -p "$logs"

run_one() {
    name=$1
    work="$build/fuzz-corpus/$name" findings="$build/fuzz-findings/$name"
    mkdir -p "$work" "$findings"
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$here/corpus/$name" \
        >"$logs/$name.log" 2>&1 || true
}

running=0
for name in $targets; do
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

status=0
printf '%-15s %12s %8s\n' target executions findings
for name in $targets; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -n 1)
    found=$(find "$build/fuzz-findings/$name" -type f | wc -l)
    printf '%-15s %12s %8s\n' "$name" "${runs:-?}" "$found"
    [ "$found" -eq 0 ] || status=1
done
[ "$status" -eq 0 ] || echo "Findings in $build/fuzz-findings; the logs in $logs." >&2
exit "$status"
