// The main window's help driven as a user would: F1, the Help menu, help
// and hypertext links, the tip of the day and the update program.
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <functional>

#include "app/help/qt/dlgtip.h"
#include "app/help/qt/helpwindow.h"
#include "app/help/tipofday.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "base/regini.h"
#include "framework/header/clientinfo.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/variantarray.h"
#include "platform/identifiers.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/openedmenu.h"

namespace shellwindowtest {
namespace {

using help::THelpButton;

// Records what the window asks of the update program; OnAsked, when given,
// runs as each request comes.
class RecordingUpdater : public help::IUpdaterHost {
 public:
  explicit RecordingUpdater(std::vector<std::string>& log, std::function<void()> onAsked = {})
      : log_(log), onAsked_(std::move(onAsked)) {}
  void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
    std::string line = "start " + std::filesystem::path(path).filename().string();
    for (const std::string& argument : arguments) line += " " + argument;
    Record(line);
  }
  void SendToRunningUpdater(const std::string& text) override { Record("send " + text); }
  double Now() override { return 37700.5; }

 private:
  void Record(const std::string& line) {
    if (onAsked_) onAsked_();
    log_.push_back(line);
  }
  std::vector<std::string>& log_;
  std::function<void()> onAsked_;
};

// Hands every event of the application to Seen while it lives.
class TEventWatch : public QObject {
 public:
  explicit TEventWatch(std::function<void(QObject*, QEvent*)> seen) : seen_(std::move(seen)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    seen_(watched, event);
    return false;
  }

 private:
  std::function<void(QObject*, QEvent*)> seen_;
};

class HelpWindowOfMain : public ReturnWindow {
 protected:
  TFrmFiscora2003Main& StartRecording() {
    prepare_ = [this](TFrmFiscora2003Main& window) {
      HelpFeatureOf(window).SetUpdaterHost(std::make_unique<RecordingUpdater>(updater_));
      HelpFeatureOf(window).UpdaterStartDelay = {};
    };
    TFrmFiscora2003Main& window = Start({});
    // Once the start message has run the update program is told the stored
    // choice (off in the tests); the tests look at what follows.
    EXPECT_TRUE(qttesting::WaitUntil([this] { return !updater_.empty(); }));
    updater_.clear();
    HelpFeatureOf(window).OpenWebAddress = [this](const QUrl& url) {
      opened_.push_back(url.toString().toStdString());
      return true;
    };
    HelpFeatureOf(window).ShowInformation = [this](const QString& text) { shown_.push_back(text.toStdString()); };
    return window;
  }
  help::TDlgVadaDoru& HelpWindow() {
    help::TDlgVadaDoru* help = HelpFeatureOf(*window_).HelpWindow();
    if (help == nullptr) throw std::runtime_error("no help window");
    return *help;
  }

