// The one driver polls for the modal window and answers it.
void Poll() {
  QTimer::singleShot(kPollMs, &guard_, [this] { Poll(); });
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr) static_cast<QDialog*>(modal)->reject();
}
