#!/usr/bin/env bash
# The constant check fails on its fixture and names every name defined with
# the same literal in two files (hexadecimal and decimal alike, in a
# static_cast, a character, a brace initialiser, a string in a char array or
# pointer), every string named twice in two files, even of one folder (its
# pieces joined over lines), and every distinctive number named twice in two
# files (a locale written in hexadecimal and decimal, a flag bit), and nothing
# else: not the same name with another value, not a name without a literal,
# not a short string without a letter, not a round number (2000, 65535) nor
# two names of a number in one file, not a value that says it is a fact of its
# own, not a test's or a fuzz target's own number or text.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-constants.sh" "$here/constants")
status=$?
expected="\"LaunchHistory\" is named in 2 files: kLaunchSection in app/entry/colors.h, kHistorySection in tools/modc/expressioncheck.cpp
\"[Partnership Interest Paid Net]\" is named in 2 files: kPInterestNetTitle in module/prevyear/partnershipincome.h, kInterestPaidNetLine in module/prevyear/taxfileheader.cpp
2147483648 is named in 4 files: clScrollBar in app/entry/colors.h, clScrollBar in app/keys/scrollbar.cpp, kHighBit in base/language.h, kSystemBit in tools/modc/expressioncheck.cpp
3084 is named in 2 files: kLocaleFrenchCanada in base/language.h, kFrenchLanguageId in tools/modc/expressioncheck.cpp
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
