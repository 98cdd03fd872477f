// The navigator and the status bar with the real module, driven as a user
// would: a supplementary form opened from the tree as a new copy, a box
// typed there updating the tax monitor in bold, and the field-code search.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "app/host/forminfront.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/browsertabview.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/browser/htmldrag.h"
#include "app/viewer/browser/htmledit.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"

namespace {

using shellwindowtest::FieldFrame;
using shellwindowtest::kEmploymentGroup;
using shellwindowtest::ReturnWindow;
using shellwindowtest::Settle;

// The employment pages' box 1.8, pay.

QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& prefix) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* group = tree.topLevelItem(i);
    for (int j = 0; j < group->childCount(); ++j)
      if (group->child(j)->text(0).startsWith(prefix)) return group->child(j);
  }
  return nullptr;
}

using shellwindowtest::MonitorPanel;

TEST_F(ReturnWindow, TheNavigatorOpensANewEmploymentPageWhosePayTurnsTheTaxMonitorBold) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Navigator.S03").string()});
  ASSERT_TRUE(window.File());
  QTreeWidget& tree = window.Navigator().Tree();
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Used forms"));

  // The employment pages have no copy yet: only the new-copy node.
  EXPECT_EQ(FindItem(tree, QStringLiteral("Employment (SA101#1)")), nullptr);
  QTreeWidgetItem* newCopy = FindItem(tree, QStringLiteral("Employment (SA101#)"));
  ASSERT_NE(newCopy, nullptr);
  tree.scrollToItem(newCopy);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(newCopy).center());
  Settle();
  THTMLBrowser* front = window.FormInFront().Browser();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(window.FormInFront().Position()->FormNo, fields::SA101::kForm);
  EXPECT_EQ(window.File()->GetClient()->GetCopyCount(kEmploymentGroup), 1);
  EXPECT_NE(FindItem(tree, QStringLiteral("Employment (SA101#1)")), nullptr) << "the new copy is listed";

  const std::size_t taxOwing = MonitorPanel(window.StatusMonitors(), QStringLiteral("Tax owing (overpaid)"));
  ASSERT_NE(taxOwing, 0u);
  const QString before = window.StatusMonitors().PanelValue(taxOwing);
  THTMLBrowser& browser = *front;
  TFieldFrame* pay = FieldFrame(browser, fields::SA101::kBox1_8);
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(browser.SetFocusFrame(pay, 0, false));
  QTest::keyClicks(browser.Editor(), "30000");
  QTest::keyClick(browser.Editor(), Qt::Key_Tab);
  Settle();
  EXPECT_NE(window.StatusMonitors().PanelValue(taxOwing), before);
  EXPECT_TRUE(window.StatusMonitors().PanelBold(taxOwing));
  EXPECT_EQ(window.StatusMonitors().PanelText(0), QStringLiteral("Modified"));
  ExpectLooksLikeReference(window, "app/program/tests/window/navigatorwindow.png");
}

// The interview layout hides the navigator: it is built and its tree
// filled when the forms layout shows it, with the form in front selected,
// and whenever it is asked for.
TEST_F(ReturnWindow, TheHiddenNavigatorIsFilledWhenItShows) {
  const std::string saved = SaveNewReturn("Hidden.S03").string();
  layoutMode_ = kLayoutInterview;
  TFrmFiscora2003Main& window = Start({saved});
  Settle();
  ASSERT_TRUE(window.File());
  EXPECT_EQ(window.findChild<QTreeWidget*>(QStringLiteral("vstNavigator")), nullptr) << "not built while hidden";

  shellwindowtest::ChooseLayout(window, kLayoutForms);
  auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("vstNavigator"));
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->isVisible());
  ASSERT_GT(tree->topLevelItemCount(), 0);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Used forms"));
  ASSERT_NE(tree->currentItem(), nullptr);
  ASSERT_NE(window.Tabs().FrontView(), nullptr);
  EXPECT_NE(tree->currentItem()->parent(), nullptr) << "a form's entry, not a group's";

  // Hidden again, the return closed: asked for, the tree is empty.
  shellwindowtest::ChooseLayout(window, kLayoutInterview);
  ASSERT_FALSE(tree->isVisibleTo(&window));
  ASSERT_TRUE(window.Commands().CloseOpenFile());
  Settle();
  EXPECT_EQ(window.Navigator().Tree().topLevelItemCount(), 0);
}

