#!/usr/bin/env bash
# The format check fails on a badly laid out fixture, naming the file and
# the first line to change, and passes on a well laid out one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../check-format.sh"
if ! output=$("$check" "$here/format/good"); then
  printf 'the well laid out fixture was refused:\n%s\n' "$output"; exit 1
fi
output=$("$check" "$here/format/bad")
status=$?
expected="crowded.cpp:5: not laid out as .clang-format says"
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  printf 'expected status 1 and:\n%s\ngot status %s and:\n%s\n' "$expected" "$status" "$output"; exit 1
fi
echo "format check fails on its fixture as it should"
