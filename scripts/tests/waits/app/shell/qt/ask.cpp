// The window's own code may close its dialog from a timer: only tests
// answer dialogs through the driver.
void TAsk::Start() {
  QTimer::singleShot(0, this, [this] { dialog_->reject(); });
}
