// The navigator's Tasks clicked while a box of the page is being typed in:
// the task under the pointer runs, and no other, whatever leaving the box
// does to the list of tasks.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa103.h"

namespace journeys {
namespace {

namespace SA103 = fields::SA103;

// The self-employment tabs, in order, as their captions end, and no
// employment page opened on the way.
TStep BusinessTabsAre(const QStringList& captions) {
  return Check("the business tabs are " + captions.join(QStringLiteral(", ")).toStdString(),
               [captions](Journey& journey) {
                 QTabBar* bar = journey.Window().FormTabControl().tabBar();
                 QStringList all, businesses;
                 for (int i = 0; i < bar->count(); ++i) {
                   const QString shown = bar->tabText(i).remove(QLatin1Char('&')).trimmed();
                   all << shown;
                   if (shown.contains(QStringLiteral("SA103"))) businesses << shown.section(QLatin1Char(' '), -1);
                 }
                 EXPECT_EQ(businesses, captions) << all.join(QStringLiteral(", ")).toStdString();
                 EXPECT_FALSE(all.join(QLatin1Char(' ')).contains(QStringLiteral("SA101")))
                     << all.join(QStringLiteral(", ")).toStdString();
               });
}

// The turnover is typed and the box left only by the click on the task.
TEST_F(Journey, ATaskClickedFromABoxBeingTypedInRunsThatTaskAlone) {
  const TBox turnover = NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Self-employment (SA103#)"), InFront("SA103#1"),
       TypeInto(TextBox(SA103::kShape, SA103::kBox3_1Text), "Smith Plumbing"), ClickBox(turnover), Type("45000"),
       ClickTask("New Self-employment"), InFront("SA103#2"), BusinessTabsAre({"SA103#1", "SA103#2"}),
       TypeInto(TextBox(SA103::kShape, SA103::kBox3_1Text), "Smith Heating"), ClickBox(turnover), Type("1200"),
       ClickTask("New Self-employment"), InFront("SA103#3"), BusinessTabsAre({"SA103#1", "SA103#2", "SA103#3"}),
       SaveAs("Tasks.S03")});
  ExpectStored("Tasks.S03", {{TextBox(SA103::kShape, SA103::kBox3_1Text, 1), "Smith Plumbing"},
                             {NumberBox(SA103::kShape, turnover.Field, 1), "45000.00"},
                             {TextBox(SA103::kShape, SA103::kBox3_1Text, 2), "Smith Heating"},
                             {NumberBox(SA103::kShape, turnover.Field, 2), "1200.00"},
                             {TextBox(SA103::kShape, SA103::kBox3_1Text, 3), ""}});
}

}  // namespace
}  // namespace journeys
