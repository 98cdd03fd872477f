// A couple's return: the second self-employment page and the spouse's pages
// reached from the navigator and the Form menu, typed into, and kept on the
// right copy and the right client.
#include <gtest/gtest.h>

#include "app/journeys/journey.h"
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

TStep Enter(const TBox& box, const char* text) {
  return {"enter " + std::string(text), [box, text](Journey& journey) {
            for (const TStep& step : {ClickBox(box), Type(text), Press(Qt::Key_Tab)}) {
              step.Do(journey);
              if (::testing::Test::HasFatalFailure()) return;
              Journey::Settle(30);
            }
          }};
}

TEST_F(Journey, TheSecondSelfEmploymentAndTheSpousesPagesAreReachedAndKept) {
  MakeReturn("Couple.S03", "couple.txt");
  StartWindow();
  Run({OpenFile("Couple.S03"),
       // Copy 2 from the navigator.
       Navigate("Self-employment (SA103#2)"), InFront("SA103#2"),
       Enter(NumberBox(SA103::kShape, SA103::kYourTurnover_183), "2500"),
       // Copy 1, then copy 2 again with Form > Next copy.
       Navigate("Self-employment (SA103#1)"), InFront("SA103#1"), Menu({"Form", "Next copy"}), InFront("SA103#2"),
       Enter(ChoiceBox(SA103::kShape, SA103::kBox3_9Choice), "Y"),
       // Form > Spouse from the taxpayer's main return: the spouse's forms,
       // her details in front; her main return from the navigator.
       Navigate("Tax return (SA100)"), Menu({"Form", "Spouse"}),
       ShowsInBox(TextBox(SAInfo::kShape, SAInfo::kFirstNamesText_1), "Mary"), Navigate("Tax return (SA100)"),
       Enter(NumberBox(SA100::kShape, SA100::kBox11_1), "4700"),
       Enter(NumberBox(SA100::kShape, SA100::kBox10_1), "3500"),
       // The spouse's land and property pages from the navigator.
       Navigate("Land and property"), Enter(NumberBox(SA105::kShape, SA105::kBox5_1), "2900"),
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
