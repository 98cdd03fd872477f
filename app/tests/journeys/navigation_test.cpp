// Forms opened in a mixed order beside the tab in front: every tab's digit
// is its place and Alt with the digit brings that place forward; the
// navigator follows the tab in front, shows every form's name whole, stays
// put as the Tasks follow the focused box, and keeps the width the user
// gives it in the settings as soon as it is given. F4 brings it up from any
// layout, the guide's too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "module/calc/fields/sa100.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

QTabBar& Tabs(Journey& journey) { return *journey.Window().FormTabControl().tabBar(); }

// "  &3. SA101#1" reads as SA101#1.
QString FormOfTab(const QString& caption) {
  const qsizetype dot = caption.indexOf(QStringLiteral(". "));
  return (dot < 0 ? caption : caption.mid(dot + 2)).trimmed();
}

TStep EachTabsDigitIsItsPlace() {
  return Check("each tab's digit is its place", [](Journey& journey) {
    QTabBar& bar = Tabs(journey);
    ASSERT_GE(bar.count(), 4) << journey.Describe();
    for (int i = 0; i < bar.count() && i < 9; ++i)
      EXPECT_TRUE(bar.tabText(i).startsWith(QStringLiteral("  &%1. ").arg(i + 1)))
          << "place " << i + 1 << " reads \"" << bar.tabText(i).toStdString() << "\"";
  });
}

TStep NavigatorSelectsTheFormInFront() {
  return Check("the navigator selects the form in front", [](Journey& journey) {
    QTabBar& bar = Tabs(journey);
    QTreeWidgetItem* selected = journey.Window().Navigator().Tree().currentItem();
    ASSERT_NE(selected, nullptr) << "nothing is selected in the navigator";
    const QString form = FormOfTab(bar.tabText(bar.currentIndex()));
    EXPECT_TRUE(selected->text(0).contains(QLatin1Char('(') + form + QLatin1Char(')')))
        << "the tab in front shows " << form.toStdString() << ", the navigator selects "
        << selected->text(0).toStdString();
  });
}

// Alt with each place's digit, from the last place to the first: the tab of
// that place comes forward, and the navigator follows it.
TStep AltDigitsBringTheirPlacesForward() {
  return {"Alt with each digit", [](Journey& journey) {
            QTabBar& bar = Tabs(journey);
            for (int place = std::min(bar.count(), 9); place >= 1; --place) {
              SCOPED_TRACE("Alt+" + std::to_string(place));
              Press(Qt::Key_0 + place, Qt::AltModifier).Do(journey);
              Journey::Settle();
              EXPECT_EQ(bar.currentIndex(), place - 1) << journey.Describe();
              NavigatorSelectsTheFormInFront().Do(journey);
            }
          }};
}

// The working sheets' longest names would take half the window: the
// navigator leaves them to its width the user gives it.
TStep NavigatorShowsEveryNameWhole() {
  return Check("the navigator shows every form's name whole, or its tool tip does", [](Journey& journey) {
    QTreeWidget& tree = journey.Window().Navigator().Tree();
    const int room = tree.viewport()->width();
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
      QTreeWidgetItem* group = tree.topLevelItem(g);
      for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* item = group->child(i);
        const int right =
            tree.visualItemRect(item).left() + QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
        if (right <= room) continue;
        const QString tip = item->toolTip(0);
        EXPECT_TRUE(!tip.isEmpty() && item->text(0).startsWith(tip))
            << item->text(0).toStdString() << " is cut off and its tool tip reads " << tip.toStdString();
      }
    }
  });
}

// The tree's place on the screen, which the Tasks below it must not move.
QRect TreeOnScreen(Journey& journey) {
  QTreeWidget& tree = journey.Window().Navigator().Tree();
  return QRect(tree.mapToGlobal(QPoint(0, 0)), tree.size());
}

TEST_F(Journey, TabsOpenedInAnyOrderKeepTheirPlacesDigitsAndTheNavigatorFollowsThem) {
  StartWindow();
  QRect tree;
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), NavigatorShowsEveryNameWhole(),
       Check("where the tree is", [&tree](Journey& journey) { tree = TreeOnScreen(journey); }),
       // Each new form opens beside the tab in front, wherever that is.
       Press(Qt::Key_1, Qt::AltModifier), Navigate("Land and property"), Press(Qt::Key_1, Qt::AltModifier),
       Navigate("Employment (SA101#)"), Press(Qt::Key_3, Qt::AltModifier), Navigate("Self-employment (SA103#)"),
       NavigatorSelectsTheFormInFront(), EachTabsDigitIsItsPlace(), AltDigitsBringTheirPlacesForward(),
       // A box focused: the Tasks follow it, the tree stays where it was.
       Navigate("Tax return (SA100)"), ClickBox(NumberBox(SA100::kShape, SA100::kBox10_1)),
       Check("the tree has not moved", [&tree](Journey& journey) { EXPECT_EQ(TreeOnScreen(journey), tree); })});
}

