#!/usr/bin/env bash
# Fails when a test waits on Qt's own clock: a call of QTest's qWaitFor,
# qWaitForWindowActive or qWaitForWindowExposed anywhere but in the one
# guarded wait, qtshared/testing/guardedwait.h, naming file and line. Qt's
# waits end after five seconds unless told otherwise, which a loaded machine
# overruns; the guarded wait is bounded by the fixtures' one guard. A
# mention in a comment is not a call.
# Usage: check-waits.sh [tree]   (default: this source tree)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$scripts")}
cd "$root"

source "$scripts/sourcefolders.sh"
[ ${#folders[@]} -eq 0 ] && exit 0
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) \
  ! -path 'qtshared/testing/guardedwait.h' -print0 | sort -z |
xargs -0 -r awk '
  FNR == 1 { in_comment = 0 }
  {
    line = $0
    # Block comments, then the rest of a line comment, are left out.
    if (in_comment) { if (!sub(/.*\*\//, "", line)) next; in_comment = 0 }
    gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, "", line)
    if (sub(/\/\*.*/, "", line)) in_comment = 1
    sub(/\/\/.*/, "", line)
  }
  line ~ /qWaitFor/ {
    printf "%s:%d: waits on Qt'"'"'s clock; wait with qttesting::WaitUntil or WaitForWindow* (qtshared/testing/guardedwait.h)\n", FILENAME, FNR
    bad = 1
  }
  END { exit bad }
' || exit 1
