TEST(Window, Shows) {
  window.show();
  /*
   * QTest::qWaitForWindowExposed(&window) would wait five seconds.
   */
  ASSERT_TRUE(qttesting::WaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}
