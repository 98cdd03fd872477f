// The window's first paint with its return is the screen the user keeps:
// started as the main block starts it, the window lays out the guide's help
// and applies its layout's commands to the tool bar before it first paints,
// so that nothing on it changes once it has settled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "qtshared/testing/guardedwait.h"

namespace {

using shellwindowtest::InterviewPane;
using shellwindowtest::ReturnWindow;

// What the window shows that the start sets: the guide's help text, whether
// its wrapped lines have their room, and the tool bar's buttons as shown.
struct TScreen {
  QString Help;
  bool HelpWhole = false;
  QStringList ToolBar;  // each shown button's name and whether it is enabled
  bool operator==(const TScreen&) const = default;
};

TScreen ScreenOf(TFrmFiscora2003Main& window) {
  TScreen screen;
  QLabel& help = InterviewPane(window).HelpLabel();
  if (help.isVisibleTo(&window)) {
    screen.Help = help.text();
    screen.HelpWhole = help.height() >= help.heightForWidth(help.width());
  }
  for (QToolBar* bar : window.findChildren<QToolBar*>()) {
    if (!bar->isVisibleTo(&window)) continue;
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      if (action->isSeparator() || button == nullptr || !button->isVisibleTo(&window)) continue;
      screen.ToolBar << action->objectName() + (action->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
    }
  }
  return screen;
}

std::ostream& operator<<(std::ostream& out, const TScreen& screen) {
  return out << "help \"" << screen.Help.left(60).toStdString() << "\"" << (screen.HelpWhole ? " whole" : " cut")
             << ", tool bar: " << screen.ToolBar.join(QStringLiteral(", ")).toStdString();
}

// Takes what Take reads of the window as its first paint with its return
// open shows it.
template <typename T>
class TFirstPaint : public QObject {
 public:
  TFirstPaint(std::function<TFrmFiscora2003Main*()> window, std::function<T(TFrmFiscora2003Main&)> take)
      : window_(std::move(window)), take_(std::move(take)) {
    qApp->installEventFilter(this);
  }
  ~TFirstPaint() override { qApp->removeEventFilter(this); }
  std::optional<T> Seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    TFrmFiscora2003Main* window = window_();
    if (!Seen && event->type() == QEvent::Paint && widget != nullptr && window != nullptr &&
        widget->window() == window && window->File() != nullptr)
      Seen = take_(*window);
    return false;
  }

 private:
  std::function<TFrmFiscora2003Main*()> window_;
  std::function<T(TFrmFiscora2003Main&)> take_;
};

TEST_F(ReturnWindow, TheFirstPaintWithTheReturnShowsTheLayoutsScreenAsItStays) {
  for (const std::int32_t layout : {kLayoutInterview, kLayoutForms}) {
    SCOPED_TRACE(layout == kLayoutInterview ? "the guide" : "the forms");
    layoutMode_ = layout;  // the window that saves the return leaves it for the next start
    const std::string saved = SaveNewReturn("FirstPaint.S03").string();
    TFirstPaint<TScreen> firstPaint([this] { return window_.get(); }, ScreenOf);
    TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
    ASSERT_NE(window.File(), nullptr);
    const TScreen settled = ScreenOf(window);
    ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
    if (layout == kLayoutInterview) {
      EXPECT_FALSE(settled.Help.isEmpty()) << "the guide's first step shows no help";
      EXPECT_TRUE(settled.HelpWhole);
    } else {
      EXPECT_TRUE(settled.Help.isEmpty()) << "the forms layout shows the guide";
    }
    EXPECT_FALSE(settled.ToolBar.isEmpty());
    EXPECT_EQ(*firstPaint.Seen, settled);
    Close();
  }
}

// The forms viewers built in the window's form tabs (shown or waiting
// there), and the form and copy of the tab in front.
struct TFormsBuilt {
  int Viewers = 0;
  TPagePosition Front;
};

TFormsBuilt FormsBuiltIn(TFrmFiscora2003Main& window) {
  TFormsBuilt built;
  for (QWidget* widget : window.FormTabControl().findChildren<QWidget*>())
    if (dynamic_cast<THTMLBrowser*>(widget) != nullptr) ++built.Viewers;
  if (IFormTabView* front = window.Tabs().FrontView()) built.Front = front->GetPage();
  return built;
}

