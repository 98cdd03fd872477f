// The main window's help: the application's help handler (F1, context help
// and the Help menu), the help and hypertext links the page viewers hand
// on, the tip of the day and the control of the update program. The rules
// are app/help's; this class ties them to the window, its module manager
// and its settings.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/help/engine/helpcommand.h"
#include "app/help/engine/helplinks.h"
#include "app/help/engine/helpwindowmodel.h"
#include "app/help/engine/updatercontrol.h"
#include "framework/datamodel.h"
#include "platform/com/comptr.h"
#include "platform/identifiers.h"

class IKBFormSet;
class IKBServices;
class QAction;
class QMenuBar;
class QUrl;
class QWidget;
class TFiscoraModuleManager;

namespace help {
class TDlgVadaDoru;
class THelpFeedbackSender;
class TProcessUpdaterHost;
class TTipOfTheDayController;
}  // namespace help

// Where the help settings live under the program's key: the addresses of
// the maker's web site and of the feedback service; each is empty by
// default, which hides its menu item, button or panel.
inline constexpr char kHelpSettingsSection[] = "Help";
inline constexpr char kWebSiteAddressValue[] = "WebSiteAddress";
inline constexpr char kFeedbackAddressValue[] = "FeedbackAddress";

inline const std::string kHelpWindowCaption = std::string(ids::kProductName) + " Help";
inline constexpr char kPublicationsPage[] = "Ret2003.chm::Ret2003Inland_Revenue_Notes.htm";

class TShellHelp : public QObject {
 public:
  // window: the main window (F1 reaches it when no control takes it);
  // formSet: the open return's form set, null without one.
  TShellHelp(QWidget& window, TFiscoraModuleManager& manager, IKBServices& services, std::string programFolder,
             std::string registryKey, std::function<com::ComPtr<IKBFormSet>()> formSet);
  ~TShellHelp() override;

  // At the window's creation: the update program is located and started
  // as "Automatic" says.
  void Start();
  // When the window is shown: the tip settings are read.
  void WindowShown();
  // The start message: the tip of the day when the user wants it at start.
  void StartMessage();
  // At closing: "Automatic" is stored and the update program told to exit.
  void Close();

  // The Help menu, added to the window's menu bar.
  void BuildHelpMenu(QMenuBar& menuBar);

  // The application's help handler; always true (the request is handled here).
  bool HandleHelpCommand(std::uint16_t command, std::int32_t data);
  // A help link followed here; form links are the tabs'. True when handled.
  bool BrowserHyperLink(const TXRefAndFlags& link);
  void BrowserHyperText(const std::string& text);
  // Before printing the whole return or filing: false when they must not go on.
  bool ConfirmUpdateBeforeFiling();

  help::TUpdaterControl& Updater() { return *updater_; }
  // Another way of starting and telling the update program (a test's
  // recorder); the update program is located again, automatic updates
  // stay as they are.
  void SetUpdaterHost(std::unique_ptr<help::IUpdaterHost> host);
  help::TTipOfTheDayController& Tips() { return *tips_; }
  // The help window once made; null before.
  help::TDlgVadaDoru* HelpWindow() const { return helpWindow_; }

  // What the window does outside itself; tests put recorders in place.
  std::function<bool(const QUrl&)> OpenWebAddress;
  std::function<void(const QString&)> ShowInformation;
  std::function<help::TUpdateAnswer(const std::string&)> AskUpdate;
  // The additional-information command of the window, for the link
  // "Dlg:AdditionalInformation".
  std::function<void()> AdditionalInformation;
  // The About box, the menu's last item; the item is left out without it.
  std::function<void()> ShowAbout;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  help::TDlgVadaDoru& Window();
  help::THelpDocInformation DocInformation() const;
  std::string HelpFileOf(std::int32_t number);
  std::string GuideOf(IKBFormSet& forms) const;
  void ShowPopup(std::int32_t context, const help::THelpRequest& request);
  void OpenWebSite(const std::string& address);
  void PlayProgramSound(const std::string& name);
  void ReadAddresses();
  // "Check for updates now" and "Freshline" follow the update program's state.
  void RefreshUpdateCommands();

  QWidget& window_;
  TFiscoraModuleManager& manager_;
  IKBServices& services_;
  std::string programFolder_;
  std::string registryKey_;
  std::function<com::ComPtr<IKBFormSet>()> formSet_;
  std::string webSiteAddress_;
  std::string feedbackAddress_;
  help::THelpCommandHandler commands_;
  std::unique_ptr<help::IUpdaterHost> updaterHost_;
  signing::Ed25519Verifier verifier_;
  std::unique_ptr<help::TUpdaterControl> updater_;
  std::unique_ptr<help::TTipOfTheDayController> tips_;
  help::THelpFeedbackSender* feedback_ = nullptr;
  help::TDlgVadaDoru* helpWindow_ = nullptr;
  QAction* checkForUpdates_ = nullptr;
  QAction* freshline_ = nullptr;
};
