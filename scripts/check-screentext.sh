#!/usr/bin/env bash
# Fails when a file of the main program converts between its byte texts and
# Qt's QString by Qt's own calls, naming file, line and call. A return's
# text (Windows-1252) reaches Qt only through ScreenText and Cp1252Text, a
# text the system names (a file, a printer, an address; UTF-8) through
# Utf8Text and Utf8Bytes, all in app/lib/text/qt/screentext.h; Qt's own
# calls read every byte text as UTF-8 or Latin-1, so "Zoë" or "£" of a
# return comes out wrong.
#
# Checked: every source file under app/, but the conversion's own files
# (app/lib/text/qt/screentext.*) and the tests (files in a tests/ or testing/
# folder, *_test.cpp, the journeys of app/tests/journeys among them), which compare texts
# as they like. Lines that are comments only are not checked.
# Usage: check-screentext.sh [tree]   (default: this source tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
[ -d app ] || exit 0

calls='fromStdString|toStdString|fromLatin1|toLatin1|fromUtf8|toUtf8|fromLocal8Bit|toLocal8Bit'
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' "\\b($calls)\\b" app |
awk -v calls="$calls" '
  BEGIN { bad = 0 }
  {
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
    if (file ~ /^app\/lib\/text\/qt\/screentext\.[^\/]*$/) next
    if (file ~ /(^|\/)(tests|testing)\// || file ~ /_test\.cpp$/) next
    if (text ~ /^[[:space:]]*(\/\/|\/\*|\*)/) next
    match(text, "(" calls ")")
    printf "%s:%s: \"%s\" converts outside app/lib/text/qt/screentext (ScreenText for return texts, Utf8Text for the system'"'"'s)\n", file, line, substr(text, RSTART, RLENGTH)
    bad = 1
  }
  END { exit bad }
'
