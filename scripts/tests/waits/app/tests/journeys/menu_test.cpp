// Waits with QTest::qWaitFor in a comment are not calls.
TEST_F(Journey, OpensTheMenu) {
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  /* QTest::qWaitFor(done) in a block comment */ ASSERT_TRUE(qttesting::WaitUntil([menu] { return menu->isVisible(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 60000));
}
