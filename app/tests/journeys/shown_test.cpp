// What the window shows of a return, as a user reads it: a monitor's figure
// written as the forms write it, an empty date box's placeholder, the help
// window's title, and the hint of File by internet while it is disabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "app/finish/qt/finishsheet.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;

const TBox kStatePension = NumberBox(SA100::kShape, SA100::kBox11_1);
const TBox kDateOfBirth = NumberBox(SA100::kShape, SA100::kBox22_6);

TStep MonitorFocusedBox() {
  return {"the monitors' plus button",
          [](Journey& journey) { QTest::mouseClick(&journey.Window().StatusMonitors().PlusButton(), Qt::LeftButton); }};
}

// Opens the menu bar's menu and rests the mouse on the command, then closes
// the menu; the status bar's text while it rested is checked.
TStep HoverMenuCommand(const QString& menuCaption, const QString& command, const QString& expectedHint, bool enabled) {
  return {"rest on " + command.toStdString(), [=](Journey& journey) {
            QMenuBar* bar = journey.Window().menuBar();
            QAction* top = MenuBarEntry(journey.Window(), menuCaption);
            ASSERT_TRUE(top != nullptr && top->menu() != nullptr) << "no menu " << menuCaption.toStdString();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            QMenu* menu = top->menu();
            ASSERT_TRUE(qttesting::WaitUntil([menu] { return menu->isVisible(); }));
            QAction* item = nullptr;
            for (QAction* action : menu->actions())
              if (Plain(action->text()).startsWith(command)) item = action;
            QString shown;
            if (item != nullptr) {
              // A menu just opened takes the first moves over it for the mouse
              // still where it opened the menu: the mouse rests on the command
              // as a user's does, moving on it until the status bar reads a hint.
              journey.WaitFor("the status bar to read the command's hint", [&] {
                QTest::mouseMove(menu, menu->actionGeometry(item).center());
                Journey::Settle();
                return journey.Window().statusBar()->currentMessage().contains(expectedHint);
              });
              shown = journey.Window().statusBar()->currentMessage();
            }
            menu->close();
            ASSERT_NE(item, nullptr) << "no command " << command.toStdString();
            EXPECT_EQ(item->isEnabled(), enabled);
            EXPECT_TRUE(shown.contains(expectedHint)) << "the status bar reads \"" << shown.toStdString() << "\"";
          }};
}

TEST_F(Journey, AMonitorAndAnEmptyDateShowAsTheFormsWriteThem) {
  MakeReturn("Pension.S03", "pension.txt");
  StartWindow();
  TStatusMonitors& monitors = Window().StatusMonitors();
  std::size_t panels = 0;
  Run({OpenFile("Pension.S03"), Navigate("Tax return (SA100)"), ShowsInBox(kStatePension, "25,000"),
       ShowsInBox(kDateOfBirth, "dd/mm/yyyy"), ClickBox(kStatePension),
       Check("the return's monitors", [&](Journey&) { panels = monitors.PanelCount(); }), MonitorFocusedBox(),
       Check("the new monitor", [&](Journey&) {
         ASSERT_EQ(monitors.PanelCount(), panels + 1);
         EXPECT_EQ(monitors.PanelValue(panels).toStdString(), "25,000");
       })});
}

TEST_F(Journey, TheHelpWindowIsTitledWithTheHelpSetsName) {
  StartWindow();
  Run({Press(Qt::Key_F1), Check("the help window's title", [](Journey&) {
         QStringList titles;
         for (QWidget* top : QApplication::topLevelWidgets())
           if (top->isVisible()) titles << top->windowTitle();
         EXPECT_TRUE(titles.contains(QStringLiteral("Fiscora 2003 Help")))
             << "the windows shown: " << titles.join(QStringLiteral(", ")).toStdString();
       })});
}

TEST_F(Journey, DisabledFileByInternetSaysWhatEnablesIt) {
  MakeReturn("Pension.S03", "pension.txt");
  StartWindow();
  Run({OpenFile("Pension.S03"),
       HoverMenuCommand(QStringLiteral("File"), QStringLiteral("Print setup"), QStringLiteral("Configure printers"),
                        true),
       // The return is filed on paper.
       HoverMenuCommand(QStringLiteral("File"), QStringLiteral("File by internet"),
                        QString::fromLatin1(kInternetFilingCaption), false)});
}

}  // namespace
}  // namespace journeys
