// A couple's return: the second self-employment page and the spouse's pages
// reached from the navigator and the Form menu, typed into, and kept on the
// right copy and the right client.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabBar>
#include <QTabWidget>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsnottaxedbankinteresttable.h"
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
              Journey::Settle();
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
       Navigate("Self-employment: Second Ltd (SA103#2)"), InFront("SA103#2"),
       TypeInto(NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover), "2500"),
       // Copy 1, then copy 2 again with Form > Next copy.
       Navigate("Self-employment: First Ltd (SA103#1)"), InFront("SA103#1"), Menu({"Form", "Next copy"}),
       InFront("SA103#2"), TypeInto(ChoiceBox(SA103::kShape, SA103::kBox3_9Choice), "Y"),
       // The auditor, and its messages walked to the second business.
       Navigate("Tax return (SA100)"), Press(Qt::Key_F9, Qt::ControlModifier), WalkAuditTo("SA103#2"),
       // Form > Spouse from the taxpayer's main return: the spouse's forms,
       // her details in front; her main return from the navigator.
       Navigate("Tax return (SA100)"), Menu({"Form", "Spouse"}),
       ShowsInBox(TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "Mary"), Navigate("Tax return (SA100)"),
       TypeInto(NumberBox(SA100::kShape, SA100::kBox11_1), "4700"),
       TypeInto(NumberBox(SA100::kShape, SA100::kBox10_1), "3500"),
       // The spouse's land and property pages from the navigator.
       Navigate("Land and property"), TypeInto(NumberBox(SA105::kShape, SA105::kBox5_1), "2900"),
       Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Couple.S03",
               {{TextBox(SA103::kShape, SA103::kBox3_1Text, 1), "First Ltd"},
                {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover, 1), "1000.00"},
                {TextBox(SA103::kShape, SA103::kBox3_1Text, 2), "Second Ltd"},
                {NumberBox(SA103::kShape, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover, 2), "2500.00"},
                {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, 2), "1"},
                {ChoiceBox(SA103::kShape, SA103::kBox3_9Choice, 1), "0"},
                {NumberBox(SA100::kShape, SA100::kBox11_1), "0.00"},
                {OfSpouse(NumberBox(SA100::kShape, SA100::kBox11_1)), "4700.00"},
                {OfSpouse(NumberBox(SA100::kShape, SA100::kBox10_1)), "3500.00"},
                {OfSpouse(NumberBox(SA105::kShape, SA105::kBox5_1)), "2900.00"}});
}

// Every tab of the form tabs begins with the client's name.
TStep TabsNameClient(const QString& client) {
  return Check("the tabs name " + client.toStdString(), [client](Journey& journey) {
    QTabBar* bar = journey.Window().FormTabControl().tabBar();
    ASSERT_GT(bar->count(), 0);
    for (int i = 0; i < bar->count(); ++i) {
      const QString shown = bar->tabText(i).remove(QLatin1Char('&')).trimmed();
      EXPECT_TRUE(shown.contains(client + QStringLiteral(": "))) << "a tab reads " << shown.toStdString();
    }
  });
}

TStep TitleNamesClient(const QString& client) {
  return Check("the title names " + client.toStdString(), [client](Journey& journey) {
    const QString title = journey.ShownTitle();
    EXPECT_TRUE(title.contains(client)) << "the title reads " << title.toStdString();
  });
}

TStep SpouseChecked(bool checked) {
  return Check(checked ? "Form > Spouse is checked" : "Form > Spouse is not checked", [checked](Journey& journey) {
    auto* spouse = journey.Window().findChild<QAction*>(QStringLiteral("AFormSpouse"));
    ASSERT_NE(spouse, nullptr);
    EXPECT_TRUE(spouse->isCheckable());
    EXPECT_EQ(spouse->isChecked(), checked);
  });
}

// The guide's pages, as the rest of the window, work on the client shown:
// their page tabs say so.
TStep InterviewPagesName(const QString& shown) {
  return Check("the guide's pages name the client shown", [=](Journey& journey) {
    auto* pages = journey.Window().findChild<QTabWidget*>(QStringLiteral("pgcGuidepost"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Prepare - ") + shown);
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Check - ") + shown);
    EXPECT_EQ(pages->tabText(3), QStringLiteral("Finish - ") + shown);
  });
}

// After Form > Spouse the window says whose forms it shows: the title, the
// tabs, the checked Spouse command and the guide's pages; a figure typed
// there is the spouse's.
TEST_F(Journey, TheSpousesFormsSayWhoseTheyAre) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), TitleNamesClient(QStringLiteral("Smith, John")),
       TabsNameClient(QStringLiteral("Smith, John")), SpouseChecked(false), Menu({"Form", "Spouse"}),
       TitleNamesClient(QStringLiteral("Smith, Mary")), TabsNameClient(QStringLiteral("Smith, Mary")),
       SpouseChecked(true), InterviewPagesName(QStringLiteral("Smith, Mary")), Navigate("Tax return (SA100)"),
       TypeInto(NumberBox(SA100::kShape, SA100::kBox10_1), "1250"), Press(Qt::Key_S, Qt::ControlModifier),
       Menu({"Form", "Spouse"}), TitleNamesClient(QStringLiteral("Smith, John")),
       TabsNameClient(QStringLiteral("Smith, John")), SpouseChecked(false)});
  ExpectStored("Couple.S03", {{OfSpouse(NumberBox(SA100::kShape, SA100::kBox10_1)), "1250.00"},
                              {NumberBox(SA100::kShape, SA100::kBox10_1), "0.00"}});
}

// A client renamed on the personal details: every tab, the title and the
// guide's pages take the new name at once, the spouse's as the taxpayer's.
TEST_F(Journey, TheTabsTakeTheClientsNewName) {
  const TBox firstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), Navigate("Personal information (SAInfo)"), TypeInto(firstNames, "Beth"),
       TitleNamesClient(QStringLiteral("Smith, Beth")), TabsNameClient(QStringLiteral("Smith, Beth")),
       InterviewPagesName(QStringLiteral("Smith, Beth")), Menu({"Form", "Spouse"}),
       Navigate("Personal information (SAInfo)"), TypeInto(firstNames, "Ann"),
       TitleNamesClient(QStringLiteral("Smith, Ann")), TabsNameClient(QStringLiteral("Smith, Ann")),
       InterviewPagesName(QStringLiteral("Smith, Ann"))});
}

// With the spouse's forms shown, the guide asks about the spouse too: her
// name on its first page, and a figure typed into it is hers.
TEST_F(Journey, TheGuideWorksOnTheSpouseShown) {
  const TBox interest = InFirstRow(NumberBox(fields::SA100WSNotTaxedBankInterestTable::kShape,
                                             fields::SA100WSNotTaxedBankInterestTable::kInterestReceived));
  const TBox savings = ChoiceBox(SA100::kShape, SA100::kSavingsAndInvestmentsTheGuidesAnswerChoice);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"), Menu({"Form", "Spouse"}), Menu({"Options", "Guidepost"}),
       InterviewPagesName(QStringLiteral("Smith, Mary")), ClickGuidepost("Name and Unique Taxpayer Reference"),
       GuideShowsInBox(TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), QStringLiteral("Mary")),
       ClickGuidepost("Your tax return"), GuideTo(savings, 10), TypeIntoGuide(savings, "Y"), GuideTo(interest, 10),
       TypeIntoGuide(interest, "250"), Press(Qt::Key_S, Qt::ControlModifier)});
  ExpectStored("Couple.S03", {{OfSpouse(interest), "250.00"}, {interest, "<no group>"}});
}

}  // namespace
}  // namespace journeys
