// The Edit menu on a focused box: Cut, Copy, Paste, Memo and Addition are
// offered whenever their keys would act there, and do what the keys do;
// without a return they are not offered.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/fields/qt/dlgtape.h"
#include "app/journeys/journey.h"
#include "app/shell/qt/program/mainwindow.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"

namespace journeys {
namespace editmenu {
namespace {

namespace SA100 = fields::SA100;

// Whether each command of the Edit menu is offered as the menu opens.
TStep EditOffers(std::vector<QString> commands, bool offered) {
  return Check("Edit offers " + std::string(offered ? "" : "none of ") + commands.front().toStdString() + "...",
               [=](Journey& journey) {
                 QMenu* edit = nullptr;
                 for (QAction* top : journey.Window().menuBar()->actions())
                   if (top->text().remove(QLatin1Char('&')) == QStringLiteral("Edit")) edit = top->menu();
                 ASSERT_NE(edit, nullptr);
                 // As the user opens it: the menu's opening runs its own updates.
                 emit edit->aboutToShow();
                 Journey::Settle();
                 for (const QString& command : commands) {
                   QAction* item = nullptr;
                   for (QAction* action : edit->actions())
                     if (action->text().remove(QLatin1Char('&')) == command) item = action;
                   ASSERT_NE(item, nullptr) << command.toStdString();
                   EXPECT_EQ(item->isEnabled(), offered) << command.toStdString();
                 }
                 emit edit->aboutToHide();
               });
}

TStep TapeOpens() {
  return InDialog("the addition tape, closed unused", [](QWidget& dialog) {
    EXPECT_NE(dynamic_cast<TDlgSCForm*>(&dialog), nullptr) << "another dialog opened";
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
}

TEST_F(Journey, TheEditMenuOffersAndDoesWhatTheFocusedBoxsKeysDo) {
  const TBox interest = NumberBox(SA100::kShape, SA100::kBox10_1);
  const TBox pension = NumberBox(SA100::kShape, SA100::kBox11_1);
  const std::vector<QString> onABox = {"Cut", "Copy", "Paste", "Memo", "Addition"};
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(interest), Type("120"),
       Press(Qt::Key_Home, Qt::ShiftModifier), EditOffers({"Cut", "Copy", "Memo", "Addition"}, true),
       Menu({"Edit", "Cut"}), ClickBox(pension), EditOffers({"Paste"}, true), Menu({"Edit", "Paste"}),
       Press(Qt::Key_Tab), ClickBox(pension), Press(Qt::Key_Home, Qt::ShiftModifier), Menu({"Edit", "Copy"}),
       ClickBox(interest), Menu({"Edit", "Paste"}), Press(Qt::Key_Tab), ClickBox(pension),
       WriteMemo("Pension statement"), Menu({"Edit", "Memo"}), TapeOpens(), ClickBox(interest),
       Menu({"Edit", "Addition"}), SaveAs("Edit.S03"),
       // Without a return no box takes them.
       AnswerDialog("OK"), Menu({"File", "Close"}), EditOffers(onABox, false)});
  ExpectStored("Edit.S03", {{interest, "120.00"}, {pension, "120.00"}, {MemoOf(pension), "Pension statement"}});
}

// The same on a box of the guide's page.
TEST_F(Journey, TheEditMenuOffersWhatTheGuidesBoxsKeysDo) {
  const TBox employee = ChoiceBox(SA100::kShape, SA100::kWereYouAnEmployeeOfficeHolderChoice);
  const TBox pay = NumberBox(fields::SA101::kShape, fields::SA101::kBox1_8);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(employee), TypeIntoGuide(employee, "Y"),
       GuideTo(pay), ClickGuideBox(pay), Type("21500"), Press(Qt::Key_Home, Qt::ShiftModifier),
       EditOffers({"Cut", "Copy", "Memo", "Addition"}, true), Menu({"Edit", "Copy"})});
}

}  // namespace
}  // namespace editmenu
}  // namespace journeys