// Presses on the tab of the form, moves the mouse onto the tab of the other
// form and lets go there.
TStep DragTab(const QString& form, const QString& ontoForm) {
  return {"drag the tab of " + form.toStdString() + " onto " + ontoForm.toStdString(), [=](Journey& journey) {
            QTabBar& bar = Tabs(journey);
            int from = -1, onto = -1;
            for (int i = 0; i < bar.count(); ++i) {
              if (FormOfTab(bar.tabText(i)) == form) from = i;
              if (FormOfTab(bar.tabText(i)) == ontoForm) onto = i;
            }
            ASSERT_TRUE(from >= 0 && onto >= 0) << journey.Describe();
            const QPoint start = bar.tabRect(from).center(), end = bar.tabRect(onto).center();
            QTest::mousePress(&bar, Qt::LeftButton, {}, start);
            QTest::mouseMove(&bar, (start + end) / 2);
            QTest::mouseMove(&bar, end);
            QTest::mouseRelease(&bar, Qt::LeftButton, {}, end);
          }};
}

// The forms of the tabs in order, each place with its digit.
TStep TabsShow(const QStringList& forms) {
  return Check("the tabs show " + forms.join(QStringLiteral(", ")).toStdString(), [forms](Journey& journey) {
    QTabBar& bar = Tabs(journey);
    QStringList shown;
    for (int i = 0; i < bar.count(); ++i) {
      shown << FormOfTab(bar.tabText(i));
      if (i < 9) {
        EXPECT_TRUE(bar.tabText(i).startsWith(QStringLiteral("  &%1. ").arg(i + 1))) << "place " << i + 1;
      }
    }
    EXPECT_EQ(shown.join(QStringLiteral(", ")).toStdString(), forms.join(QStringLiteral(", ")).toStdString());
  });
}

TEST_F(Journey, AFormsTabDraggedToTheFrontStaysThereAndTakesTheFirstDigit) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), Press(Qt::Key_1, Qt::AltModifier),
       Navigate("Employment (SA101#)"), Check("two forms or more", [](Journey& journey) {
         ASSERT_GE(Tabs(journey).count(), 2) << journey.Describe();
       })});
  QStringList before;
  for (int i = 0; i < Tabs(*this).count(); ++i) before << FormOfTab(Tabs(*this).tabText(i));
  ASSERT_GE(before.indexOf(QStringLiteral("SA101#1")), 1) << Describe();
  QStringList after = before;
  after.move(after.indexOf(QStringLiteral("SA101#1")), 0);
  Run({DragTab(QStringLiteral("SA101#1"), before.front()), TabsShow(after), InFront(QStringLiteral("SA101#1")),
       Press(Qt::Key_2, Qt::AltModifier), InFront(before.front()), Press(Qt::Key_1, Qt::AltModifier),
       InFront(QStringLiteral("SA101#1")), TabsShow(after)});
}

TEST_F(Journey, TheNavigatorsWidthIsKeptAsSoonAsTheUserGivesIt) {
  StartWindow();
  int given = 0;
  Run({Menu({"File", "New"}),
       Check("the navigator is wider once dragged",
             [&given](Journey& journey) {
               auto* splitter = qobject_cast<QSplitter*>(journey.Window().Navigator().parentWidget()->parentWidget());
               ASSERT_NE(splitter, nullptr);
               QWidget* handle = splitter->handle(1);
               const QPoint grip = handle->rect().center();
               const int before = splitter->sizes().value(0);
               QTest::mousePress(handle, Qt::LeftButton, {}, grip);
               QTest::mouseMove(handle, grip + QPoint(40, 0));
               QTest::mouseMove(handle, grip + QPoint(80, 0));
               QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(80, 0));
               given = splitter->sizes().value(0);
               EXPECT_GT(given, before);
             }),
       Check("the settings hold the width before the program ends", [&given](Journey& journey) {
         ASSERT_TRUE(qttesting::WaitUntil(
             [&given] {
               TRegIniFile settings(AppRegistryKey());
               return settings.ReadInteger("MainWindow\\Forms", "NavigatorWidth", 0) == given;
             },
             3000))
             << "the stored width is not " << given;
         EXPECT_TRUE(journey.Window().isVisible());
       })});
}

