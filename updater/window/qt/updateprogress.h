// The update program's one window. It stays hidden until there is
// something to show, sits in the notification area, checks for updates on
// its timer or on command, shows the present state with its text, icon and
// buttons, and installs a ready update once the main program has closed.
// On a desktop without a notification area the window itself carries the
// tray menu's commands in a menu bar.
// The rules live in update::UpdateWindowModel; this class carries them out
// on widgets, the check thread and the close thread.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QStyle>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/signing/ed25519.h"
#include "platform/ipc/channelserver.h"
#include "updater/check/checkthread.h"
#include "updater/install/patcher.h"
#include "updater/window/qt/terminatethread.h"
#include "updater/window/windowmodel.h"

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace update {

// The update program's command-line switches.
inline constexpr char kSwitchRemove[] = "remove";    // end at once after the window is made
inline constexpr char kSwitchCheck[] = "Check";      // own fact: check at once
inline constexpr char kSwitchInstall[] = "Install";  // check at once; the last plain argument is the program folder

// The progress bars run from 0 to this.
inline constexpr int kProgressMaximum = 100;

}  // namespace update

// What the window takes from its surroundings; tests replace the parts.
struct UpdateWindowOptions {
  std::vector<std::string> Arguments;  // the command line without the program
  std::string OwnFolder;               // the update program's folder; empty: the executable's
  signing::PublicKey UpdateKey;        // patch files must be signed with its private half
  bool Listen = true;                  // take commands from other processes
  std::function<bool()> HasLocalAddress;
  std::function<int(std::uint32_t)> Dial;
  std::function<Qt::KeyboardModifiers()> Modifiers;
  std::function<bool()> TrayAvailable;  // whether the desktop has a notification area
  std::function<void()> EndProgram;     // ends the program once the present event is handled
  int CloseRetryPauseMs = 250;
};
UpdateWindowOptions DefaultUpdateWindowOptions(std::vector<std::string> arguments);

class TDlgUpdateProgress : public QDialog {
 public:
  explicit TDlgUpdateProgress(UpdateWindowOptions options);
  ~TDlgUpdateProgress() override;

  bool IsListening() const { return channel_.IsListening(); }

  // A command text from another process (copy-data 721231); runs once the
  // answer (1) has gone back.
  std::int64_t WMCopyData(const ipc::Frame& frame);

  void SetStatus(update::UpdateState state, const std::string& text = {}, bool* cancel = nullptr, int total = 0,
                 int current = 0);
  void SetButtons(std::uint8_t set);
  void ResetStatus();
  void ShowStatusWindow();
  // Runs a local event loop until a button ends it; cancel when the window
  // is hidden or the program ends meanwhile.
  std::uint8_t WaitForButton(QStyle::StandardPixmap icon);
  bool IsBusy() const { return model_.IsBusy(); }
  // Stops the running work; Ask: only when the user agrees.
  bool AbortUpdate(bool ask = true);
  // Background: the timer's check, which no one waits for (low priority).
  void CheckNow(bool background = false);
  int IsUpdateReady();
  std::string ProgramFolder() const;
  void Log(const std::string& text);

  // Commands of the tray menu and buttons.
  void mnuCheckForUpdateNowClick();
  void mnuApplyUpdateClick();
  void mnuStatusClick();
  void mnuConnectionClick();
  void mnuExitClick();
  void tmrUpdateTimer();
  void btnLaunchClick();
  void StartInstall();

  const update::UpdateWindowModel& Model() const { return model_; }
  const update::UpdateSettings& Settings() const { return settings_; }
  TPatcher& Patcher() { return patcher_; }
  bool Cancelled() const { return cancelled_; }
  // The window's widgets, built for the asker when the window has not shown yet.
  QPushButton* Button(update::ButtonBit bit) const;
  QLabel* ActionLabel() const { return EnsureWidgets(), lblAction_; }
  QLabel* StatusLabel() const { return EnsureWidgets(), lblStatus_; }
  QLabel* StatusImage() const { return EnsureWidgets(), imgStatus_; }
  QWidget* NewerFilesPanel() const { return EnsureWidgets(), pnlNewerFiles_; }
  QTreeWidget* NewerFilesList() const { return EnsureWidgets(), lvNewerFiles_; }
  void setVisible(bool visible) override;
  QString TrayHint() const { return trayHint_; }
  QMenu* PopupMenu() const { return pmiPopup_; }
  bool HasTrayIcon() const { return trayIcon_ != nullptr; }
  bool HasCheckThread() const { return checkThread_ != nullptr; }
  bool HasCloseThread() const { return closeThread_ != nullptr; }
  // The modal dialog opened by Status or Connection, while it is open.
  QDialog* OpenDialog() const { return openDialog_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormCreate();
  void SetUpFrame();
  // The panels and buttons are built as the window first shows (or a caller
  // asks for one): hidden in the tray it is a bare frame.
  void EnsureWidgets() const;
  void BuildWidgets();
  void SetCancelEnabled(bool enabled);
  void BuildTray();
  // Without a tray icon the menu's commands go in the window's menu bar.
  void AddWindowMenu(QVBoxLayout* layout);
  void ApplyLook(update::UpdateState state, const QString& text);
  void ShowPanel(QWidget* panel);
  void SetStatusImage(QStyle::StandardPixmap icon);
  QString StatusLabelText(update::UpdateState state, const QString& text) const;
  void LayOutButtons();
  void RunCommand(const std::string& text);
  // Creates the folder with its parents; when that fails, says so and ends
  // the work in state 21.
  bool EnsureFolder(const std::string& folder);
  int ShowMessage(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons);
  void SetPatcherFolders();
  void StartThread(bool background);
  void OnCheckReport(const update::CheckReport& report);
  void ThreadDone();
  void pmiPopupPopup();
  void Install();
  bool AskAboutNewerFiles();
  void FinishInstall();
  void EndProgram();
  void PressButton(std::uint8_t bit);

  UpdateWindowOptions options_;
  update::UpdateWindowModel model_;
  std::atomic<std::uint8_t> sharedState_{0};
  update::UpdateSettings settings_;
  TPatcher patcher_;
  bool cancelled_ = false;
  // The step of the installation at which the user cancelled.
  update::UpdateState cancelledAt_ = update::kStateNone;
  bool ending_ = false;
  TCheckUpdateThread* checkThread_ = nullptr;
  TTerminateFiscoraThread* closeThread_ = nullptr;
  std::uint8_t pressed_ = 0;
  QEventLoop* waitLoop_ = nullptr;
  QDialog* openDialog_ = nullptr;
  QString trayHint_;
  bool widgetsBuilt_ = false;
  bool cancelEnabled_ = true;

  ipc::ChannelServer channel_;
  QLabel* imgStatus_ = nullptr;
  QLabel* imgApplication_ = nullptr;
  QWidget* pnlProgress_ = nullptr;
  QLabel* lblAction_ = nullptr;
  QProgressBar* pbTransfer_ = nullptr;
  QProgressBar* pbDownloads_ = nullptr;
  QWidget* pnlStatus_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QWidget* pnlNewerFiles_ = nullptr;
  QTreeWidget* lvNewerFiles_ = nullptr;
  QWidget* pnlButtons_ = nullptr;
  std::vector<QPushButton*> buttons_;
  QSystemTrayIcon* trayIcon_ = nullptr;
  QMenu* pmiPopup_ = nullptr;
  QAction* mnuCheck_ = nullptr;
  QAction* mnuApply_ = nullptr;
  QAction* mnuConnection_ = nullptr;
  QTimer* tmrUpdate_ = nullptr;
};
