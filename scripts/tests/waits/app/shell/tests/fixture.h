/* Waits up to 5000 ms and gives false when the time runs out. */
inline bool Caught() { return QTest::qWaitForWindowExposed(window, 5000); }
