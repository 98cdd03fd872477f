// A return named on the command line, opened as the window starts in the
// Guidepost layout the user left it in, with the tip of the day wanted: the
// tip comes over the window once the return is open, and the guide waits on
// the page that asks the return's first box. The forms behind the guide get
// their tabs when they first show, and take what is typed on them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/interview/qt/interviewpane.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "framework/pageformat/pagedata.h"
#include "module/calc/fields/sainfo.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

namespace SAInfo = fields::SAInfo;

// The tip of the day's dialog on the screen; null when none shows.
QDialog* ShownTip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QStringLiteral("TipDialog") && widget->isVisible())
      return qobject_cast<QDialog*>(widget);
  return nullptr;
}

TStep TipShowsOverTheReturn(const QString& file) {
  return Check("the tip of the day shows over the window with " + file.toStdString(), [file](Journey& journey) {
    EXPECT_NE(ShownTip(), nullptr);
    EXPECT_TRUE(journey.ShownTitle().contains(file)) << journey.ShownTitle().toStdString();
  });
}

// Clicks the tip's Close button.
TStep CloseTip() {
  return {"close the tip of the day", [](Journey&) {
            QDialog* tip = ShownTip();
            ASSERT_NE(tip, nullptr) << "no tip shows";
            auto* close = tip->findChild<QPushButton*>(QStringLiteral("CloseButton"));
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
            ASSERT_TRUE(qttesting::WaitUntil([] { return ShownTip() == nullptr; })) << "the tip stays";
          }};
}

TEST_F(Journey, AReturnNamedAtStartOpensUnderTheTipWithTheGuideOnItsFirstBox) {
  const TBox reference = TextBox(SAInfo::kShape, SAInfo::kYourUniqueTaxpayerReferenceText);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({HomeFile("Couple.S03").string()}, {kLayoutInterview, true});
  Run({TipShowsOverTheReturn(QStringLiteral("Couple.S03")), CloseTip(),
       Check("the forms stay behind the guide",
             [](Journey& journey) { EXPECT_FALSE(journey.Window().FormTabControl().isVisible()); }),
       // The box is on the page the guide shows: it is not looked for.
       TypeIntoGuide(reference, "1234567890"), SaveAs("Started.S03")});
  ExpectStored("Started.S03", {{reference, "1234567890"},
                               {TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "John"},
                               {OfSpouse(TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText)), "Mary"}});
}

// The help of the guide's first step is laid out once the window shows its
// questions: it comes without a move of the user, whole, above "More help...",
// the focused box's help first, then the step's.
TEST_F(Journey, AReturnNamedAtStartShowsTheFirstStepsHelpOnceTheWindowIsUp) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({HomeFile("Couple.S03").string()}, {kLayoutInterview, false});
  Run({Check("the first step's help shows below its questions", [](Journey& journey) {
    TNewTutorial& guide = journey.Guide();
    ASSERT_NE(guide.Session().Page(), nullptr) << "the guide shows no step";
    const QString stepHelp = ScreenText(guide.Session().Page()->HelpText);
    ASSERT_FALSE(stepHelp.isEmpty()) << "the first step has no help to show";
    QLabel& help = guide.HelpLabel();
    EXPECT_TRUE(qttesting::WaitUntil([&] { return help.text().endsWith(stepHelp); })) << help.text().toStdString();
    EXPECT_TRUE(help.isVisible());
    // Every wrapped line has its room: none hides under the link below.
    EXPECT_GE(help.height(), help.heightForWidth(help.width()));
  })});
}

// The form opened behind the guide waits for the forms to show: Options >
// Forms shows its tab in front, and a box typed on it is stored.
TEST_F(Journey, AReturnNamedAtStartShowsItsFormTabWhenTheFormsShow) {
  const TBox reference = TextBox(SAInfo::kShape, SAInfo::kYourUniqueTaxpayerReferenceText);
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow({HomeFile("Couple.S03").string()}, {kLayoutInterview, false});
  Run({Check("no form tab is made behind the guide",
             [](Journey& journey) { EXPECT_EQ(journey.Window().FormTabControl().count(), 0); }),
       Menu({"Options", "Forms"}),
       Check("the form opened at the start is in front",
             [](Journey& journey) {
               QTabWidget& tabs = journey.Window().FormTabControl();
               ASSERT_GE(tabs.count(), 1);
               EXPECT_TRUE(tabs.isVisible());
               EXPECT_EQ(tabs.currentWidget(), static_cast<QWidget*>(&journey.FrontBrowser()));
               EXPECT_TRUE(journey.FrontBrowser().isVisible());
             }),
       TypeInto(reference, "1234567890"), SaveAs("Typed.S03")});
  ExpectStored("Typed.S03",
               {{reference, "1234567890"}, {TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), "John"}});
}

}  // namespace
}  // namespace journeys
