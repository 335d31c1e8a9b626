#!/usr/bin/env bash
# Runs each fuzz harness for SECONDS (default 60), all at once, one process each, and says what
# they found. Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]   (harnesses: scene project scenario controller package)
#
# Needs the fuzz build (cmake --preset fuzz && cmake --build --preset fuzz; `make fuzz` does both).
# The corpus each harness grows is kept in build/fuzz/corpus/HARNESS, so a later run goes on from
# it; the seeds are made afresh from the shipped files, and fuzz/corpus/HARNESS holds the inputs
# that once broke something. A finding is written to build/fuzz/findings/HARNESS-crash-... (or
# -timeout-, -oom-, -leak-), the log to build/fuzz/logs/HARNESS.log. docs/testing.md.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(scene project scenario controller package)
build=build/fuzz

rm -rf "$build/seeds"
python3 fuzz/make-seeds.py "$build/seeds" || exit 1
mkdir -p "$build/findings" "$build/logs"

declare -A pids
for h in "${harnesses[@]}"; do
    program="$build/fuzz/fuzz_$h"
    [ -x "$program" ] || { echo "fuzz: no $program (run: make fuzz)" >&2; exit 1; }
    mkdir -p "$build/corpus/$h"
    rm -f "$build/findings/$h"-*
    # -timeout: an input still running after 30 s is a hang; -max_len: inputs stay small enough
    # to mutate quickly (the shipped level is split into small seeds).
    "$program" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -max_len=65536 \
        -dict="fuzz/$h.dict" -artifact_prefix="$build/findings/$h-" -print_final_stats=1 \
        "$build/corpus/$h" "$build/seeds/$h" "fuzz/corpus/$h" >"$build/logs/$h.log" 2>&1 &
    pids[$h]=$!
done

failed=0
for h in "${harnesses[@]}"; do
    wait "${pids[$h]}"
    code=$?
    log="$build/logs/$h.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    corpus=$(find "$build/corpus/$h" -type f | wc -l)
    findings=$(find "$build/findings" -name "$h-*" -type f | wc -l)
    echo "fuzz: $h: ${runs:-?} runs in ${took:-?} s, corpus $corpus inputs, $findings finding(s), exit $code (log $log)"
    if [ "$code" -ne 0 ] || [ "$findings" -ne 0 ]; then
        failed=1
        grep -m1 -E "ERROR: |ALARM: |runtime error|out-of-memory" "$log" | sed 's/^/fuzz:   /'
        find "$build/findings" -name "$h-*" -type f | sed 's/^/fuzz:   finding: /'
    fi
done
exit $failed
