// A page the return holds counts as that page's Yes for the guide, however
// it came there: Next walks a minister's page and a Lloyd's page brought
// forward from last year. Each which-pages answer leads to its own pages
// alone: the Lloyd's answer leads to the Lloyd's steps and to no business.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>

#include "app/interview/qt/interviewpane.h"

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103l.h"
#include "testpaths.h"

namespace journeys {
namespace {

namespace SA100 = fields::SA100;
namespace SA101M = fields::SA101M;
namespace SA103L = fields::SA103L;

const TBox kPost = TextBox(SA101M::kShape, SA101M::kNatureOfThePostText);
const TBox kLloydsNumber = TextBox(SA103L::kShape, SA103L::kLloydsMembershipNumberText);

// Next until the guide's title reads Title (at most MostPages pages), no
// page on the way having a title that begins with Avoided.
TStep GuideNextToPassingNo(const QString& title, const QString& avoided, int mostPages) {
  return {"Next until the guide shows " + title.toStdString() + " without a page of " + avoided.toStdString(),
          [title, avoided, mostPages](Journey& journey) {
            QStringList passed;
            for (int page = 0; page < mostPages && journey.Guide().TitleLabel().text() != title; ++page) {
              passed << journey.Guide().TitleLabel().text();
              GuideNext().Do(journey);
              if (::testing::Test::HasFatalFailure()) return;
              Journey::Settle();
            }
            ASSERT_EQ(journey.Guide().TitleLabel().text().toStdString(), title.toStdString())
                << "the guide showed: " << passed.join(QStringLiteral(" | ")).toStdString();
            for (const QString& shown : passed)
              EXPECT_FALSE(shown.startsWith(avoided)) << "the guide walked " << shown.toStdString();
          }};
}

// Last year's file, as the previous-year test writer makes it, holds a
// minister's post and a Lloyd's membership number (besides a job and a
// business); both are brought forward with their seeded texts.
TEST_F(Journey, NextWalksTheMinistersAndLloydsPagesBroughtForward) {
  std::filesystem::copy_file(std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc/lastyear.TAX",
                             HomeFile("lastyear.TAX"));
  StartWindow();
  Run({BringForward("lastyear.TAX"), Menu({"Options", "Guidepost"}), ClickGuidepost("Supplementary pages"),
       GuideTo(kPost, 80), GuideShowsInBox(kPost, QStringLiteral("Text 12131.1")), GuideTo(kLloydsNumber, 80),
       GuideShowsInBox(kLloydsNumber, QStringLiteral("Text 11.36"))});
}

// A business's first step is titled "Self-employment: " and its name.
TEST_F(Journey, TheLloydsAnswerAloneLeadsToTheLloydsStepsAndNoBusiness) {
  const TBox lloyds = ChoiceBox(SA100::kShape, SA100::kLloydsUnderwriterDuringTheYearChoice);
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(lloyds), TypeIntoGuide(lloyds, "Y"),
       GuideNextToPassingNo(QStringLiteral("Lloyd's: membership and UK interest"), QStringLiteral("Self-employment: "),
                            40),
       TypeIntoGuide(kLloydsNumber, "LN4412"), SaveAs("Lloyds.S03")});
  ExpectStored("Lloyds.S03", {{kLloydsNumber, "LN4412"}});
}

}  // namespace
}  // namespace journeys