// The guide's layout hides the forms: nothing of the form in front is built
// before the window first paints; the forms layout, once chosen, shows that
// form's viewer, built as it shows.
TEST_F(ReturnWindow, TheFormInFrontIsBuiltWhenTheFormsLayoutFirstShowsIt) {
  layoutMode_ = kLayoutInterview;
  const std::string saved = SaveNewReturn("Hidden.S03").string();
  TFirstPaint<TFormsBuilt> firstPaint([this] { return window_.get(); }, FormsBuiltIn);
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
  ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
  EXPECT_EQ(firstPaint.Seen->Viewers, 0) << "a forms viewer built behind the guide";
  const TPagePosition front = firstPaint.Seen->Front;
  ASSERT_GE(front.FormNo, 0) << "no form in front";
  shellwindowtest::Settle();
  EXPECT_EQ(FormsBuiltIn(window).Viewers, 0) << "built once the window settled";

  shellwindowtest::ChooseLayout(window, kLayoutForms);
  auto* shown = dynamic_cast<THTMLBrowser*>(window.FormTabControl().currentWidget());
  ASSERT_NE(shown, nullptr) << "the forms layout shows no form";
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->ShownPage().FormNo, front.FormNo);
  EXPECT_EQ(shown->ShownPage().Slip, front.Slip);
  Close();
}

// The tool bar's buttons built on it that do not show (its extension
// button aside).
int HiddenToolButtons(TFrmFiscora2003Main& window) {
  int hidden = 0;
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    for (QAction* action : bar->actions())
      if (QWidget* button = bar->widgetForAction(action); button != nullptr && !button->isVisibleTo(&window)) ++hidden;
  return hidden;
}

// The guide's layout hides the tool bar's editing buttons: none is built
// before the window first paints; the forms layout, once chosen, shows them
// as a window started in it does.
TEST_F(ReturnWindow, TheEditingButtonsAreBuiltWhenTheFormsLayoutFirstShowsThem) {
  layoutMode_ = kLayoutForms;
  const std::string saved = SaveNewReturn("Buttons.S03").string();
  TScreen startedInForms = ScreenOf(StartAsTheMainBlock({saved}));
  Close();

  layoutMode_ = kLayoutInterview;
  SaveNewReturn("Buttons.S03");
  TFirstPaint<int> firstPaint([this] { return window_.get(); }, HiddenToolButtons);
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
  ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
  EXPECT_EQ(*firstPaint.Seen, 0) << "hidden buttons built behind the guide";
  const QStringList guideBar = ScreenOf(window).ToolBar;
  shellwindowtest::ChooseLayout(window, kLayoutForms);
  const QStringList formsBar = ScreenOf(window).ToolBar;
  EXPECT_GT(formsBar.size(), guideBar.size());
  EXPECT_EQ(formsBar, startedInForms.ToolBar);
  Close();
}

// Whether the guide's pages after "Start" are all enabled.
bool GuidePagesEnabled(TFrmFiscora2003Main& window) {
  const QTabWidget& pages = shellwindowtest::Interview(window).PageControl();
  for (const TInterviewPage page : {TInterviewPage::Prepare, TInterviewPage::Check, TInterviewPage::Finish})
    if (!pages.isTabEnabled(static_cast<int>(page))) return false;
  return true;
}

// Shows each event the window's widgets take to See, up to the window's
// first paint with its return.
class TUntilFirstPaint : public QObject {
 public:
  using TSee = std::function<void(TFrmFiscora2003Main&, QObject*, QEvent*)>;
  TUntilFirstPaint(std::function<TFrmFiscora2003Main*()> window, TSee see)
      : window_(std::move(window)), see_(std::move(see)) {
    qApp->installEventFilter(this);
  }
  ~TUntilFirstPaint() override { qApp->removeEventFilter(this); }
  bool Painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    TFrmFiscora2003Main* window = window_();
    if (Painted || window == nullptr || window->Interview() == nullptr) return false;
    see_(*window, watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window && window->File() != nullptr)
      Painted = true;
    return false;
  }

 private:
  std::function<TFrmFiscora2003Main*()> window_;
  TSee see_;
};

