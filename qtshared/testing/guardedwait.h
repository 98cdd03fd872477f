// The one wait of the tests: the event loop turns until what the next step
// needs holds. Its bound is a guard that only ends a test that would hang,
// never reached however loaded the machine; never Qt's default of five
// seconds, which a loaded machine overruns. scripts/check-waits.sh refuses a
// Qt wait anywhere else.
#pragma once

#include <QTest>

namespace qttesting {

// How long a test waits for anything: the guard of every fixture.
inline constexpr int kWaitGuardMs = 60000;

// Turns the event loop until done holds; false when it still fails at the
// guard. A caller with a bound of its own gives it as the limit: a wait for
// what may rightly never come (a retry, a thing that must not happen), or
// for another program that has a lifetime of its own.
template <typename Condition>
bool WaitUntil(Condition done, int limitMs = kWaitGuardMs) {
  return QTest::qWaitFor(done, limitMs);
}

// Turns the event loop until the window (a QWidget or a QWindow) is the
// active window; false when it is not at the guard or the caller's limit.
template <typename Window>
bool WaitForWindowActive(Window* window, int limitMs = kWaitGuardMs) {
  return QTest::qWaitForWindowActive(window, limitMs);
}

// Turns the event loop until the window is shown on the screen; false when
// it is not at the guard or the caller's limit.
template <typename Window>
bool WaitForWindowExposed(Window* window, int limitMs = kWaitGuardMs) {
  return QTest::qWaitForWindowExposed(window, limitMs);
}

}  // namespace qttesting
