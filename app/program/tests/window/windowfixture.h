// The main window in the test's process with the real module loaded from
// the build's program folder, its questions answered by a script, started
// as the main block starts it.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audit/qt/auditfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/finish/qt/finishsheet.h"
#include "app/help/qt/helpfeature.h"
#include "app/help/testing/quietstart.h"
#include "app/interview/qt/interviewfeature.h"
#include "app/interview/qt/interviewpane.h"
#include "app/lib/events/qt/postedmessage.h"
#include "app/print/qt/testing/recordingprint.h"
#include "app/program/features.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/qt/program/testing/caughtup.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/shell/window/qt/settingskeeper.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmledit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/windowmessages.h"
#include "framework/pageformat/pagefield.h"
#include "framework/variantstream.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sainfo.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/openedmenu.h"
#include "qtshared/testing/referenceshot.h"
#include "qtshared/testing/widgetapp.h"
#include "testpaths.h"

namespace shellwindowtest {

namespace fs = std::filesystem;

constexpr char kPassword[] = "Swordfish";
// The employment pages' combination, one copy per employment.
constexpr std::int32_t kEmploymentGroup = 47;

// The window tests' application, its caret steady so that every screenshot
// draws it alike.
inline QApplication& App() {
  QApplication& app = TestWidgetApplication();
  QApplication::setCursorFlashTime(0);
  return app;
}

// Turns the event loop until what is queued has been taken and every main
// window has run the idle update it asked for: the commands, panes and
// monitors then show what the last key, click or call did.
inline void Settle() {
  const std::string waited = shelltesting::CatchUp(qttesting::kWaitGuardMs);
  EXPECT_TRUE(waited.empty()) << "the window did not catch up: waited for " << waited;
}

// The window tests wait with the one guarded wait.
using qttesting::WaitUntil;

// The keeper of the window's settings (no meta-object of its own: found by
// its type among the window's children).
inline TSettingsKeeper* SettingsKeeperOf(TFrmFiscora2003Main& window) {
  TSettingsKeeper* keeper = nullptr;
  for (QObject* child : window.children())
    if (auto* found = dynamic_cast<TSettingsKeeper*>(child)) keeper = found;
  return keeper;
}

// The first command of the window's menus whose text passes the test.
inline QAction* MenuCommand(TFrmFiscora2003Main& window, const std::function<bool(const QString&)>& test) {
  for (QAction* menu : qttesting::AsOpened(*window.menuBar()).actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* action : menu->menu()->actions())
      if (test(action->text())) return action;
  }
  return nullptr;
}
inline QAction* MenuCommand(TFrmFiscora2003Main& window, const QString& text) {
  // The caption as the user reads it, with or without its accelerator's "&".
  const auto plain = [](QString caption) { return caption.remove(QLatin1Char('&')); };
  return MenuCommand(window, [&](const QString& shown) { return plain(shown) == plain(text); });
}

// Answers the window's questions as a test script says, and records them.
class ScriptedDialogs : public IShellDialogs {
 public:
  TSaveAnswer AskSave(const std::string& question) override {
    asked.push_back(question);
    return saveAnswer;
  }
  bool AskOkCancel(const std::string& question) override {
    asked.push_back(question);
    return ok;
  }
  bool AskYesNo(const std::string& question) override {
    asked.push_back(question);
    return ok;
  }
  std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup&) override {
    ++openDialogs;
    return std::nullopt;
  }
  std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) override {
    saveDialogs.push_back(setup);
    return saveAs;
  }
  std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string&) override {
    passwordFiles.push_back(fileName);
    return password;
  }

  TSaveAnswer saveAnswer = TSaveAnswer::No;
  bool ok = true;
  std::optional<std::u16string> saveAs;
  std::optional<std::string> password;
  std::vector<std::string> asked;
  std::vector<TFileDialogSetup> saveDialogs;
  std::vector<std::u16string> passwordFiles;
  int openDialogs = 0;
};

// The interview control at the window's centre.
inline TInterviewHost& Interview(TFrmFiscora2003Main& window) {
  auto* host = dynamic_cast<TInterviewHost*>(window.centralWidget());
  EXPECT_NE(host, nullptr);
  return *host;
}

