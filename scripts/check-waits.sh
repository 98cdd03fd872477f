#!/usr/bin/env bash
# Fails when a test waits on Qt's own clock: a call of QTest's qWaitFor,
# qWaitForWindowActive or qWaitForWindowExposed anywhere but in the one
# guarded wait, qtshared/testing/guardedwait.h, naming file and line. Qt's
# waits end after five seconds unless told otherwise, which a loaded machine
# overruns; the guarded wait is bounded by the fixtures' one guard. Fails
# too on a bare sleep (QTest::qWait, sleep_for, sleep_until, sleep, usleep,
# msleep, nanosleep) whose reason is not stated in a comment on its line or
# on the line just above it: a pause for a time is a retry's pause or what
# a test proves by waiting, never a wait for a condition that could be
# waited for. A mention in a comment is not a call.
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
  FNR == 1 { in_comment = 0; above_commented = 0 }
  {
    line = $0
    commented = in_comment
    # Block comments, then the rest of a line comment, are left out; a line
    # that held one states the reason of a sleep on it or just below it.
    if (in_comment) {
      if (!sub(/.*\*\//, "", line)) { above_commented = 1; next }
      in_comment = 0
    }
    before = line
    gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, "", line)
    if (sub(/\/\*.*/, "", line)) in_comment = 1
    sub(/\/\/.*/, "", line)
    if (line != before) commented = 1
  }
  line ~ /qWaitFor/ {
    printf "%s:%d: waits on Qt'"'"'s clock; wait with qttesting::WaitUntil or WaitForWindow* (qtshared/testing/guardedwait.h)\n", FILENAME, FNR
    bad = 1
  }
  line ~ /(^|[^A-Za-z0-9_])(qWait|sleep_for|sleep_until|sleep|usleep|msleep|nanosleep)[[:space:]]*\(/ &&
    !commented && !above_commented {
    printf "%s:%d: sleeps without a stated reason; wait for the condition (qtshared/testing/guardedwait.h) or say in a comment why the pause is for a time\n", FILENAME, FNR
    bad = 1
  }
  { above_commented = commented }
  END { exit bad }
' || exit 1
