// The update window's check: its folders, its log, and the check thread
// from its start to its end.
#include <malloc.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "base/cmdline.h"
#include "base/regini.h"
#include "platform/cp1252.h"
#include "updater/check/hostchecks.h"
#include "updater/install/patchlog.h"
#include "updater/patch/newerfiles.h"
#include "updater/window/qt/updateprogress.h"

#include <malloc.h>
#include "updater/window/qt/updaterecords.h"

namespace {

constexpr char kFolderMessage[] =
    "The directory %1 cannot be created. This directory is needed to save temporary files during the download "
    "process. The update process will now quit without completing.\r\n\r\nIf you do not have administrator "
    "privileges on this machine, please ask an administrator to run Fiscora Freshline.";

}  // namespace

// With the install switch, the last argument that is not a switch names the folder, because the
// list is searched from its end. If every argument is a switch, the search finds nothing and the
// folder is derived from the registry key and the program's own folder, as it is without the
// switch.
std::string TDlgUpdateProgress::ProgramFolder() const {
  if (FindCmdLineSwitch(options_.Arguments, update::kSwitchInstall)) {
    for (auto it = options_.Arguments.rbegin(); it != options_.Arguments.rend(); ++it)
      if (!IsSwitchArgument(*it)) return update::WithTrailingSlash(*it);
  }
  const std::string own =
      options_.OwnFolder.empty() ? QCoreApplication::applicationDirPath().toStdString() : options_.OwnFolder;
  return update::DeriveProgramFolder(update::ProgramRegistryKey(), own);
}

// "Backup" and "Patch" are appended with no separator, so both rely on ProgramFolder returning a
// trailing slash: "/srv/app/" gives "/srv/app/Backup".
void TDlgUpdateProgress::SetPatcherFolders() {
  const std::string folder = ProgramFolder();
  patcher_.SetProgramDir(folder);
  patcher_.BackupDir = folder + "Backup";
  patcher_.SetPatchDir(folder + "Patch");
  patcher_.RegistryKey = update::ProgramRegistryKey();
  patcher_.ProductName = settings_.ProductName;
  patcher_.ProductPassword = settings_.ProductPassword;
}

bool TDlgUpdateProgress::EnsureFolder(const std::string& folder) {
  std::error_code error;
  // The result is not looked at: the directory test on the next line decides. A folder that
  // already exists therefore passes, and a plain file of that name fails. The error argument keeps
  // both calls from throwing.
  std::filesystem::create_directories(folder, error);
  if (std::filesystem::is_directory(folder, error)) return true;
  // A user who may not change the program folder is told the one thing
  // that helps, as a check that finds downloads is.
  if (!update::HasAdminRights({update::WithoutTrailingSlash(patcher_.ProgramDir())})) {
    SetStatus(update::kStateNeedsAdministrator);
    return false;
  }
  ShowStatusWindow();
  ShowMessage(QMessageBox::Information, QString::fromLatin1(kFolderMessage).arg(QString::fromStdString(folder)),
              QMessageBox::Ok);
  SetStatus(update::kStateCannotComplete);
  hide();
  return false;
}

int TDlgUpdateProgress::ShowMessage(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
  // The box lives on the stack and exec runs its own event loop, so other events of the window can
  // arrive while it is open. openDialog_ points to it only for that time and must be cleared
  // before the box goes out of scope.
  QMessageBox box(icon, windowTitle(), text, buttons, this);
  openDialog_ = &box;
  const int answer = box.exec();
  openDialog_ = nullptr;
  return answer;
}

void TDlgUpdateProgress::Log(const std::string& text) {
  patch::PatchLogSink(update::WithoutTrailingSlash(ProgramFolder()))(text);
}

// The registry mark holds a product name rather than a yes or no. A mark for another product, or
// none at all, gives kNothingToDo before the patch folder is looked at.
int TDlgUpdateProgress::IsUpdateReady() {
  const std::string mark =
      TRegIniFile(update::ProgramRegistryKey()).ReadString(patch::kUpdateSection, patch::kUpdateReadyValue, "");
  if (!platform::cp1252::SameText(mark, settings_.ProductName)) return patch::kNothingToDo;
  patcher_.ClearPatches();
  return patcher_.CheckPatches(false);
}

// ---- The check

