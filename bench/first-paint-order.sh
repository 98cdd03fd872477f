#!/usr/bin/env bash
# Writes cmake/first-paint-order.txt: the functions of the main program and of
# the return module that run from the program's start to its window painted
# with the couple's return, as start_bench's instruction counts run them
# (three starts under callgrind, the first without saved settings). The link
# of both binaries places these functions first and side by side
# (cmake/FiscoraFirstPaintOrder.cmake), so the start maps a few dense pages of
# code instead of touching pages spread over the whole of each binary.
# Functions renamed or added since the list was written are placed as the
# linker would place them anyway: run this again when the start's code moves.
# Usage: bench/first-paint-order.sh [build folder, default build/default]
set -euo pipefail

source "$(dirname "$0")/start-bench-of.sh"
order="$(dirname "$0")/../cmake/first-paint-order.txt"
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT

START_BENCH_PROFILES="$profiles" "$bench" --benchmark_filter='^BM_ProgramToFirstPaintInstructions/' \
  --benchmark_report_aggregates_only=true >&2

python3 - "$order" "$profiles" <<'PY'
import os
import re
import sys

order_path, folder = sys.argv[1], sys.argv[2]
OWN = ("Fiscora2003", "libRet2003.so")
# Callgrind names an object or function once by number and name ("ob=(3)
# /path", "fn=(12) name") and by number alone after; "cfn=" names a callee.
NAMED = re.compile(r"^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$")

functions = set()
for name in os.listdir(folder):
    objects, names, current = {}, {}, None
    with open(os.path.join(folder, name), errors="replace") as profile:
        for line in profile:
            match = NAMED.match(line.rstrip("\n"))
            if not match:
                continue
            kind, number, text = match.groups()
            table = objects if kind in ("ob", "cob") else names
            if text:
                table[number] = text
            if kind == "ob":
                current = os.path.basename(objects[number])
            elif kind == "fn" and current in OWN:
                functions.add(names[number])

# Only symbols: callgrind names code without one by its address, and the
# start before main by a phrase of its own.
symbols = sorted(f for f in functions if not f.startswith("0x") and " " not in f and "(" not in f)
if not symbols:
    sys.exit("no function of the program or the module was found in the profiles")
with open(order_path, "w") as out:
    out.write("# The functions that run from the main program's start to its window painted\n")
    out.write("# with a return, placed first and side by side by the link of the program and\n")
    out.write("# of the return module. Written by bench/first-paint-order.sh.\n")
    for symbol in symbols:
        out.write(symbol + "\n")
print(f"{len(symbols)} functions written to {order_path}", file=sys.stderr)
PY
