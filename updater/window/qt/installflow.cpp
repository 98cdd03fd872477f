// The installation flow of the update window: ask the main program to
// close, ask about installed files newer than the update, back up and
// install, and record the result.
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "updater/check/hostchecks.h"
#include "updater/patch/newerfiles.h"
#include "updater/window/qt/updateprogress.h"
#include "updater/window/qt/updaterecords.h"

namespace {

constexpr char kInstallQuestion[] = "Install Fiscora update now?";

}  // namespace

void TDlgUpdateProgress::StartInstall() {
  if (closeThread_ != nullptr) return;
  // Only someone who may change the program's folders is asked to install
  // (and has the main program asked to close); the others are told why not.
  SetPatcherFolders();
  if (!update::HasAdminRights({patcher_.ProgramDir(), patcher_.PatchDir(), patcher_.BackupDir})) {
    SetStatus(update::kStateNeedsAdministrator);
    return;
  }
  SetButtons(update::kButtonsClose);
  SetStatus(update::kStateCloseProgram);
  auto* thread = new TTerminateFiscoraThread;
  thread->RetryPauseMs = options_.CloseRetryPauseMs;
  connect(
      thread, &QThread::finished, this, [this] { Install(); }, Qt::QueuedConnection);
  closeThread_ = thread;
  model_.closeRunning = true;
  thread->start();
}

void TDlgUpdateProgress::Install() {
  if (closeThread_ == nullptr) return;
  closeThread_->wait();
  const std::int64_t answer = closeThread_->Result;
  closeThread_->deleteLater();
  closeThread_ = nullptr;
  model_.closeRunning = false;

  switch (update::UpdateWindowModel::AfterCloseRequest(answer)) {
    case update::CloseOutcome::AskUser:
      ShowStatusWindow();
      SetCancelEnabled(true);
      SetButtons(update::kButtonsOkCancel);
      StatusLabel()->setText(QString::fromLatin1(kInstallQuestion));
      if (WaitForButton(QStyle::SP_MessageBoxQuestion) != update::kButtonOk) {
        SetStatus(update::kStateUpdateReady);
        hide();
        return;
      }
      break;
    case update::CloseOutcome::KeepReady:
      SetStatus(update::kStateUpdateReady);
      hide();
      return;
    case update::CloseOutcome::Install: break;
  }

  if (!EnsureFolder(patcher_.BackupDir)) return;
  if (!AskAboutNewerFiles()) return;
  FinishInstall();
}

bool TDlgUpdateProgress::AskAboutNewerFiles() {
  SetPatcherFolders();
  patcher_.ClearPatches();
  const auto newerFiles = patch::OpenNewerFiles(update::ProgramRegistryKey());
  lvNewerFiles_->clear();
  std::vector<TPatchRecord*> newer;
  if (patcher_.CheckPatches(false) == patch::kUpdateReady) {
    TPatchCollection& patches = patcher_.GetPatches();
    for (std::int32_t i = 0; i < patches.Count(); ++i) {
      TPatchRecord* record = patches.Record(i);
      if (record->Action != patch::kActionInstalledIsNewer) continue;
      const TFileVersion& target = record->PatchFile.PatchTo;
      if (target.MatchesNewerFiles(newerFiles.get())) {
        record->Action = patch::kActionNone;
        --patcher_.GetPatches().ActionCount;
        continue;
      }
      newer.push_back(record);
      lvNewerFiles_->addTopLevelItem(new QTreeWidgetItem(
          {QString::fromStdString(target.FileName()), QString::fromStdString(record->PatchFile.FileDescription),
           record->Installed ? QString::fromStdString(VersionString(*record->Installed)) : QString(),
           QString::fromStdString(VersionString(target))}));
    }
  }
  if (newer.empty()) return true;

  SetCancelEnabled(true);
  SetButtons(update::kButtonsYesNoCancel);
  setUpdatesEnabled(false);
  ShowPanel(pnlNewerFiles_);
  setUpdatesEnabled(true);
  switch (WaitForButton(QStyle::SP_MessageBoxQuestion)) {
    case update::kButtonCancel:
      cancelled_ = true;
      SetStatus(model_.StateAfterCancelledQuestion());
      return false;
    case update::kButtonYes:
      for (TPatchRecord* record : newer) record->Action = patch::kActionInstall;
      break;
    case update::kButtonNo:
      for (TPatchRecord* record : newer) record->PatchFile.PatchTo.SaveToNewerFiles(*newerFiles);
      break;
    default: break;  // asked again next time
  }
  return true;
}

void TDlgUpdateProgress::FinishInstall() {
  cancelledAt_ = update::kStateNone;
  SetCancelEnabled(true);  // stops the backup or the installation
  if (!cancelled_) patcher_.BackupFiles();
  bool failed = false;
  if (!cancelled_) failed = !patcher_.InstallPatches();
  else patcher_.DiscardBackup();
  // A cancel before a deletion counts as the user's abort, one before a
  // file to install as an incomplete update.
  if (failed && cancelledAt_ == update::kStateDeletingFile) failed = false;
  if (failed && !patcher_.InstallFailure().empty()) {
    // The installation is all or nothing: say which file stopped it.
    SetStatus(update::kStateError, patcher_.InstallFailure() + "; nothing was changed");
  } else if (failed) {
    SetStatus(update::kStateCannotComplete);
  } else if (cancelled_) {
    SetStatus(update::kStateUserAborted);
  } else {
    SetStatus(update::kStateUpdateComplete);
    model_.SetUpdateReadyFlag(static_cast<std::uint8_t>(patcher_.SetUpdateReady(false, true)));
    update::WriteDateValue(update::ProgramRegistryKey(), update::kLastUpdateAppliedValue, update::NowAsDays());
  }
}
