#!/usr/bin/env bash
# The constant check fails on its fixture and names every name defined with
# the same literal in two files (hexadecimal and decimal alike, in a
# static_cast, a character, a brace initialiser, a string in a char array or
# pointer) and every string named in two folders (its pieces joined over
# lines), and nothing else: not the same name with another value, not a name
# without a literal, not two names of one string in one folder, not a text
# that says it is a fact of its own, not a test's or a fuzz target's own
# number or text.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-constants.sh" "$here/constants")
status=$?
expected="\"LaunchHistory\" is named in 2 folders: kLaunchSection in app/entry/colors.h, kHistorySection in tools/modc/expressioncheck.cpp
clScrollBar = 2147483648 is defined in 2 files: app/entry/colors.h, app/keys/scrollbar.cpp
kCountValue = \"Count\" is defined in 2 files: app/keys/scrollbar.cpp, framework/moduledef/fieldinformation.h
kEscape = '\\\\' is defined in 2 files: app/entry/colors.h, app/keys/scrollbar.cpp
kLastFormNumber = 65535 is defined in 2 files: framework/moduledef/fieldinformation.h, tools/modc/expressioncheck.cpp
kPostCodeLength = 8 is defined in 2 files: module/audit/foreign.cpp, module/audit/personal.cpp
kWarning = 0 is defined in 3 files: app/print/commands.h, framework/moduledef/fieldinformation.h, tools/modc/expressioncheck.cpp"
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "constant check fails on its fixture as it should"
