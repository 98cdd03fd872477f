#!/usr/bin/env bash
# Runs the journeys and the main window's tests on a machine kept busy: twice
# as many spinning processes as it has cores, so a test that waits for the
# clock instead of the program shows. The tests run the given number of times
# in a row (default 5), each run with the load average seen while it ran.
# The build must exist (cmake --build --preset default).
#
#   scripts/loaded-journeys.sh [runs]
#
# FISCORA_PRESET names another preset's build; FISCORA_BUSY_SECONDS bounds
# how long each busy process may live (default two hours), should this script
# itself be killed without its trap.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
preset=${FISCORA_PRESET:-default}
busy_seconds=${FISCORA_BUSY_SECONDS:-7200}
cores=$(nproc)
busy_count=$((2 * cores))
# The test programs' CTest labels (cmake/FiscoraTest.cmake).
labels='^(journeys|windows)$'

busy_pids=()
sampler_pid=""
samples=$(mktemp)

stop_all() {
  if [ -n "$sampler_pid" ]; then kill "$sampler_pid" 2>/dev/null || true; fi
  for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -f "$samples"
  busy_pids=()
}
trap stop_all EXIT
trap 'exit 130' INT TERM

echo "starting $busy_count busy processes ($cores cores)"
for ((i = 0; i < busy_count; ++i)); do
  timeout "$busy_seconds" bash -c 'while :; do :; done' &
  busy_pids+=("$!")
done

# The one-minute load average, every two seconds, while a run goes on.
start_sampler() {
  : >"$samples"
  (while :; do
    cut -d' ' -f1 /proc/loadavg >>"$samples"
    sleep 2
  done) &
  sampler_pid=$!
}
stop_sampler() {
  kill "$sampler_pid" 2>/dev/null || true
  wait "$sampler_pid" 2>/dev/null || true
  sampler_pid=""
}
load_seen() {
  awk 'NR == 1 { min = $1; max = $1 } { sum += $1; if ($1 < min) min = $1; if ($1 > max) max = $1 }
       END { if (NR) printf "load %.2f to %.2f (mean %.2f over %d samples)", min, max, sum / NR, NR }' "$samples"
}

failed=0
summary=()
for ((run = 1; run <= runs; ++run)); do
  echo "=== run $run of $runs"
  start_sampler
  status=0
  ctest --preset "$preset" -L "$labels" -j "$cores" --output-on-failure || status=$?
  stop_sampler
  seen=$(load_seen)
  if [ "$status" -eq 0 ]; then result=passed; else result="FAILED ($status)"; failed=$((failed + 1)); fi
  summary+=("run $run: $result; $seen")
  echo "run $run: $result; $seen"
done

echo "=== summary ($busy_count busy processes on $cores cores)"
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
