#!/usr/bin/env bash
# The text conversion check fails on its fixture and names every call of
# Qt's own conversions in the main program's files, and nothing in the
# conversion's own files, the tests, the journeys or comments.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-screentext.sh" "$here/screentext")
status=$?
note='converts outside app/lib/text/qt/screentext (ScreenText for return texts, Utf8Text for the system'"'"'s)'
expected="app/help/qt/tipdialog.cpp:1: \"fromUtf8\" $note
app/help/qt/tipdialog.cpp:2: \"toLatin1\" $note
app/help/qt/tipdialog.cpp:3: \"toLocal8Bit\" $note
app/lib/recent/qt/mrulist.cpp:1: \"toStdString\" $note
app/print/run/qt/dlgprintstatus.cpp:3: \"fromStdString\" $note
app/shell/qt/formtabhost.cpp:1: \"fromStdString\" $note
app/shell/qt/formtabhost.cpp:2: \"fromLatin1\" $note"
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "text conversion check fails on its fixture as it should"
