// Ctrl+A in a box selects its whole text, as in every text box of the
// desktop, and what is typed next replaces it: a name retyped after a click,
// and a date, whose box is full, retyped; on a form and in the guide.
#include <gtest/gtest.h>

#include "app/tests/journeys/journey.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace selectall {
namespace {

namespace SAInfo = fields::SAInfo;

const TBox kFirstNames = TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText);
const TBox kDateOfBirth = NumberBox(SAInfo::kShape, SAInfo::kDateOfBirth);
// 28 February and 1 March 1950 as the return stores them, as day counts.
constexpr char kTyped28Feb1950[] = "28021950";
constexpr char k28Feb1950[] = "18322.00";
constexpr char kTyped1Mar1950[] = "01031950";
constexpr char k1Mar1950[] = "18323.00";

const std::vector<TStoredValue> kRetyped = {{kFirstNames, "Arthur John"}, {kDateOfBirth, k1Mar1950}};

TEST_F(Journey, CtrlAOnAFormSelectsTheBoxSoTypingReplacesIt) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), TypeInto(kFirstNames, "Arthur James"),
       TypeInto(kDateOfBirth, kTyped28Feb1950), SaveAs("Typed.S03")});
  ExpectStored("Typed.S03", {{kFirstNames, "Arthur James"}, {kDateOfBirth, k28Feb1950}});
  Run({ClickBox(kFirstNames), Press(Qt::Key_A, Qt::ControlModifier), Type("Arthur John"), Press(Qt::Key_Tab),
       ClickBox(kDateOfBirth), Press(Qt::Key_A, Qt::ControlModifier), Type(kTyped1Mar1950), Press(Qt::Key_Tab),
       SaveAs("Retyped.S03")});
  ExpectStored("Retyped.S03", kRetyped);
}

TEST_F(Journey, CtrlAInTheGuideSelectsTheBoxSoTypingReplacesIt) {
  StartWindow({}, TStartChoices{kLayoutInterview});
  Run({Menu({"File", "New"}), GuideTo(kFirstNames), TypeIntoGuide(kFirstNames, "Arthur James"),
       ClickGuideBox(kFirstNames), Press(Qt::Key_A, Qt::ControlModifier), Type("Arthur John"), Press(Qt::Key_Tab),
       GuideTo(kDateOfBirth), TypeIntoGuide(kDateOfBirth, kTyped28Feb1950), ClickGuideBox(kDateOfBirth),
       Press(Qt::Key_A, Qt::ControlModifier), Type(kTyped1Mar1950), Press(Qt::Key_Tab), SaveAs("Guided.S03")});
  ExpectStored("Guided.S03", kRetyped);
}

}  // namespace
}  // namespace selectall
}  // namespace journeys
