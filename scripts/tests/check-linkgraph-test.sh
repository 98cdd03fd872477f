#!/usr/bin/env bash
# The link-graph check fails on its fixture, a small CMake tree configured
# here, and names every feature library that links another feature's: one
# linking it privately, a library beside the programs that another feature's
# folder links into, and one reaching it through a library of app/host. It
# names nothing else: not a library linking its own feature's, not a test
# program or the program linking several features, not app/host's own links.
# Usage: check-linkgraph-test.sh [cmake]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmake=${1:-cmake}
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
if ! "$cmake" -S "$here/linkgraph" -B "$build" >"$build/configure.log" 2>&1; then
  echo "the fixture does not configure:"; cat "$build/configure.log"; exit 1
fi
output=$("$here/../check-linkgraph.sh" "$build/linkgraph.txt")
status=$?
note="a feature library may not link another feature's (what both use goes below them, in app/host or app/lib)"
expected="print_attach (app/print) links audit (app/audit): $note
network (app/filing) links help_feedback (app/help): $note
finish_qt (app/finish) links import_engine (app/import) through host_import: $note"
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$(sort <<<"$expected")" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "link-graph check fails on its fixture as it should"