// The window's first update of its commands' states runs with its return
// open: none runs before the start message, over a window without a return,
// to disable the guide's pages that the return enables again (each change
// lays the page control and the window out once more).
TEST_F(ReturnWindow, TheGuidesPagesStayEnabledThroughAStartWithAReturn) {
  layoutMode_ = kLayoutInterview;
  const std::string saved = SaveNewReturn("Pages.S03").string();
  bool disabledSeen = false;
  TUntilFirstPaint disabled([this] { return window_.get(); },
                            [&disabledSeen](TFrmFiscora2003Main& window, QObject*, QEvent*) {
                              if (!GuidePagesEnabled(window)) disabledSeen = true;
                            });
  TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
  ASSERT_NE(window.File(), nullptr);
  ASSERT_TRUE(disabled.Painted) << "no paint with the return open";
  EXPECT_FALSE(disabledSeen) << "the pages were disabled before the return opened";
  EXPECT_TRUE(GuidePagesEnabled(window));
  Close();
}

// A menu's items as it shows them: a command by its name, "-" for a
// separator, a sub-menu or a recent file by its caption (a file's without
// its folder).
QStringList ItemsOf(const QMenu& menu) {
  QStringList items;
  for (const QAction* item : menu.actions()) {
    if (item->isSeparator()) items << QStringLiteral("-");
    else if (!item->objectName().isEmpty()) items << item->objectName();
    else items << item->text().section(QLatin1Char('/'), -1);
  }
  return items;
}

// The items the menus of the bar and their sub-menus hold together.
qsizetype ItemsHeld(const QList<QAction*>& menus) {
  qsizetype held = 0;
  for (const QAction* action : menus)
    if (const QMenu* menu = action->menu()) held += menu->actions().size() + ItemsHeld(menu->actions());
  return held;
}

using TMenus = std::map<QString, QStringList>;  // each menu's items by its caption

// The menus of the window with its return in the forms layout, a return
// saved before it among the recent files, as they have always shown.
const TMenus kMenus = {
    {"&File",
     {"FileNewItem", "AFileOpen", "AFileSave", "AFileSaveAs", "AFileClose", "AFileBringForward", "AFileImport",
      "AFilePrint", "AFilePrintSetup", "AFileFileByInternet", "AFileProperties", "AFileTallymanImport", "-", "-",
      "Other.S03", "AFileExit"}},
    {"&Edit",
     {"AEditUndo", "AEditRedo", "AEditCut", "AEditCopy", "AEditPaste", "AEditOverride", "AEditFormatoverride", "-",
      "AEditAttachMemo", "AEditAttachTape", "AEditAdditionalInformation", "-", "AEditInsertRow", "AEditDeleteRow",
      "AEditInsertColumn", "AEditDeleteColumn", "Re&view marks"}},
    {"Re&view marks", {"AEditNoFieldMarking", "AEditSignOff", "AEditProvisional", "AEditCorrectionRequired"}},
    {"Fo&rm",
     {"AGotoFormExplorer",
      "AFormClose",
      "AFormNew",
      "AFormClear",
      "AFormBack",
      "AFormSpouse",
      "AFormOpenLink",
      "AFormOpenList",
      "AFormProvincial",
      "AFormDelete",
      "AFormNextCopy",
      "AFormPreviousCopy",
      "AFormNextForm",
      "AFormPreviousForm",
      "-",
      "AAuditShow",
      "AAuditNextAuditMessage",
      "AAuditPreviousAuditMessage",
      "AFormPrint",
      "AFormShortCut0",
      "AFormRSIView"}},
    {"&Options", {"AOptionsGuidepost", "AOptionsForms", "AOptionsSplitScreen", "-", "AOptionsToolbar"}},
    {"&Help",
     {"AHelpContents", "AHelpFiscoraWebsite", "AHelpTipOfTheDay", "-", "AHelpCheckForUpdates", "AHelpFreshline", "-",
      "AHelpAbout"}},
};

QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void CloseMenus() {
  while (QMenu* open = OpenMenu()) QTest::keyClick(open, Qt::Key_Escape);
}

