// The help folder in the main window: it registers the Help menu's commands
// (contents, the web site, the tip of the day, the update program's check
// and "Freshline") with the window's feature host, takes F1 in the window
// and in its dialogs, follows the help and hypertext links the pages hand
// on, and controls the update program over the window's life. The rules
// are the help engine's; this class ties them to the window through
// IFeatureHost and IHelpHost.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/help/helpcommand.h"
#include "app/help/helplinks.h"
#include "app/help/helpwindowmodel.h"
#include "app/help/updatercontrol.h"
#include "app/host/featurehost.h"
#include "app/host/helphost.h"
#include "framework/datamodel.h"
#include "platform/com/comptr.h"
#include "platform/identifiers.h"

class IKBFormSet;
class QAction;
class QTimer;
class QUrl;

namespace help {
class TDialogHelp;
class TDlgVadaDoru;
class TLoadedFeedbackSender;
class TTipOfTheDayController;

// Where the help settings live under the program's key: the addresses of
// the maker's web site and of the feedback service; each is empty by
// default, which hides its menu item, button or panel.
inline constexpr char kHelpSettingsSection[] = "Help";  // own fact: a registry section
inline constexpr char kWebSiteAddressValue[] = "WebSiteAddress";
inline constexpr char kFeedbackAddressValue[] = "FeedbackAddress";

inline const std::string kHelpWindowCaption = std::string(ids::kProductName) + " Help";
// How long after the window's first paint with its return the update
// program starts.
inline constexpr std::chrono::milliseconds kUpdaterStartDelay{3000};
inline constexpr char kPublicationsPage[] = "Ret2003.chm::Ret2003Inland_Revenue_Notes.htm";

// Kept by the host (a feature the host owns), which outlives it.
class THelpFeature : public QObject, public IFeature, public IHelpEntries {
 public:
  // At its making the update program is located and the stored "Automatic" read.
  THelpFeature(IFeatureHost& host, IHelpHost& helpHost);
  ~THelpFeature() override;

  // Adds the Help menu's commands to the host and hands it the entries.
  void Register();

  // IHelpEntries
  void ShowHelp(int context) override;
  void ShowContents() override;
  bool FollowHelpLink(const TXRefAndFlags& link) override { return BrowserHyperLink(link); }
  void FollowHyperText(const std::string& text) override { BrowserHyperText(text); }
  bool ConfirmUpdateBeforeOutput() override;
  bool UpdateReminderDue() override;

  // IFeature
  // The tip settings are read; once the window has painted, the tip of the
  // day is shown when the user wants it at start; kUpdaterStartDelay later
  // the update program is started (or told to stop) as "Automatic" says.
  void Started() override;
  // The help window closes, "Automatic" is stored and the update program
  // told to exit.
  void Closing() override;

  // The application's help handler; always true (the request is handled here).
  bool HandleHelpCommand(std::uint16_t command, std::int32_t data);
  // A help link followed here; form links are the tabs'. True when handled.
  bool BrowserHyperLink(const TXRefAndFlags& link);
  void BrowserHyperText(const std::string& text);

  TUpdaterControl& Updater() { return *updater_; }
  // Another way of starting and telling the update program (a test's
  // recorder); the update program is located again, automatic updates
  // stay as they are.
  void SetUpdaterHost(std::unique_ptr<IUpdaterHost> host);
  TTipOfTheDayController& Tips() { return *tips_; }
  // The help window once made; null before.
  TDlgVadaDoru* HelpWindow() const { return helpWindow_; }

  // What the feature does outside the window; tests put recorders in place.
  std::function<bool(const QUrl&)> OpenWebAddress;
  std::function<void(const QString&)> ShowInformation;
  std::function<TUpdateAnswer(const std::string&)> AskUpdate;
  // How long after the window's first paint the update program starts.
  std::chrono::milliseconds UpdaterStartDelay = kUpdaterStartDelay;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDlgVadaDoru& Window();
  THelpDocInformation DocInformation() const;
  com::ComPtr<IKBFormSet> OpenFormSet();
  std::string HelpFileOf(std::int32_t number);
  std::string GuideOf(IKBFormSet& forms) const;
  void ShowPopup(std::int32_t context, const THelpRequest& request);
  void OpenWebSite(const std::string& address);
  void PlayProgramSound(const std::string& name);
  void ReadAddresses();
  // Started, or told to stop, as "Automatic" says.
  void StartUpdateProgram();
  // "Check for updates now" and "Freshline" follow the update program's state.
  void RefreshUpdateCommands();

  IFeatureHost& host_;
  IHelpHost& helpHost_;
  QWidget& window_;
  std::string programFolder_;
  std::string registryKey_;
  std::string webSiteAddress_;
  std::string feedbackAddress_;
  THelpCommandHandler commands_;
  std::unique_ptr<IUpdaterHost> updaterHost_;
  signing::Ed25519Verifier verifier_;
  std::unique_ptr<TUpdaterControl> updater_;
  std::unique_ptr<TTipOfTheDayController> tips_;
  std::unique_ptr<TDialogHelp> dialogHelp_;
  TLoadedFeedbackSender* feedback_ = nullptr;
  TDlgVadaDoru* helpWindow_ = nullptr;
  QAction* checkForUpdates_ = nullptr;
  QAction* freshline_ = nullptr;
  // Counts down to the update program's start; null until the window painted.
  QTimer* updaterStart_ = nullptr;
  // The window is closing: the update program is not started any more.
  bool closing_ = false;
};

}  // namespace help

// Registers help with Host, which must offer the window's IHelpHost; the
// feature lives with the host's window.
help::THelpFeature& RegisterHelpFeature(IFeatureHost& host);

// The feature as the program is composed of it: help needs no other feature.
TFeatureRegistration HelpFeature();