void TDlgUpdateProgress::CheckNow(bool background) {
  // Must come first: the log lines below and StartThread read the folders back from patcher_.
  SetPatcherFolders();
  Log("Program directory=" + patcher_.ProgramDir());
  Log("Backup directory=" + patcher_.BackupDir);
  Log("Patch directory=" + patcher_.PatchDir());
  Log(update::ProductLogText(settings_));
  Log(std::string("Software registry key=") + update::ProgramRegistryKey());
  if (settings_.UseProxy) Log("Proxy=" + settings_.ProxyHost + " Port:" + std::to_string(settings_.ProxyPort));
  // ThreadDone reads this flag when the check ends. Left set by an earlier cancel, it would make
  // the new check finish as aborted.
  cancelled_ = false;
  StartThread(background);
}

// Fills a separate Patcher for the thread from the window's own, so SetPatcherFolders must have
// run before.
void TDlgUpdateProgress::StartThread(bool background) {
  ResetStatus();
  // One check at a time: the pointer stays set until ThreadDone clears it, so a second request
  // only resets the status.
  if (checkThread_ != nullptr) return;
  if (!EnsureFolder(patcher_.PatchDir())) return;
  auto* thread = new TCheckUpdateThread(options_.UpdateKey);
  thread->Patcher.SetProgramDir(patcher_.ProgramDir());
  thread->Patcher.SetPatchDir(patcher_.PatchDir());
  thread->Patcher.BackupDir = patcher_.BackupDir;
  thread->Patcher.ProductName = settings_.ProductName;
  thread->Patcher.ProductPassword = settings_.ProductPassword;
  thread->Patcher.RegistryKey = update::ProgramRegistryKey();
  thread->Patcher.OnLog = patch::PatchLogSink(update::WithoutTrailingSlash(patcher_.ProgramDir()));
  thread->Settings = settings_;
  thread->Background = background;
  thread->WindowState = &sharedState_;
  thread->Receiver = this;
  thread->OnReport = [this](const update::CheckReport& report) { OnCheckReport(report); };
  thread->HasLocalAddress = options_.HasLocalAddress;
  // The finished signal is emitted from the ending thread. The queued connection moves ThreadDone
  // to the window's thread, where widgets may be touched. It is made before start, so that even a
  // very short check cannot end unnoticed.
  connect(
      thread, &QThread::finished, this, [this] { ThreadDone(); }, Qt::QueuedConnection);
  checkThread_ = thread;
  model_.checkRunning = true;
  thread->start();
  SetButtons(update::kButtonsCheckRunning);
  SetCancelEnabled(true);
}

void TDlgUpdateProgress::OnCheckReport(const update::CheckReport& report) {
  // Hidden in the tray, the window has no bars: the state and its text are
  // what the report leaves.
  if (widgetsBuilt_ && report.TransferExpected > 0)
    pbTransfer_->setValue(static_cast<int>(report.TransferCount * update::kProgressMaximum / report.TransferExpected));
  // Multiplies before dividing: Current 1 of Total 4 gives a quarter of kProgressMaximum, while 1
  // / 4 in whole numbers would give 0. The test for Total also keeps a report without a total from
  // dividing by zero.
  if (widgetsBuilt_ && report.Total > 0)
    pbDownloads_->setValue(report.Current * update::kProgressMaximum / report.Total);
  SetStatus(report.State, report.Text, nullptr, report.Total, report.Current);
}

void TDlgUpdateProgress::ThreadDone() {
  if (checkThread_ == nullptr) return;
  // The signal comes shortly before the thread has really stopped, and destroying a QThread that
  // still runs aborts the program. Waiting here makes the deletion below possible.
  checkThread_->wait();
  // What the check used (its connection, the service's answers, the
  // downloads' buffers) goes back to the system with the thread: the program
  // sits idle in the tray for days between checks.
  connect(checkThread_, &QObject::destroyed, this, [] { malloc_trim(0); });
  checkThread_->deleteLater();
  // The object itself is deleted later by the event loop, but clearing the pointer now lets
  // StartThread accept a new check.
  checkThread_ = nullptr;
  model_.CheckEnded();
  LayOutButtons();
  SetCancelEnabled(false);
  // Tested before the state is read: a cancelled check that still found an update neither records
  // its date nor starts the install.
  if (cancelled_) {
    SetStatus(update::kStateUserAborted);
    SetButtons(update::kButtonsCheckClose);
    hide();
    return;
  }
  // Only these two results count as a check made. After any other, the recorded date stays as it
  // was, and tmrUpdateTimer goes on deciding from the older one.
  const std::uint8_t state = model_.State();
  if (state == update::kStateUpdateReady || state == update::kStateCurrent)
    update::WriteDateValue(update::ProgramRegistryKey(), update::kLastUpdateCheckValue, update::NowAsDays());
  if (state == update::kStateUpdateReady) QTimer::singleShot(0, this, [this] { StartInstall(); });
}