// The interview pane on its "Prepare" page.
inline TNewTutorial& InterviewPane(TFrmFiscora2003Main& window) {
  auto* pane = dynamic_cast<TNewTutorial*>(window.findChild<QWidget*>(QStringLiteral("TutorialPanel")));
  EXPECT_NE(pane, nullptr);
  return *pane;
}

// Chooses the layout from the Options menu, as a user would, and lets the
// commands follow it.
inline void ChooseLayout(TFrmFiscora2003Main& window, std::int32_t layout) {
  const char* captions[kLayoutCount] = {"&Guidepost", "&Forms", "&Dual"};
  QAction* command = MenuCommand(window, QString::fromLatin1(captions[layout]));
  ASSERT_NE(command, nullptr) << captions[layout];
  command->trigger();
  Settle();
}

// The text the page shows for a field of a group; empty when no frame shows it.
inline std::string FieldText(THTMLBrowser& browser, std::int16_t field) {
  for (TBasicFrame* frame : browser.Viewer().CursorMatrix) {
    auto* f = dynamic_cast<TFieldFrame*>(frame);
    if (f != nullptr && f->FieldType() == kFieldAmount && f->FieldRef.Field == field && f->FieldRef.Row == 0)
      return f->Text;
  }
  return {};
}

inline TFieldFrame* FieldFrame(THTMLBrowser& browser, std::int16_t field) {
  for (TBasicFrame* frame : browser.Viewer().CursorMatrix) {
    auto* f = dynamic_cast<TFieldFrame*>(frame);
    if (f != nullptr && f->FieldType() == kFieldAmount && f->FieldRef.Field == field && f->FieldRef.Row == 0) return f;
  }
  return nullptr;
}

// The status panel whose description is the text; 0 when none.
inline std::size_t MonitorPanel(TStatusMonitors& monitors, const QString& description) {
  for (std::size_t n = 1; n < monitors.PanelCount(); ++n)
    if (monitors.PanelText(n) == description) return n;
  return 0;
}

// Types the text into the box with the focus and leaves it.
inline void TypeIntoFocusedBox(THTMLBrowser& browser, const char* text) {
  QTest::keyClicks(browser.Editor(), text);
  QTest::keyClick(browser.Editor(), Qt::Key_Tab);
  Settle();
}

// The window's Finish page, built when first asked for; the print and help features.
inline TFinishSheet& FinishSheetOf(TFrmFiscora2003Main& window) {
  return *dynamic_cast<TFinishSheet*>(window.FinishPage());
}
inline TPrintFeature& PrintFeatureOf(TFrmFiscora2003Main& window) { return *window.Features().Kept<TPrintFeature>(); }
inline help::THelpFeature& HelpFeatureOf(TFrmFiscora2003Main& window) {
  auto* feature = window.Features().Kept<help::THelpFeature>();
  if (feature == nullptr) throw std::runtime_error("the window has no help feature");
  return *feature;
}

class ReturnWindow : public ::testing::Test {
 protected:
  // Starts the window as the main block does, with the dialogs of the test.
  TFrmFiscora2003Main& Start(std::vector<std::string> arguments) {
    help::testing::QuietStart(AppRegistryKey());
    if (layoutMode_ >= 0) {
      TRegIniFile settings(AppRegistryKey());
      WriteLayoutMode(settings, layoutMode_);
    }
    window_ = std::make_unique<TFrmFiscora2003Main>(std::move(arguments), nullptr,
                                                    platform::testing::ProgramFolder().string(), features_);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    dialogs_->password = kPassword;
    window_->SetDialogs(std::move(dialogs));
    if (prepare_) prepare_(*window_);
    window_->resize(1000, 700);
    window_->show();
    EXPECT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
    QCoreApplication::postEvent(window_.get(), new TPostedMessage(msg::kStart, 0, 0));
    QCoreApplication::processEvents();
    return *window_;
  }
  // Starts the window in the main block's order: the start message queued
  // first, then the window shown, placed as its settings say.
  TFrmFiscora2003Main& StartAsTheMainBlock(std::vector<std::string> arguments) {
    help::testing::QuietStart(AppRegistryKey());
    window_ = std::make_unique<TFrmFiscora2003Main>(std::move(arguments), nullptr,
                                                    platform::testing::ProgramFolder().string(), features_);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    window_->SetDialogs(std::move(dialogs));
    QCoreApplication::postEvent(window_.get(), new TPostedMessage(msg::kStart, 0, 0));
    window_->ShowAsPlaced();
    EXPECT_TRUE(qttesting::WaitForWindowExposed(window_.get()));
    Settle();
    return *window_;
  }
  void Close() {
    window_->close();
    QCoreApplication::processEvents();
    window_.reset();
  }