  std::vector<std::string> updater_;
  std::vector<std::string> opened_;
  std::vector<std::string> shown_;
};

TEST_F(HelpWindowOfMain, HelpMenuHoldsItsItemsInOrder) {
  TFrmFiscora2003Main& window = StartRecording();
  QMenu* help = nullptr;
  for (QAction* menu : qttesting::AsOpened(*window.menuBar()).actions())
    if (menu->text() == "&Help") help = menu->menu();
  ASSERT_NE(help, nullptr);
  std::vector<std::string> items;
  for (QAction* action : help->actions())
    if (action->isVisible()) items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  // The web site's address is not set: its item is hidden.
  EXPECT_EQ(items, (std::vector<std::string>{"&Contents", "Show &tip of the day...", "-", "Check for &updates now",
                                             "&Freshline", "-", "&About..."}));
  Close();
}

// The visible items of the window's Help menu by object name, "-" for a
// separator.
std::vector<std::string> HelpMenuItems(TFrmFiscora2003Main& window) {
  std::vector<std::string> items;
  for (QAction* menu : qttesting::AsOpened(*window.menuBar()).actions()) {
    if (menu->text() != "&Help") continue;
    for (QAction* action : menu->menu()->actions())
      if (action->isVisible()) items.push_back(action->isSeparator() ? "-" : action->objectName().toStdString());
  }
  return items;
}

// With only the help feature registered, the Help menu holds the commands
// help registered with the window's host, ahead of the window's own About
// box, and they run: Contents shows Program Help. No other feature's
// command is there.
TEST_F(HelpWindowOfMain, WithOnlyTheHelpFeatureTheHelpMenuHoldsItsRegisteredCommands) {
  features_ = {[](IFeatureHost& host) { RegisterHelpFeature(host); }};
  TFrmFiscora2003Main& window = StartRecording();
  const std::vector<std::string> items = HelpMenuItems(window);
  EXPECT_EQ(items, (std::vector<std::string>{"AHelpContents", "AHelpTipOfTheDay", "-", "AHelpCheckForUpdates",
                                             "AHelpFreshline", "-", "AHelpAbout"}));
  for (const char* name :
       {"AHelpContents", "AHelpFiscoraWebsite", "AHelpTipOfTheDay", "AHelpCheckForUpdates", "AHelpFreshline"}) {
    QAction* registered = window.Features().Find(name);
    ASSERT_NE(registered, nullptr) << name;
    EXPECT_EQ(window.findChild<QAction*>(name), registered) << name;
  }
  EXPECT_EQ(window.findChild<QAction*>("AFilePrint"), nullptr);
  EXPECT_EQ(window.findChild<QAction*>("AFormPrint"), nullptr);
  window.Features().Find("AHelpContents")->trigger();
  EXPECT_TRUE(HelpWindow().isVisible());
  EXPECT_EQ(HelpWindow().CurrentButton(), THelpButton::ProgramHelp);
  Close();
}

// Without the help feature the window is still whole: its Help menu holds
// the About box only, and F1 shows no help.
TEST_F(HelpWindowOfMain, WithoutTheHelpFeatureTheHelpMenuHoldsTheAboutBoxOnly) {
  features_ = {};
  TFrmFiscora2003Main& window = Start({});
  Settle();
  std::vector<std::string> items = HelpMenuItems(window);
  std::erase(items, "-");
  EXPECT_EQ(items, std::vector<std::string>{"AHelpAbout"});
  EXPECT_EQ(window.Features().Kept<help::THelpFeature>(), nullptr);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &f1);
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_EQ(dynamic_cast<help::TDlgVadaDoru*>(top), nullptr) << "no help window";
  Close();
}

// F1 where no control has a help context shows Program Help; Contents too.
TEST_F(HelpWindowOfMain, F1AndContentsShowProgramHelp) {
  TFrmFiscora2003Main& window = StartRecording();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &f1);
  EXPECT_TRUE(HelpWindow().isVisible());
  EXPECT_EQ(HelpWindow().CurrentButton(), THelpButton::ProgramHelp);
  EXPECT_EQ(HelpWindow().windowTitle(), "Fiscora 2003 Help");
  HelpWindow().close();
  MenuCommand(window, "&Contents")->trigger();
  EXPECT_TRUE(HelpWindow().isVisible());
  EXPECT_NE(HelpWindow().Content().toPlainText().indexOf("Keeping Fiscora up to date"), -1);
  Close();
}

// F1 on File > File by internet (a return filed by internet open) shows
// filing's own page, not the File menu's.
TEST_F(HelpWindowOfMain, F1OnFileByInternetShowsFilingsOwnPage) {
  TFrmFiscora2003Main& window = StartRecording();
  ASSERT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
  window.File()->GetClient()->GetInformationValue(kInfoFilingMethod)->SetInteger(1);
  Settle();
  QAction* fileByInternet = MenuCommand(window, "File by internet...");
  ASSERT_NE(fileByInternet, nullptr);
  ASSERT_TRUE(fileByInternet->isEnabled());
  QMenu* menu = nullptr;
  for (QObject* user : fileByInternet->associatedObjects())
    if (auto* shown = qobject_cast<QMenu*>(user)) menu = shown;
  ASSERT_NE(menu, nullptr);
  menu->popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(qttesting::WaitUntil([menu] { return menu->isVisible(); }));
  menu->setActiveAction(fileByInternet);
  ASSERT_EQ(menu->activeAction(), fileByInternet);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(menu, &f1);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(HelpWindow().Content().document()->firstBlock().text().toStdString(), "Filing your return by internet");
  Close();
}

// A box's help link of the open return opens its form's page in the
// module's help; a link without a target has no help.
TEST_F(HelpWindowOfMain, HelpLinkOfTheReturnOpensItsFormPage) {
  TFrmFiscora2003Main& window = StartRecording();
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  link.Target = 1011;
  EXPECT_FALSE(HelpFeatureOf(window).BrowserHyperLink(link));  // no return open: no help file
  ASSERT_TRUE(window.Commands().NewReturn(window.Manager().GetCurrentModule(0).Get()));
  EXPECT_TRUE(HelpFeatureOf(window).BrowserHyperLink(link));
  EXPECT_NE(HelpWindow().Content().toPlainText().indexOf(
                "Box 10.1 Interest from UK banks and building societies paid without tax taken off"),
            -1);
  EXPECT_EQ(HelpWindow().CurrentButton(), THelpButton::TaxHelp);
  link.Target = 0;
  EXPECT_FALSE(HelpFeatureOf(window).BrowserHyperLink(link));
  EXPECT_EQ(shown_, (std::vector<std::string>{"No online help available for this topic.",
                                              "No online help available for this topic."}));
  Close();
}