// Walks the menu bar from the keyboard as a user does: Alt+F opens File and
// the Right arrow each menu after it, until File opens again; in Edit, Up
// reaches Review marks (its last item), Right opens it and Left goes back.
TMenus OpenedByKeys(TFrmFiscora2003Main& window) {
  TMenus seen;
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, Qt::Key_F, Qt::AltModifier);
  QMenu* menu = nullptr;
  while (shellwindowtest::WaitUntil([&menu] { return OpenMenu() != nullptr && OpenMenu() != menu; }) &&
         !seen.contains(OpenMenu()->title())) {
    menu = OpenMenu();
    seen[menu->title()] = ItemsOf(*menu);
    if (menu->title() == QStringLiteral("&Edit")) {
      QTest::keyClick(menu, Qt::Key_Up);
      QTest::keyClick(menu, Qt::Key_Right);
      if (shellwindowtest::WaitUntil([menu] { return OpenMenu() != menu; }))
        seen[OpenMenu()->title()] = ItemsOf(*OpenMenu());
      QTest::keyClick(OpenMenu(), Qt::Key_Left);
      QTest::keyClick(menu, Qt::Key_Up);  // off the sub-menu, for Right to move on
    }
    QTest::keyClick(menu, Qt::Key_Right);
  }
  CloseMenus();
  return seen;
}

// Opens each menu of the bar with a click on its caption, and a sub-menu in
// it with a click on its item.
TMenus OpenedByMouse(TFrmFiscora2003Main& window) {
  TMenus seen;
  QMenuBar& bar = *window.menuBar();
  for (QAction* top : bar.actions()) {
    QMenu* menu = top->menu();
    if (!top->isVisible() || menu == nullptr) continue;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(top).center());
    if (!shellwindowtest::WaitUntil([menu] { return menu->isVisible(); })) continue;
    seen[menu->title()] = ItemsOf(*menu);
    for (QAction* item : menu->actions()) {
      QMenu* sub = item->menu();
      if (sub == nullptr) continue;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      if (shellwindowtest::WaitUntil([sub] { return sub->isVisible(); })) seen[sub->title()] = ItemsOf(*sub);
    }
    CloseMenus();
  }
  return seen;
}

// The menus hold no item when the window first paints (nor until they
// open): a menu's first opening, from the keyboard or with the mouse, puts
// in the items it has always shown.
TEST_F(ReturnWindow, TheMenusTakeTheItemsTheyAlwaysShowedWhenTheyFirstOpenNotBeforeTheFirstPaint) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "from the keyboard" : "with the mouse");
    SaveNewReturn("Other.S03");
    const std::string saved = SaveNewReturn("Menus.S03").string();
    TFirstPaint<qsizetype> firstPaint(
        [this] { return window_.get(); },
        [](TFrmFiscora2003Main& window) { return ItemsHeld(window.menuBar()->actions()); });
    TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
    ASSERT_NE(window.File(), nullptr);
    ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
    EXPECT_EQ(*firstPaint.Seen, 0) << "items in the menus at the first paint";
    EXPECT_EQ(ItemsHeld(window.menuBar()->actions()), 0) << "items in the menus before they open";
    window.activateWindow();
    ASSERT_TRUE(qttesting::WaitForWindowActive(&window));
    EXPECT_EQ(keys ? OpenedByKeys(window) : OpenedByMouse(window), kMenus);
    Close();
  }
}

// Counts the layout requests the window's widgets take while it lives.
class TLayoutRequests : public QObject {
 public:
  explicit TLayoutRequests(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~TLayoutRequests() override { qApp->removeEventFilter(this); }
  QStringList Taken;  // each widget's class and name

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::LayoutRequest && widget != nullptr && widget->window() == &window_)
      Taken << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    return false;
  }

 private:
  QWidget& window_;
};

