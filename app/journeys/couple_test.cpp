// A couple's return: the second self-employment page and the spouse's pages
// reached from the navigator and the Form menu, typed into, and kept on the
// right copy and the right client.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>

#include "app/journeys/journey.h"
#include "app/shell/mainwindow.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA103 = fields::SA103;
namespace SA105 = fields::SA105;
namespace SAInfo = fields::SAInfo;

// F9 walks the audit messages: one of them is on the second business's
// page, and F9 brings that page, not the first business's, to the front.
TStep WalkAuditTo(const QString& caption) {
  return {"F9 until " + caption.toStdString() + " is in front", [caption](Journey& journey) {
            QStringList seen;
            for (int presses = 0; presses < 60; ++presses) {
              Press(Qt::Key_F9).Do(journey);
              Journey::Settle(40);
              QTabBar* bar = journey.Window().FormTabControl().tabBar();
              const QString front = bar->tabText(bar->currentIndex()).remove(QLatin1Char('&')).trimmed();
              if (front.endsWith(QLatin1Char(' ') + caption)) return;
              if (!seen.contains(front)) seen << front;
            }
            FAIL() << "F9 brought only: " << seen.join(QStringLiteral(", ")).toStdString();
          }};
}

TEST_F(Journey, TheSecondSelfEmploymentAndTheSpousesPagesAreReachedAndKept) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"),
       // Copy 2 from the navigator.
       Navigate("Self-employment (SA103#2)"), InFront("SA103#2"),
       TypeInto(NumberBox(SA103::kShape, SA103::kYourTurnover_183), "2500"),
       // Copy 1, then copy 2 again with Form > Next copy.
       Navigate("Self-employment (SA103#1)"), InFront("SA103#1"), Menu({"Form", "Next copy"}), InFront("SA103#2"),
       TypeInto(ChoiceBox(SA103::kShape, SA103::kBox3_9Choice), "Y"),
       // The auditor, and its messages walked to the second business.
       Navigate("Tax return (SA100)"), Press(Qt::Key_F9, Qt::ControlModifier), WalkAuditTo("SA103#2"),
       // Form > Spouse from the taxpayer's main return: the spouse's forms,
       // her details in front; her main return from the navigator.
       Navigate("Tax return (SA100)"), Menu({"Form", "Spouse"}),
       ShowsInBox(TextBox(SAInfo::kShape, SAInfo::kFirstNamesText_1), "Mary"), Navigate("Tax return (SA100)"),
       TypeInto(NumberBox(SA100::kShape, SA100::kBox11_1), "4700"),
       TypeInto(NumberBox(SA100::kShape, SA100::kBox10_1), "3500"),
       // The spouse's land and property pages from the navigator.
       Navigate("Land and property"), TypeInto(NumberBox(SA105::kShape, SA105::kBox5_1), "2900"),
       Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Couple.S03", {{TextBox(SA103::kShape, SA103::kBox3_1Text, 1), "First Ltd"},
                              {NumberBox(SA103::kShape, SA103::kYourTurnover_183, 1), "1000.00"},
                              {TextBox(SA103::kShape, SA103::kBox3_1Text, 2), "Second Ltd"},
                              {NumberBox(SA103::kShape, SA103::kYourTurnover_183, 2), "2500.00"},
                              {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, 2), "1"},
                              {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, 1), "0"},
                              {NumberBox(SA100::kShape, SA100::kBox11_1), "0.00"},
                              {OfSpouse(NumberBox(SA100::kShape, SA100::kBox11_1)), "4700.00"},
                              {OfSpouse(NumberBox(SA100::kShape, SA100::kBox10_1)), "3500.00"},
                              {OfSpouse(NumberBox(SA105::kShape, SA105::kBox5_1)), "2900.00"}});
}

}  // namespace
}  // namespace journeys
