#!/bin/bash
# Runs every fuzzer at once for SECONDS each (or, with RUNS, for that many inputs, SECONDS being
# only a cap: the same build, seed and runs then try the very same inputs, so a CI run repeats),
# with libFuzzer's SEED (0, the default: a new one),
# from its seeds in tests/fuzz/<target>/ and the corpus it grew in earlier runs
# (BUILD/fuzz/corpus/<target>/). Prints each fuzzer's executions, and for a crash the input that
# caused it and how to add it as a regression input.
#   fuzz/run.sh BUILD SECONDS [SEED [RUNS]]
set -uo pipefail
build=$1 seconds=$2 seed=${3:-0} runs=${4:--1}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets="scene script replay ghost savegame"

for t in $targets; do
  mkdir -p "$build/fuzz/corpus/$t" "$build/fuzz/crashes/$t"
  # -rss_limit_mb: the scene fuzzer builds whole worlds; 2 GB is libFuzzer's own default.
  # The CPU time it had goes to <target>.cpu: on a busy machine far less than its wall time.
  (
    TIMEFORMAT="%U %S"
    time "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=30 \
      -seed="$seed" -runs="$runs" -artifact_prefix="$build/fuzz/crashes/$t/" "$build/fuzz/corpus/$t" \
      "$source_dir/tests/fuzz/$t" > "$build/fuzz/$t.log" 2>&1
  ) 2> "$build/fuzz/$t.cpu" &
done

passed=0 failed=0
for t in $targets; do
  wait -n || true
done
for t in $targets; do
  log="$build/fuzz/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  # The coverage libFuzzer reached: edges ("cov"), features ("ft") and the corpus it kept.
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -n 1)
  cpu=$(awk '{ printf "%.1f", ($1 + $2) / 60 }' "$build/fuzz/$t.cpu" 2> /dev/null)
  if grep -q '^Done [0-9]* runs' "$log"; then
    passed=$((passed + 1))
    echo "fuzz_$t: ${runs:-?} inputs (${speed:-?} per second) in ${cpu:-?} CPU-minutes, ${coverage:-no coverage line}, no crash"
  else
    failed=$((failed + 1))
    echo "fuzz_$t: FAILED after ${runs:-?} inputs; the end of $log:"
    tail -n 40 "$log"
    echo "Add the input it names (in $build/fuzz/crashes/$t/) to tests/fuzz/regressions/$t/ with a name for the fault."
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
