#!/usr/bin/env bash
# The wait check fails on its fixture and names every file and line that
# waits on Qt's clock (qWaitFor with or without a time, the window waits, in
# a test or a fixture's header) and every bare sleep (QTest::qWait,
# sleep_for, sleep, without a reason in a comment on its line or just above
# it) and every test's timer that answers a modal window itself (a
# single shot or a poller on QTimer::timeout), and nothing else: not the
# guarded wait itself, not its callers, not a sleep whose reason is stated,
# not a mention in a line or block comment, not the modal driver, not a
# timer of a test that opens a pop-up menu, not the program's own timers.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-waits.sh" "$here/waits")
status=$?
note="waits on Qt's clock; wait with qttesting::WaitUntil or WaitForWindow* (qtshared/testing/guardedwait.h)"
timer="answers a modal window from its own timer; answer it through qttesting::TModalDriver (qtshared/testing/modaldriver.h)"
sleep="sleeps without a stated reason; wait for the condition (qtshared/testing/guardedwait.h) or say in a comment why the pause is for a time"
expected="app/tests/journeys/menu_test.cpp:3: $note
app/tests/journeys/menu_test.cpp:5: $note
app/shell/tests/fixture.h:1: $note
app/shell/tests/window_test.cpp:7: $note
app/shell/tests/sleep_test.cpp:3: $sleep
app/shell/tests/sleep_test.cpp:4: $sleep
app/shell/tests/sleep_test.cpp:8: $sleep
app/shell/tests/dialog_test.cpp:2: $timer
app/shell/tests/dialog_test.cpp:8: $timer
app/shell/tests/dialog_test.cpp:12: $timer"
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$(sort <<<"$expected")" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "wait check fails on its fixture as it should"
