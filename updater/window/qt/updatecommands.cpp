// The update window's commands: from other processes, the tray menu, the
// buttons and the timer.
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include "platform/identifiers.h"
#include "updater/window/qt/updatedialogs.h"
#include "updater/window/qt/updateprogress.h"
#include "updater/window/qt/updaterecords.h"

namespace {

constexpr std::uint32_t kDialFlags = 1;
constexpr char kUnableToLaunch[] = "Unable to launch %1";

}  // namespace

// The answer 1 says that the command was accepted, not that it was carried out. An empty frame,
// another id or a program that is ending gets 0.
std::int64_t TDlgUpdateProgress::WMCopyData(const ipc::Frame& frame) {
  if (ending_ || QCoreApplication::closingDown()) return 0;
  if (frame.id != ids::kCopyDataUpdater || frame.bytes.empty()) return 0;
  // Runs after the answer has gone back: the command may ask the user.
  QTimer::singleShot(0, this, [this, text = frame.bytes] { RunCommand(text); });
  return 1;
}

void TDlgUpdateProgress::RunCommand(const std::string& text) {
  // Asked again because the program may have begun to end between the queueing in WMCopyData and
  // this call.
  if (ending_) return;
  const update::CommandAction action = model_.Command(text);
  // When AbortUpdate returns false the program stays, and the command can still go on to the check
  // below.
  if (action.abortAndEnd && AbortUpdate(action.askFirst)) {
    EndProgram();
    return;
  }
  if (action.check) mnuCheckForUpdateNowClick();
}

void TDlgUpdateProgress::mnuCheckForUpdateNowClick() {
  if (IsBusy()) return;
  const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
  // Holding both keys dials even when there is a local address. A dial result other than 0 ends
  // the command before the window is shown or a check starts.
  const bool ctrlShift = (options_.Modifiers() & both) == both;
  if (ctrlShift || !options_.HasLocalAddress()) {
    if (options_.Dial(kDialFlags) != 0) return;
  }
  ShowStatusWindow();
  CheckNow();
}

void TDlgUpdateProgress::mnuApplyUpdateClick() {
  // Clears what an earlier cancel left behind before the install starts.
  cancelled_ = false;
  StartInstall();
}

void TDlgUpdateProgress::mnuStatusClick() {
  const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
  // The details open only with both keys held and no work running, so the settings are not edited
  // here under a running check. Otherwise the command just shows the window.
  if ((options_.Modifiers() & both) != both || IsBusy()) {
    ShowStatusWindow();
    return;
  }
  TDlgUpdateDetails dialog(settings_, this);
  openDialog_ = &dialog;
  if (dialog.exec() == QDialog::Accepted) dialog.Apply(settings_);
  openDialog_ = nullptr;
}

void TDlgUpdateProgress::mnuConnectionClick() {
  TDlgConfigureConnection dialog(settings_, this);
  openDialog_ = &dialog;
  if (dialog.exec() == QDialog::Accepted) dialog.Apply(settings_);
  openDialog_ = nullptr;
}

void TDlgUpdateProgress::mnuExitClick() {
  if (AbortUpdate()) EndProgram();
}

void TDlgUpdateProgress::pmiPopupPopup() {
  const bool idle = !IsBusy();
  mnuCheck_->setEnabled(idle);
  mnuApply_->setEnabled(idle);
  mnuConnection_->setEnabled(idle);
  // The item is shown only while an update is ready; during other work it stays visible but
  // disabled.
  mnuApply_->setVisible(model_.UpdateReadyFlag() == patch::kUpdateReady);
}

void TDlgUpdateProgress::tmrUpdateTimer() {
  const double lastCheck = update::ReadDateValue(update::ProgramRegistryKey(), update::kLastUpdateCheckValue);
  switch (model_.OnTimer(update::NowAsDays(), lastCheck, patcher_.SelfUpdatePending, options_.HasLocalAddress())) {
    case update::TimerAction::EndProgram: EndProgram(); break;
    // Unlike the menu command, this neither dials nor calls ShowStatusWindow first.
    case update::TimerAction::Check: CheckNow(true); break;
    case update::TimerAction::Nothing: break;
  }
}

void TDlgUpdateProgress::btnLaunchClick() {
  const std::string folder = update::WithoutTrailingSlash(ProgramFolder());
  // ProgramFolder's trailing slash was removed above, so exactly one separator is put back here.
  const QString program = QString::fromStdString(folder + "/" + ids::kMainProgramName);
  // Started directly by its absolute path: no shell reads the name.
  if (QProcess::startDetached(program, {}, QString::fromStdString(folder))) {
    // Ends only after the main program has started. It was started detached, so it outlives this
    // process; on failure the window stays and reports the path.
    EndProgram();
    return;
  }
  ShowMessage(QMessageBox::Information, QString::fromLatin1(kUnableToLaunch).arg(program), QMessageBox::Ok);
}
