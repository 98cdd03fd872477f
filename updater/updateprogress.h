// The update program's one window. It stays hidden until there is
// something to show, sits in the notification area where the platform has
// one, and takes commands from other processes on its window class.
#pragma once

#include <QDialog>
#include <cstdint>

#include "platform/ipc/channelserver.h"

class QSystemTrayIcon;

class TDlgUpdateProgress : public QDialog {
 public:
  TDlgUpdateProgress();
  ~TDlgUpdateProgress() override;

  // False when other processes cannot reach the window.
  bool IsListening() const { return channel_.IsListening(); }

  // A command text from another process (copy-data 721231): "/exit" ends
  // the program. Texts compare in any letter case; the answer is 1 for a
  // command text, 0 for anything else.
  std::int64_t WMCopyData(const ipc::Frame& frame);

 private:
  void FormCreate();

  ipc::ChannelServer channel_;
  QSystemTrayIcon* trayIcon_ = nullptr;
};