// F4's search says what it takes, and what its tip shows opens that copy.
TEST_F(Journey, TheFormSearchSaysWhatItTakes) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), Navigate("Tax return (SA100)"), Press(Qt::Key_F4),
       Check("the search's tip names a form and a copy",
             [](Journey&) {
               auto* search = qobject_cast<QLineEdit*>(QApplication::focusWidget());
               ASSERT_NE(search, nullptr) << "F4 did not put the keyboard in the search";
               EXPECT_TRUE(search->toolTip().contains(QStringLiteral("SA103#2"))) << search->toolTip().toStdString();
               EXPECT_TRUE(search->toolTip().contains(QStringLiteral("short name"))) << search->toolTip().toStdString();
             }),
       Type("SA103#2"), Press(Qt::Key_Return), InFront("SA103#2")});
}

// F4 in the guide's layout: the navigator shows with the keyboard in its
// search box and the Forms layout in use, and the form the search finds is
// the one in front, on the screen.
TEST_F(Journey, F4InTheGuideShowsTheNavigatorAndTheFormItsSearchFinds) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({}, {.Layout = kLayoutInterview});
  Run({OpenFile("Couple.S03"), Press(Qt::Key_F4),
       Check("the navigator shows with the keyboard in its search box",
             [](Journey& journey) {
               TNavigatorPanel& navigator = journey.Window().Navigator();
               EXPECT_TRUE(navigator.SearchBox().isVisible()) << journey.Describe();
               EXPECT_EQ(QApplication::focusWidget(), &navigator.SearchBox()) << journey.Describe();
               EXPECT_TRUE(journey.Window().Interview()->LayoutActions()[kLayoutForms]->isChecked());
             }),
       Type("SA103#2"), Press(Qt::Key_Return), InFront("SA103#2"),
       Check("the form found shows, and the search is empty again", [](Journey& journey) {
         EXPECT_TRUE(journey.FrontBrowser().isVisible()) << journey.Describe();
         EXPECT_TRUE(journey.Window().Navigator().SearchBox().text().isEmpty());
       })});
}

// The keyboard in the navigator: a click on a group's entry gives the tree
// the focus, then Down until the form's entry is highlighted (opening
// nothing on the way), then the key. The form (its tab's caption) is not in
// front before the key, so only the key can bring it there.
TStep OpenWithKeyInNavigator(const QString& itemText, const QString& tab, Qt::Key key,
                             Qt::KeyboardModifiers modifiers = {}) {
  return {"arrow to navigator " + itemText.toStdString() + ", then a key", [=](Journey& journey) {
            QTreeWidget& tree = journey.Window().Navigator().Tree();
            QTreeWidgetItem* group = tree.topLevelItem(0);
            ASSERT_NE(group, nullptr);
            tree.scrollToItem(group);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(group).center());
            Journey::Settle();
            QTabWidget& tabs = journey.Window().FormTabControl();
            const QString front = tabs.tabBar()->tabText(tabs.currentIndex());
            ASSERT_FALSE(QString(front).remove(QLatin1Char('&')).trimmed().endsWith(QLatin1Char(' ') + tab))
                << "the form is in front before the key: " << front.toStdString();
            for (int presses = 0; presses < 200; ++presses) {
              QTreeWidgetItem* current = tree.currentItem();
              if (current != nullptr && current->parent() != nullptr && current->text(0).startsWith(itemText)) break;
              QTest::keyClick(&tree, Qt::Key_Down);
            }
            QTreeWidgetItem* current = tree.currentItem();
            ASSERT_TRUE(current != nullptr && current->text(0).startsWith(itemText)) << "Down never reached it";
            Journey::Settle();
            ASSERT_EQ(tabs.tabBar()->tabText(tabs.currentIndex()), front) << "arrowing opened a form";
            QTest::keyClick(&tree, key, modifiers);
          }};
}

TEST_F(Journey, EnterSpaceAndTheKeypadsEnterOpenTheHighlightedForm) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), OpenWithKeyInNavigator("Self-employment: Second Ltd", "SA103#2", Qt::Key_Return),
       InFront("SA103#2"), OpenWithKeyInNavigator("Tax return", "SA100", Qt::Key_Enter, Qt::KeypadModifier),
       InFront("SA100"), OpenWithKeyInNavigator("Personal information", "SAInfo", Qt::Key_Space), InFront("SAInfo")});
}

}  // namespace
}  // namespace journeys