TEST_F(ReturnWindow, AFieldCodeThatGivesNoFormTurnsRedAndGoesNowhere) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Search.S03").string()});
  QLineEdit& box = window.Navigator().SearchBox();
  QPushButton& go = window.Navigator().GoButton();
  const std::size_t tabs = window.Tabs().Count();

  QTest::keyClicks(&box, "no such form");
  Settle();
  EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_FALSE(go.isEnabled());
  QTest::keyClick(&box, Qt::Key_Return);
  Settle();
  EXPECT_EQ(window.Tabs().Count(), tabs);
  EXPECT_EQ(box.text(), QStringLiteral("no such form"));

  box.clear();
  QTest::keyClicks(&box, "SA101");
  Settle();
  EXPECT_NE(box.palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_TRUE(go.isEnabled());
  QTest::mouseClick(&go, Qt::LeftButton);
  Settle();
  ASSERT_NE(window.Tabs().FrontView(), nullptr);
  EXPECT_EQ(window.Tabs().FrontView()->GetPosition().FormNo, fields::SA101::kForm);
  EXPECT_TRUE(box.text().isEmpty());
}

TEST_F(ReturnWindow, WithoutAReturnTheFileCommandsAreDisabledAndTheNavigatorEmpty) {
  TFrmFiscora2003Main& window = Start({});
  Settle();
  for (const char* caption : {"Save", "Save as...", "Close", "Import"}) {
    QAction* action = shellwindowtest::MenuCommand(window, QString::fromLatin1(caption));
    ASSERT_NE(action, nullptr) << caption;
    EXPECT_FALSE(action->isEnabled()) << caption;
  }
  EXPECT_EQ(window.Navigator().Tree().topLevelItemCount(), 0);
  EXPECT_EQ(window.StatusMonitors().PanelCount(), 1u);
}

// Drags a field of the return over the status bar and drops it there;
// whether the bar took it.
bool DropOnStatusBar(TFrmFiscora2003Main& window, const std::string& reference, QPoint point) {
  THTMLDragObject object = TextDragObject(reference, window.File()->GetFormSet(), window.font());
  THTMLDragMime mime(std::move(object));
  QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.statusBar(), &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window.statusBar(), &drop);
  return drop.isAccepted();
}

TEST_F(ReturnWindow, AFieldDroppedPastTheLastPanelAddsAMonitor) {
  TFrmFiscora2003Main& window = Start({SaveNewReturn("Drop.S03").string()});
  TStatusMonitors& monitors = window.StatusMonitors();
  const std::size_t panels = monitors.PanelCount();
  const int middle = window.statusBar()->height() / 2;
  EXPECT_FALSE(DropOnStatusBar(window, "SA100.B[3]", QPoint(5, middle))) << "not on the Modified panel";
  EXPECT_FALSE(DropOnStatusBar(window, "SA101.G[1]", QPoint(monitors.PanelsRight() + 10, middle)));
  ASSERT_TRUE(DropOnStatusBar(window, "SA100.B[3]", QPoint(monitors.PanelsRight() + 10, middle)));
  ASSERT_EQ(monitors.PanelCount(), panels + 1);
  EXPECT_FALSE(monitors.PanelText(panels).isEmpty());
}

// The widgets Tab stops at, in the window's Tab order: visible, taking Tab
// focus, named by their object name, else their class and text.
QStringList TabStops(QWidget& window) {
  QStringList names;
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) continue;
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) name += u'(' + button->text() + u')';
    names << name;
  }
  return names;
}

// The navigator is built as it first shows, after the rest of the window,
// yet Tab reaches it first, as in a window built whole: whether the forms
// layout shows it at the start or the user turns to the forms later.
TEST_F(ReturnWindow, TheNavigatorBuiltAsItShowsKeepsItsPlaceInTheTabOrder) {
  const QStringList navigatorFirst = {
      QStringLiteral("ExplorerPanelEdit"), QStringLiteral("ExplorerGoButton(Go!)"),
      QStringLiteral("vstNavigator"),      QStringLiteral("QToolButton(Tasks)"),
      QStringLiteral("tslForms"),          QStringLiteral("pgcForms"),
      QStringLiteral("pgcFormsTabs"),      QStringLiteral("stbPlusButton(+)"),
  };
  const std::string saved = SaveNewReturn("TabOrder.S03").string();
  for (const std::int32_t startLayout : {kLayoutForms, kLayoutInterview}) {
    SCOPED_TRACE(startLayout);
    layoutMode_ = startLayout;
    TFrmFiscora2003Main& window = Start({saved});
    Settle();
    shellwindowtest::ChooseLayout(window, kLayoutForms);
    const QStringList stops = TabStops(window);
    EXPECT_EQ(stops.mid(0, navigatorFirst.size()), navigatorFirst) << stops.join(u',').toStdString();
    EXPECT_EQ(stops.count(QStringLiteral("vstNavigator")), 1);
    Close();
  }
}

}  // namespace
