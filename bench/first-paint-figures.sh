#!/usr/bin/env bash
# Measures the main program's start to its window painted with the couple's
# return, and on to its settled window (the last paint before a second of
# quiet), against the minimal Qt window's start to its first paint and to its
# settled window, with the start_bench of a build that is already made (it
# builds nothing), and prints the figures as the rows of a Markdown table:
# median, spread (smallest to largest repetition), the floor's median and the
# median of the paired ratios.
# The instructions (callgrind, a few repetitions) and the times, page faults
# and peak memory (many paired repetitions) are separate runs; the machine's
# load before and after each is printed beside them, as the times depend on
# it (the instructions, faults and bytes do not).
# Usage: bench/first-paint-figures.sh [build folder, default build/default]
#   [the program to measure, default the build's: another build's program,
#   with its module beside it, measured by this build's bench]
set -euo pipefail

source "$(dirname "$0")/start-bench-of.sh"
if [ -n "${2:-}" ]; then export START_BENCH_PROGRAM="$2"; fi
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
run BM_ProgramToSettledInstructions settled.json
run BM_ProgramToFirstPaint times.json

python3 - "$out/instructions.json" "$out/settled.json" "$out/times.json" <<'PY'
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
settled, settled_counted = aggregates(sys.argv[2])
times, timed = aggregates(sys.argv[3])
print("| figure | median | spread (min-max) | floor (median) | ratio to floor: median of pairs (min-max) |")
print("|---|---|---|---|---|")
row(f"instructions, all threads, M ({counted} runs)", instructions, "M_instructions", "floor_M_instructions",
    "instructions_vs_floor")
row(f"instructions, main thread, M ({counted} runs)", instructions, "main_M_instructions",
    "floor_main_M_instructions", "main_vs_floor")
row(f"instructions to the settled window, all threads, M ({settled_counted} runs)", settled, "M_instructions",
    "floor_M_instructions", "instructions_vs_floor")
row(f"instructions to the settled window, main thread, M ({settled_counted} runs)", settled,
    "main_M_instructions", "floor_main_M_instructions", "main_vs_floor")
row(f"time to the painted window, ms ({timed} pairs)", times, "real_time", "floor_ms", "vs_floor", digits=0)
row(f"time to the settled window, ms ({timed} pairs)", times, "settled_ms", "floor_settled_ms", "settled_vs_floor",
    digits=0)
row("paints after the first, to the settled window", times, "paints_after_first", "floor_paints_after_first",
    digits=0)
row("window area those paints covered, percent", times, "repainted_pct", digits=0)
row("window mapped, ms", times, "map_ms", "floor_map_ms", digits=0)
row("minor page faults", times, "minor_faults", "floor_minor_faults", "faults_vs_floor", digits=0)
row("minor page faults at the settled window", times, "settled_minor_faults", "floor_settled_minor_faults",
    digits=0)
row("major page faults", times, "major_faults", "floor_major_faults", digits=0)
row("peak memory, MB", times, "peak_MB", "floor_peak_MB", "peak_vs_floor")
row("proportional set size at the settled window, MB", times, "pss_MB", "floor_pss_MB", "pss_vs_floor")
row("private dirty memory at the settled window, MB", times, "private_dirty_MB", "floor_private_dirty_MB",
    "private_dirty_vs_floor")
row("return open at map (1 yes, 0 no)", times, "return_open_at_map", digits=0)
PY
