/*
 * Sets up the update program's window and answers commands sent by other processes. Incoming
 * frames reach WMCopyData through the callback given to the channel, but only once FormCreate has
 * started listening.
 */
#include "updater/updateprogress.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>

#include "platform/cp1252.h"
#include "platform/identifiers.h"

TDlgUpdateProgress::TDlgUpdateProgress()
    : channel_([this](const ipc::Frame& frame) { return WMCopyData(frame); }) {
  FormCreate();
}

TDlgUpdateProgress::~TDlgUpdateProgress() = default;

void TDlgUpdateProgress::FormCreate() {
  setWindowTitle(QStringLiteral("Fiscora update"));
  resize(561, 433);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    trayIcon_ = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_BrowserReload), this);
    trayIcon_->setToolTip(QStringLiteral("Fiscora update"));
    trayIcon_->show();
  }
  std::string error;
  // A failure here is reported but does not stop the program; it runs on without being reachable.
  if (!channel_.Listen(ids::kUpdaterWindowClass, &error)) {
    std::fprintf(stderr, "QFUpdate: no channel for other processes: %s\n", error.c_str());
  }
}

std::int64_t TDlgUpdateProgress::WMCopyData(const ipc::Frame& frame) {
  if (QCoreApplication::closingDown()) return 0;
  if (frame.id != ids::kCopyDataUpdater || frame.bytes.empty()) return 0;
  // Any letter case matches, so "/EXIT" works too. Other non-empty texts are answered with 1 and
  // have no effect.
  if (platform::cp1252::SameText(frame.bytes, "/exit")) {
    // Ends once the answer has gone back.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }
  return 1;
}
