#!/usr/bin/env bash
# The check that every header compiles on its own (the target headers_alone)
# fails on its fixture and names the one header that leans on what its
# includer included first, and nothing else: not a header that includes what
# it uses, not a testing/ header that compiles with the settings of the test
# program it serves. The fixture's own library and program build, the
# includer covering for the header, as a batch would.
# Usage: check-headers-alone-test.sh <C++ compiler>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
compiler=${1:-c++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cmake -S "$here/headersalone" -B "$work" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
  -DFISCORA_TREE="$here/../.." >"$work/configure.log" 2>&1; then
  echo "the fixture does not configure:"; cat "$work/configure.log"; exit 1
fi
if ! cmake --build "$work" --target fixture_tests >"$work/build.log" 2>&1; then
  echo "the fixture's program does not build:"; cat "$work/build.log"; exit 1
fi
output=$(cmake --build "$work" --target headers_alone -- -k 0 2>&1)
status=$?
failed=$(grep '^FAILED:' <<<"$output" | grep -o 'headers_alone/[^ ]*\.h\.cpp\.o' |
  sed 's|^headers_alone/||; s|\.cpp\.o$||' | sort)
if [ "$status" -eq 0 ]; then
  echo "expected headers_alone to fail"; exit 1
fi
if [ "$failed" != "lib/leans.h" ]; then
  printf 'expected only lib/leans.h to fail alone, got:\n%s\n%s\n' "$failed" "$output"; exit 1
fi
echo "the header check fails on its fixture as it should"