TEST_F(HelpWindowOfMain, HypertextLinks) {
  TFrmFiscora2003Main& window = StartRecording();
  for (const char* text :
       {"HTTP://www.example.org/a", "https://example.org/b", "javascript:alert(1)", "dlg:checkforupdate?x"})
    HelpFeatureOf(window).BrowserHyperText(text);
  // The address reaches the desktop with its scheme in small letters.
  EXPECT_EQ(opened_, (std::vector<std::string>{"http://www.example.org/a", "https://example.org/b"}));
  EXPECT_EQ(shown_, std::vector<std::string>{"javascript:alert(1)"});
  EXPECT_EQ(updater_, std::vector<std::string>{"start QFUpdate /check"});
  Close();
}

// The update program is not started (or told to stop) while the window
// is made, only once it has shown and run its start message.
TEST_F(HelpWindowOfMain, TheUpdateProgramIsToldTheChoiceAfterTheStartMessage) {
  prepare_ = [this](TFrmFiscora2003Main& window) {
    EXPECT_TRUE(updater_.empty());
    HelpFeatureOf(window).SetUpdaterHost(std::make_unique<RecordingUpdater>(updater_));
    HelpFeatureOf(window).UpdaterStartDelay = {};
  };
  TFrmFiscora2003Main& window = Start({});
  ASSERT_TRUE(qttesting::WaitUntil([this] { return !updater_.empty(); }));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(updater_, std::vector<std::string>{"send /remove"}) << "automatic updates are off in the tests";
}

// Started on a saved return, the window has it open before the update
// program first hears from it: the update program never competes with the
// return's opening.
TEST_F(HelpWindowOfMain, TheUpdateProgramHearsFromTheWindowOnlyOnceTheReturnNamedAtStartIsOpen) {
  const std::string saved = SaveNewReturn("Started.S03").string();
  std::vector<bool> openWhenAsked;
  prepare_ = [this, &openWhenAsked](TFrmFiscora2003Main& window) {
    HelpFeatureOf(window).SetUpdaterHost(std::make_unique<RecordingUpdater>(
        updater_, [&window, &openWhenAsked] { openWhenAsked.push_back(window.File() != nullptr); }));
    HelpFeatureOf(window).UpdaterStartDelay = {};
  };
  TFrmFiscora2003Main& window = Start({saved});
  ASSERT_TRUE(qttesting::WaitUntil([this] { return !updater_.empty(); }));
  EXPECT_EQ(window.StartFile(), saved);
  EXPECT_EQ(openWhenAsked, std::vector<bool>{true}) << "asked: " << updater_.front();
  Close();
}

// The update program is started a few seconds after the window has painted
// with the return named at start open: it never competes with the window's
// first screen.
TEST_F(HelpWindowOfMain, TheUpdateProgramStartsAFewSecondsAfterTheWindowHasPaintedWithItsReturn) {
  const std::string saved = SaveNewReturn("Painted.S03").string();
  TFrmFiscora2003Main* started = nullptr;
  QElapsedTimer sincePaintedWithReturn;
  TEventWatch paints([&started, &sincePaintedWithReturn](QObject* watched, QEvent* event) {
    if (started != nullptr && watched == started && event->type() == QEvent::Paint && started->File() != nullptr &&
        !sincePaintedWithReturn.isValid())
      sincePaintedWithReturn.start();
  });
  std::vector<std::int64_t> msAfterPaint;
  prepare_ = [this, &started, &sincePaintedWithReturn, &msAfterPaint](TFrmFiscora2003Main& window) {
    started = &window;
    HelpFeatureOf(window).SetUpdaterHost(
        std::make_unique<RecordingUpdater>(updater_, [&sincePaintedWithReturn, &msAfterPaint] {
          msAfterPaint.push_back(sincePaintedWithReturn.isValid() ? sincePaintedWithReturn.elapsed() : -1);
        }));
  };
  Start({saved});
  ASSERT_TRUE(qttesting::WaitUntil([this] { return !updater_.empty(); }));
  ASSERT_EQ(msAfterPaint.size(), 1u) << "asked: " << updater_.front();
  EXPECT_GE(msAfterPaint.front(), help::kUpdaterStartDelay.count()) << "-1: before the window painted its return";
  Close();
}

