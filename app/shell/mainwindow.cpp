#include "app/shell/mainwindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "base/cmdline.h"
#include "base/programfiles.h"
#include "app/shell/moduleloader.h"
#include "app/lib/qt/postedmessage.h"
#include "framework/module/windowmessages.h"
#include "platform/hivedamage.h"
#include "platform/identifiers.h"

namespace {

// With FISCORA_TRACE_COPYDATA set, file names handed over by a second start
// are also written to standard output (used to watch the hand-over).
void TraceHandOver(const std::string& text) {
  if (!std::getenv("FISCORA_TRACE_COPYDATA")) return;
  std::printf("copydata %u: %s\n", static_cast<unsigned>(ids::kCopyDataOpenFile), text.c_str());
  std::fflush(stdout);
}

}  // namespace

TFrmFiscora2003Main::TFrmFiscora2003Main(std::vector<std::string> arguments, QWidget* parent)
    : QMainWindow(parent),
      arguments_(std::move(arguments)),
      channel_([this](const ipc::Frame& frame) { return WMCopyData(frame); }) {
  FormCreate();
}

TFrmFiscora2003Main::~TFrmFiscora2003Main() = default;

void TFrmFiscora2003Main::FormCreate() {
  setWindowTitle(QStringLiteral("Fiscora 2003"));
  resize(800, 600);
  statusBar();

  const std::string programFolder = std::filesystem::path(ProgramFileName()).parent_path().string();
  if (!shell::LoadCalculationModule(programFolder, FindCmdLineSwitch(arguments_, "Register"), moduleLoadError_)) {
    ShowError(QString::fromLocal8Bit(moduleLoadError_.c_str()));
  }

  std::string error;
  if (!channel_.Listen(ids::kMainWindowClass, &error)) {
    // The window still works; only a second start cannot reach it.
    std::fprintf(stderr, "Fiscora2003: no channel for other instances: %s\n", error.c_str());
  }
}

bool TFrmFiscora2003Main::event(QEvent* event) {
  if (event->type() != TPostedMessage::EventType()) return QMainWindow::event(event);
  try {
    if (static_cast<TPostedMessage*>(event)->Message() == msg::kStart) StartMessage();
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
  }
  return true;
}

// The start message: the place where the file named on the command line
// is opened once returns can be opened; for now it is found and shown.
void TFrmFiscora2003Main::StartMessage() {
  ShowHiveDamageNotices();
  const std::string file = FirstFileArgument(arguments_);
  if (file.empty()) return;
  startFile_ = LongPathName(file);
  if (!startFile_.empty()) ShowFileName(startFile_);
}

std::int64_t TFrmFiscora2003Main::WMCopyData(const ipc::Frame& frame) {
  try {
    if (QCoreApplication::closingDown() || frame.id != ids::kCopyDataOpenFile) return 0;
    if (isMinimized()) {
      showNormal();
    } else {
      raise();
      activateWindow();
    }
    if (frame.bytes.empty()) return 0;
    if (!IsSwitchArgument(frame.bytes)) {
      handedOverFile_ = frame.bytes;
      TraceHandOver(frame.bytes);
      ShowFileName(frame.bytes);
    }
    return 1;
  } catch (const std::exception& e) {
    ShowError(QString::fromLocal8Bit(e.what()));
    return 0;
  }
}

void TFrmFiscora2003Main::ShowFileName(const std::string& fileName) {
  statusBar()->showMessage(QString::fromLocal8Bit(fileName.c_str()));
}

// Settings hives repaired so far (the module's registration may have
// written one): the user hears once where the damaged file was kept.
void TFrmFiscora2003Main::ShowHiveDamageNotices() {
  for (const platform::HiveDamageNotice& notice : platform::TakeHiveDamageNotices()) {
    ShowMessageBox(QMessageBox::Warning, QString::fromLocal8Bit(notice.Message().c_str()));
  }
}

// Shown without blocking: the window goes on with its start and keeps
// answering other instances while the box is up.
void TFrmFiscora2003Main::ShowError(const QString& text) { ShowMessageBox(QMessageBox::Critical, text); }

void TFrmFiscora2003Main::ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  auto* box = new QMessageBox(icon, QStringLiteral("Fiscora 2003"), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}
