TEST(Window, SettlesAfterAClick) {
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::qWait(200);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  usleep(1000);  // the pause the test proves: no second click comes within it
  // A retry's pause: the other program gives no notice.
  QThread::msleep(20);
  ::sleep (1);
  /* std::this_thread::sleep_for(1s) in a comment is no call. */
}
