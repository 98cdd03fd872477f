#!/usr/bin/env bash
# Fails when a file outside the Qt folders includes a Qt header (<Q...>),
# naming file, line and header. The rules of each part (the engine, the
# models, the window states) stay free of Qt and are tested headless; the
# widgets live in the Qt folders:
# - every folder named qt/ and what is below it (app/audit/qt,
#   updater/window/qt), and qtshared/, the Qt services both programs use;
# - these folders whose own files are Qt throughout (their sub-folders are
#   not, unless named here too):
#     platform/ipc          the channel between the programs (QtCore)
#     app/host              the interfaces features register with the window
#     app/viewer/browser, app/viewer/chart, app/viewer/flyover,
#     app/viewer/framepaint, app/viewer/printer, app/viewer/shot,
#     app/viewer/shot/tool, app/viewer/view
#                           the page viewer's widgets, painting and printing
#                           (the page object model below them is Qt-free)
#     app/print/attach      the audit, memo and tape printouts
#     app/program           the main program's start and its composition
#     updater               the update program's start
#     updater/check         the update check over the network
#     tools/retcalc         the calculator, which files on Qt's network
#     bench                 the benchmarks
# Tests, their testing helpers and fuzz targets (files in tests/, testing/ or
# fuzz/, and *_test.cpp; the journeys of app/tests/journeys among them) may
# drive widgets and are not checked.
# Usage: check-qtfolders.sh [tree]   (default: this source tree)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$scripts")}
cd "$root"

qt_folders=(platform/ipc app/host app/viewer/browser app/viewer/chart app/viewer/flyover
  app/viewer/framepaint app/viewer/printer app/viewer/shot app/viewer/shot/tool app/viewer/view app/print/attach
  app/program updater updater/check tools/retcalc bench)

source "$scripts/sourcefolders.sh"
[ ${#folders[@]} -eq 0 ] && exit 0
{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "${folders[@]}" || true; } | sort |
awk -v named="${qt_folders[*]}" '
  BEGIN { n = split(named, list, " "); for (i = 1; i <= n; ++i) qt[list[i]] = 1 }
  function is_test(file) {
    return file ~ /(^|\/)(tests|testing|fuzz)\// || file ~ /_test\.cpp$/
  }
  function in_qt_folder(file,    folder) {
    if (file ~ /(^|\/)qt\// || file ~ /^qtshared\//) return 1
    folder = file
    sub(/\/[^\/]*$/, "", folder)
    return folder in qt
  }
  {
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
    if (is_test(file) || in_qt_folder(file)) next
    match(text, /<[^>]*>/)
    printf "%s:%s: includes %s outside the Qt folders\n", file, line, substr(text, RSTART, RLENGTH)
    bad = 1
  }
  END { exit bad }
'
