// Closes a window while zero-delay timers answer what it opens; they fire only once an event loop
// runs.
TEST(Window, AnswersTheQuestion) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    box->button(QMessageBox::No)->click();
  });
  // The answers must be queued before this call: a modal dialog's own loop would hold it until
  // something closed the dialog.
  window.close();
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (window.OpenDialog() != nullptr) window.OpenDialog()->reject();
  });
  QTimer::singleShot(0, &window, &TWindow::Refresh);
  QTimer::singleShot(0, [&] { window.OpenDialog()->reject(); });
  // QTimer::singleShot(0, [] { box->accept(); }) in a comment is no call.
  QTimer::singleShot(0, list, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  qttesting::TModalDriver dialogs;
  dialogs.Then<QMessageBox>([](QMessageBox& box) { box.accept(); });
}