  // A new return with nothing entered, saved through the window under the
  // name, with the password when one is given.
  fs::path SaveNewReturn(const std::string& name, const std::u16string& password = {}) {
    const fs::path path = home_.Home() / name;
    TFrmFiscora2003Main& window = Start({});
    IKBModule* module = window.Manager().GetCurrentModule(0).Get();
    EXPECT_NE(module, nullptr) << window.ModuleLoadError();
    EXPECT_TRUE(window.Commands().NewReturn(module));
    if (!password.empty()) window.File()->SetFilePassword(password);
    dialogs_->saveAs = Utf8ToWide(path.string());
    EXPECT_TRUE(window.Commands().SaveReturn(false));
    Close();
    return path;
  }
  fs::path SaveProtectedReturn() { return SaveNewReturn("Protected.S03", u"SWORDFISH"); }
  // A new couple's return (the taxpayer and a spouse), saved through the
  // window under the name.
  fs::path SaveCoupleReturn(const std::string& name) {
    const fs::path path = home_.Home() / name;
    TFrmFiscora2003Main& window = Start({});
    EXPECT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
    EXPECT_NE(window.File()->CreateSecondClient(), nullptr);
    dialogs_->saveAs = Utf8ToWide(path.string());
    EXPECT_TRUE(window.Commands().SaveReturn(false));
    Close();
    return path;
  }

  // The main return in front with the box focused; null when either failed.
  THTMLBrowser* FocusMainReturnBox(std::int16_t field) {
    TPagePosition sa100;
    sa100.FormNo = fields::SA100::kForm;
    if (!window_->Tabs().OpenForm(sa100, kOpenToFront | kOpenFocus)) return nullptr;
    THTMLBrowser* browser = MainReturnBrowser();
    TFieldFrame* box = browser != nullptr ? FieldFrame(*browser, field) : nullptr;
    if (box == nullptr || !browser->SetFocusFrame(box, 0, false)) return nullptr;
    Settle();
    return browser;
  }

  THTMLBrowser* MainReturnBrowser() {
    TFormTabs& tabs = window_->Tabs();
    for (std::size_t i = 0; i < tabs.Count(); ++i) {
      auto* view = dynamic_cast<TBrowserTabView*>(tabs.Tab(i).View.get());
      if (view != nullptr && view->GetPosition().FormNo == fields::SA100::kForm) return &view->Browser();
    }
    return nullptr;
  }

  // The windows print single forms into Jobs instead of printing them; the
  // audit is registered too, for its pop-up's Print.
  void RecordFormPrints(std::vector<TFormPrintRequest>& jobs) {
    features_ = {[&jobs](IFeatureHost& host) {
                   RegisterHelpFeature(host);
                   RegisterAuditFeature(host);
                   RegisterPrintFeature(host, std::make_unique<TRecordingPrint>(host, jobs));
                   RegisterFinishFeature(host);
                 },
                 RegisterInterviewFeature};
  }

  QApplication& app_ = App();
  // The feature folders each window is made with.
  std::vector<TFeatureRegistration> features_ = ProgramFeatures();
  // Run on each window before it takes the start message.
  std::function<void(TFrmFiscora2003Main&)> prepare_;
  platform::testing::TempHome home_;
  std::unique_ptr<TFrmFiscora2003Main> window_;
  ScriptedDialogs* dialogs_ = nullptr;
  // The layout the window starts in (its stored mode; negative: as the last
  // window left it); these tests work on the forms.
  std::int32_t layoutMode_ = kLayoutForms;
};

}  // namespace shellwindowtest
