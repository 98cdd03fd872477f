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
# waited for. Fails too on a test's timer (QTimer::singleShot, or a slot on
# QTimer::timeout) whose handler finds or answers a modal window (the modal
# widget, an open dialog, a message box, accept or reject): a modal window
# is answered through the one driver, qtshared/testing/modaldriver.h, which
# fails the test when the window never comes rather than hanging in exec().
# A mention in a comment is not a call.
# Usage: check-waits.sh [tree]   (default: this source tree)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$scripts")}
cd "$root"

source "$scripts/sourcefolders.sh"
[ ${#folders[@]} -eq 0 ] && exit 0
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) \
  ! -path 'qtshared/testing/guardedwait.h' ! -path 'qtshared/testing/modaldriver.h' -print0 | sort -z |
xargs -0 -r awk '
  # A timer handler of a test, from its line to the brace that closes it,
  # checked once it is whole.
  function timer_ends(   opened, closed) {
    timer_text = timer_text " " line
    opened = gsub(/\{/, "{", line)
    closed = gsub(/\}/, "}", line)
    timer_depth += opened - closed
    if (opened > 0) timer_braced = 1
    if (timer_braced ? timer_depth > 0 : line !~ /;/) return
    if (timer_text ~ /activeModalWidget|OpenDialog[[:space:]]*\(|QMessageBox|QDialog|Dlg[A-Z]|(accept|reject)[[:space:]]*\(/) {
      printf "%s:%d: answers a modal window from its own timer; answer it through qttesting::TModalDriver (qtshared/testing/modaldriver.h)\n", FILENAME, timer_line
      bad = 1
    }
    in_timer = 0
  }
  FNR == 1 { in_comment = 0; above_commented = 0; in_timer = 0 }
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
  in_timer { timer_ends() }
  !in_timer && FILENAME ~ /(^|\/)(tests|testing)\// && line ~ /QTimer::singleShot|&QTimer::timeout/ {
    in_timer = 1; timer_line = FNR; timer_text = ""; timer_depth = 0; timer_braced = 0
    timer_ends()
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
