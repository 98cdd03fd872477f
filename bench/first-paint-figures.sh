#!/usr/bin/env bash
# Measures the main program's start to its window painted with the couple's
# return against the minimal Qt window's start to its first paint, with the
# start_bench of a build that is already made (it builds nothing), and prints
# the figures as the rows of a Markdown table: median, spread (smallest to
# largest repetition), the floor's median and the median of the paired ratios.
# The instructions (callgrind, a few repetitions) and the times, page faults
# and peak memory (many paired repetitions) are separate runs; the machine's
# load before and after each is printed beside them, as the times depend on
# it (the instructions, faults and bytes do not).
# Usage: bench/first-paint-figures.sh [build folder, default build/default]
set -euo pipefail

source "$(dirname "$0")/start-bench-of.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run of a case of start_bench into a JSON file; its console report goes
# to standard error, to show it is under way.
run() {
  local case=$1 file=$2
  echo "load before $case:$(uptime | sed 's/.*load average://')" >&2
  "$bench" --benchmark_filter="^$case/" --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$file" --benchmark_out_format=json >&2
  echo "load after $case:$(uptime | sed 's/.*load average://')" >&2
}

run BM_ProgramToFirstPaintInstructions instructions.json
run BM_ProgramToFirstPaint times.json

python3 - "$out/instructions.json" "$out/times.json" <<'PY'
import json
import sys


def aggregates(path):
    """The case's aggregates by name (median, min, max, ...), and its repetitions."""
    with open(path) as file:
        report = json.load(file)
    found = {}
    repetitions = 0
    for entry in report["benchmarks"]:
        if entry.get("error_occurred"):
            sys.exit(f"{entry['name']}: {entry.get('error_message', 'failed')}")
        found[entry["aggregate_name"]] = entry
        repetitions = entry.get("repetitions", repetitions)
    return found, repetitions


def row(figure, of, value, floor=None, ratio=None, digits=1):
    median = of["median"][value]
    spread = f"{of['min'][value]:.{digits}f}-{of['max'][value]:.{digits}f}"
    floor_text = f"{of['median'][floor]:.{digits}f}" if floor else "-"
    if ratio:
        ratio_text = f"{of['median'][ratio]:.2f} ({of['min'][ratio]:.2f}-{of['max'][ratio]:.2f})"
    else:
        ratio_text = "-"
    print(f"| {figure} | {median:.{digits}f} | {spread} | {floor_text} | {ratio_text} |")


instructions, counted = aggregates(sys.argv[1])
times, timed = aggregates(sys.argv[2])
print("| figure | median | spread (min-max) | floor (median) | ratio to floor: median of pairs (min-max) |")
print("|---|---|---|---|---|")
row(f"instructions, all threads, M ({counted} runs)", instructions, "M_instructions", "floor_M_instructions",
    "instructions_vs_floor")
row(f"instructions, main thread, M ({counted} runs)", instructions, "main_M_instructions",
    "floor_main_M_instructions", "main_vs_floor")
row(f"time to the painted window, ms ({timed} pairs)", times, "real_time", "floor_ms", "vs_floor", digits=0)
row("window mapped, ms", times, "map_ms", "floor_map_ms", digits=0)
row("minor page faults", times, "minor_faults", "floor_minor_faults", "faults_vs_floor", digits=0)
row("major page faults", times, "major_faults", "floor_major_faults", digits=0)
row("peak memory, MB", times, "peak_MB", "floor_peak_MB", "peak_vs_floor")
row("return open at map (1 yes, 0 no)", times, "return_open_at_map", digits=0)
PY
