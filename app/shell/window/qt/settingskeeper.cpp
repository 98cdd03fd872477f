#include "app/shell/window/qt/settingskeeper.h"

#include <QEvent>
#include <QWidget>

TSettingsKeeper::TSettingsKeeper(QWidget& window, std::function<std::string()> signature, std::function<void()> write)
    : QObject(&window), signature_(std::move(signature)), write_(std::move(write)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kWriteDelayMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { WriteNow(); });
  window.installEventFilter(this);
  written_ = signature_();
}

void TSettingsKeeper::Check() {
  if (signature_() != written_) timer_.start();
}

void TSettingsKeeper::Written() {
  timer_.stop();
  written_ = signature_();
}

// The signature is taken before the write: a change made while it runs is
// seen by the next check.
void TSettingsKeeper::WriteNow() {
  written_ = signature_();
  write_();
}

// The window system moves, sizes, maximises and minimises the window
// without any activity of the program's own.
bool TSettingsKeeper::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide: Check(); break;
    default: break;
  }
  return false;
}
