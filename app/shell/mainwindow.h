// The main window of the program. It listens on the channel of its window
// class, so that a second start of the program (and the update program)
// can reach it, and takes the start message the main block posts it.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/channelserver.h"

// Message the main block posts the window once it exists.

class TFrmFiscora2003Main : public QMainWindow {
 public:
  // arguments: the command line without the program name.
  explicit TFrmFiscora2003Main(std::vector<std::string> arguments, QWidget* parent = nullptr);
  ~TFrmFiscora2003Main() override;

  // The answer to a frame of the channel: a file name from a second start
  // (copy-data 780330); 1 when taken, 0 when ignored.
  std::int64_t WMCopyData(const ipc::Frame& frame);

  // The last file name a second start handed over (switches excluded).
  const std::string& HandedOverFile() const { return handedOverFile_; }
  // The file the start message found on the command line; empty for none.
  const std::string& StartFile() const { return startFile_; }
  // The failure text of the module load, empty when the module loaded.
  const std::string& ModuleLoadError() const { return moduleLoadError_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void FormCreate();
  void StartMessage();
  void ShowFileName(const std::string& fileName);
  void ShowError(const QString& text);
  void ShowHiveDamageNotices();
  void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

  std::vector<std::string> arguments_;
  ipc::ChannelServer channel_;
  std::string handedOverFile_;
  std::string startFile_;
  std::string moduleLoadError_;
};
