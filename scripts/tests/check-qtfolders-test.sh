#!/usr/bin/env bash
# The Qt-folder check fails on its fixture and names every file and line
# outside the Qt folders that includes a Qt header (a model, the framework,
# a folder below a named one, the update program's patch files), and
# nothing else: not a qt/ folder or what is below it, not qtshared, not a
# named folder, not a test, not a project header whose name begins with Q,
# not a commented-out include.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-qtfolders.sh" "$here/qtfolders")
status=$?
expected='app/audit/auditfilter.cpp:3: includes <QString> outside the Qt folders
app/viewer/frames/fieldtext.cpp:2: includes <QFont> outside the Qt folders
framework/xml/xmlnode.cpp:1: includes <QtCore/QString> outside the Qt folders
updater/patch/patchfile.cpp:2: includes <QByteArray> outside the Qt folders'
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$(sort <<<"$expected")" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "Qt-folder check fails on its fixture as it should"
