/* Polls a condition through Qt, returning false if it stays unmet. */
template <typename Condition>
bool WaitUntil(Condition done, int limitMs = kWaitGuardMs) {
  /* A limit above the guard is cut to it. */
  return QTest::qWaitFor(done, std::min(limitMs, kWaitGuardMs));
}
