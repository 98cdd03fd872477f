#!/usr/bin/env bash
# The start-time libraries check fails on its fixture, a program linked with
# Qt's printing support, and names that library.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixture=${1:?usage: check-loadtime-libraries-test.sh FIXTURE_PROGRAM}
output=$("$here/../check-loadtime-libraries.sh" "$fixture")
status=$?
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status: $output"; exit 1
fi
if ! grep -q "libQt6PrintSupport.so.6 is loaded at start" <<<"$output" || [ "$(wc -l <<<"$output")" -ne 1 ]; then
  printf 'expected the printing support library alone, got:\n%s\n' "$output"; exit 1
fi
echo "start-time libraries check fails on its fixture as it should"