// Freshline off tells the update program to remove itself, on starts it;
// closing stores the choice and tells it to exit.
TEST_F(HelpWindowOfMain, FreshlineAndClosingTellTheUpdateProgram) {
  TFrmFiscora2003Main& window = StartRecording();
  QAction* freshline = MenuCommand(window, "Freshline");
  ASSERT_TRUE(freshline->isEnabled());
  EXPECT_FALSE(freshline->isChecked());  // the tests start with it off
  freshline->trigger();
  EXPECT_EQ(updater_, std::vector<std::string>{"start QFUpdate"});
  freshline->trigger();
  EXPECT_EQ(updater_.back(), "send /remove");
  freshline->trigger();
  Close();
  EXPECT_EQ(updater_.back(), "send /exit");
  EXPECT_TRUE(TRegIniFile(AppRegistryKey()).ReadBool(ids::kUpdateSection, ids::kAutomaticUpdatesValue, false));
}

// The update program asks to install: OK closes the window and answers 1.
TEST_F(HelpWindowOfMain, MayInstallAskedWithOkClosesTheWindow) {
  TFrmFiscora2003Main& window = StartRecording();
  dialogs_->ok = true;
  EXPECT_EQ(window.Perform(ids::kMsgMayInstall, ids::kMayInstallAskToClose, 0), ids::kMayInstallClosing);
  EXPECT_EQ(dialogs_->asked.back(), "Exit Fiscora and install update now?");
  EXPECT_TRUE(WaitUntil([&window] { return !window.isVisible(); }));
  window_.reset();
}

// The menu shows the tip even when shown today; closing it stores today.
TEST_F(HelpWindowOfMain, TipFromTheMenuStoresTodayWhenClosed) {
  TFrmFiscora2003Main& window = StartRecording();
  EXPECT_EQ(HelpFeatureOf(window).Tips().Dialog(), nullptr);
  MenuCommand(window, "Show tip of the day...")->trigger();
  help::TTipDialog* tip = HelpFeatureOf(window).Tips().Dialog();
  ASSERT_NE(tip, nullptr);
  tip->accept();
  EXPECT_EQ(TRegIniFile(AppRegistryKey()).ReadInteger(help::kTipSection, help::kTipShowTodayValue, 0),
            help::TodayDayNumber());
  Close();
}

// Wanted at start, the tip of the day shows over the window with the return
// named at start already open: the return's opening never waits for it.
TEST_F(HelpWindowOfMain, TheTipOfTheDayShowsAtStartOnceTheReturnNamedAtStartIsOpen) {
  const std::string saved = SaveNewReturn("Tipped.S03").string();
  std::vector<bool> openWhenShown;
  // Whether the window had painted with its return when the tip showed (it
  // shows as it is made).
  bool paintedWithReturn = false;
  std::vector<bool> paintedWhenShown;
  TEventWatch watch([this, &openWhenShown, &paintedWithReturn, &paintedWhenShown](QObject* watched, QEvent* event) {
    const bool open = window_ != nullptr && window_->File() != nullptr;
    if (event->type() == QEvent::Paint && watched == window_.get() && open) paintedWithReturn = true;
    if (event->type() == QEvent::Show && dynamic_cast<help::TTipDialog*>(watched) != nullptr) {
      openWhenShown.push_back(open);
      paintedWhenShown.push_back(paintedWithReturn);
    }
  });
  prepare_ = [](TFrmFiscora2003Main&) {
    TRegIniFile settings(AppRegistryKey());
    settings.WriteBool(help::kTipSection, help::kTipShowOnStartupValue, true);
    settings.WriteInteger(help::kTipSection, help::kTipShowTodayValue, help::TodayDayNumber() - 1);
  };
  TFrmFiscora2003Main& window = Start({saved});
  ASSERT_TRUE(qttesting::WaitUntil([&window] { return HelpFeatureOf(window).Tips().Dialog() != nullptr; }));
  EXPECT_EQ(window.StartFile(), saved);
  EXPECT_EQ(openWhenShown, std::vector<bool>{true});
  EXPECT_EQ(paintedWhenShown, std::vector<bool>{true}) << "the tip came before the window painted its return";
  HelpFeatureOf(window).Tips().Dialog()->accept();
  Close();
}

}  // namespace
}  // namespace shellwindowtest