// Each key, click or change of focus runs the idle update: on a window whose
// commands' states stay as they are it lays nothing out again (a tool bar
// button hidden and shown again, a tab enabled again, the guide's tasks
// placed again each lay the window out and paint it once more).
TEST_F(ReturnWindow, AnIdleUpdateThatChangesNoStateLaysNothingOut) {
  for (const std::int32_t layout : {kLayoutInterview, kLayoutForms}) {
    SCOPED_TRACE(layout == kLayoutInterview ? "the guide" : "the forms");
    layoutMode_ = layout;
    const std::string saved = SaveNewReturn("Idle.S03").string();
    TFrmFiscora2003Main& window = StartAsTheMainBlock({saved});
    ASSERT_NE(window.File(), nullptr);
    shellwindowtest::Settle();
    const TScreen before = ScreenOf(window);
    TLayoutRequests requests(window);
    QObject elsewhere;  // the focus moving anywhere asks for the update
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(&elsewhere, &focusIn);
    ASSERT_TRUE(window.IdleUpdatePending());
    shellwindowtest::Settle();
    EXPECT_TRUE(requests.Taken.isEmpty()) << "laid out: " << requests.Taken.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(ScreenOf(window), before);
    Close();
  }
}

// The guide's page control as it shows: its tab bar's place, each tab's
// text and place, and its scroll buttons shown or not.
struct TGuideTabs {
  QRect Bar;
  QStringList Tabs;
  QStringList ScrollButtons;
  bool operator==(const TGuideTabs&) const = default;
};

TGuideTabs GuideTabsOf(TFrmFiscora2003Main& window) {
  const QTabBar& bar = *shellwindowtest::Interview(window).PageControl().tabBar();
  TGuideTabs tabs{bar.geometry(), {}, {}};
  for (int index = 0; index < bar.count(); ++index) {
    const QRect place = bar.tabRect(index);
    tabs.Tabs << QStringLiteral("%1 at %2,%3 %4x%5")
                     .arg(bar.tabText(index))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height());
  }
  for (const QToolButton* button : bar.findChildren<QToolButton*>())
    tabs.ScrollButtons << (button->isVisibleTo(&bar) ? QStringLiteral("shown") : QStringLiteral("hidden"));
  return tabs;
}

std::ostream& operator<<(std::ostream& out, const TGuideTabs& tabs) {
  return out << "bar " << tabs.Bar.width() << "x" << tabs.Bar.height() << ": "
             << tabs.Tabs.join(QStringLiteral(", ")).toStdString() << "; scroll buttons "
             << tabs.ScrollButtons.join(QStringLiteral(", ")).toStdString();
}

// A couple's return names its client on the guide's "Prepare", "Check" and
// "Finish" tabs: the tab bar takes the three names in one layout of its
// tabs before the first paint (its two scroll buttons shown once), and
// shows them then as it keeps them.
TEST_F(ReturnWindow, TheGuidesTabsTakeTheClientsNameInOneLayoutBeforeTheFirstPaint) {
  layoutMode_ = kLayoutInterview;
  const std::string path = SaveCoupleReturn("Couple.S03").string();
  ASSERT_FALSE(HasFailure());
  // Each layout of the tabs wider than the bar's room shows its scroll
  // buttons while it measures.
  int scrollButtonsShown = 0;
  TUntilFirstPaint scrollButtons(
      [this] { return window_.get(); },
      [&scrollButtonsShown](TFrmFiscora2003Main& window, QObject* watched, QEvent* event) {
        const QTabBar* bar = shellwindowtest::Interview(window).PageControl().tabBar();
        if (event->type() == QEvent::Show && watched->parent() == bar && qobject_cast<QToolButton*>(watched) != nullptr)
          ++scrollButtonsShown;
      });
  TFirstPaint<TGuideTabs> firstPaint([this] { return window_.get(); }, GuideTabsOf);
  TFrmFiscora2003Main& window = StartAsTheMainBlock({path});
  ASSERT_NE(window.File(), nullptr);
  ASSERT_TRUE(firstPaint.Seen.has_value()) << "no paint with the return open";
  const TGuideTabs settled = GuideTabsOf(window);
  EXPECT_EQ(*firstPaint.Seen, settled);
  ASSERT_EQ(settled.Tabs.size(), 4);
  EXPECT_TRUE(settled.Tabs[1].startsWith(QStringLiteral("Prepare - "))) << settled;
  EXPECT_TRUE(settled.Tabs[3].startsWith(QStringLiteral("Finish - "))) << settled;
  EXPECT_LE(scrollButtonsShown, 2) << "the tabs laid out again for each name";
  Close();
}

}  // namespace
