// A text box takes no more characters than its field holds: typing stops
// there with a message naming the limit, on the form and in the guide, and a
// longer text pasted is refused with that message. What the box shows is
// what is stored.
#include <gtest/gtest.h>

#include "app/interview/qt/interviewpane.h"
#include "app/tests/journeys/journey.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sainfo.h"

namespace journeys {
namespace textlength {
namespace {

const TBox kSurname = TextBox(fields::SAInfo::kShape, fields::SAInfo::kAboutYouLastNameText);
const TBox kReturnSurname = TextBox(fields::SA100::kShape, fields::SA100::kLastNameText);

// 51 characters; the surname's field holds 28.
const QString kLongSurname = QStringLiteral("Featherstonehaugh-Cholmondeley-Marjoribanks-Wemyss");
const QString kHeld = kLongSurname.left(28);
constexpr char kLimit[] = "Please enter no more than 28 characters.";

TStep TypingStoppedAtTheLimit() {
  return Check("typing stopped at the limit, which is named",
               [](Journey& journey) { EXPECT_EQ(journey.FrontBrowser().ErrorText(), kLimit); });
}

TEST_F(Journey, ASurnameTypedIsStoredAsTheBoxShowsIt) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), ClickBox(kSurname), Type(kLongSurname),
       EditorShows(kHeld), TypingStoppedAtTheLimit(), Press(Qt::Key_Tab), ShowsInBox(kSurname, kHeld),
       SaveAs("Surname.S03")});
  ExpectStored("Surname.S03", {{kSurname, kHeld.toStdString()}, {kReturnSurname, kHeld.toStdString()}});
}

// The return's front shows the same surname: its box holds no more.
TEST_F(Journey, ASurnameTypedOnTheReturnIsStoredAsTheBoxShowsIt) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(kReturnSurname), Type(kLongSurname),
       EditorShows(kHeld), Press(Qt::Key_Tab), ShowsInBox(kReturnSurname, kHeld), SaveAs("Front.S03")});
  ExpectStored("Front.S03", {{kSurname, kHeld.toStdString()}, {kReturnSurname, kHeld.toStdString()}});
}

// The guide asks the same box and stops typing at the same place.
TEST_F(Journey, ASurnameTypedInTheGuideStopsAtTheLimitNamingIt) {
  StartWindow();
  Run({Menu({"Options", "Guidepost"}), Menu({"File", "New"}), GuideTo(kSurname), ClickGuideBox(kSurname),
       Type(kLongSurname),
       Check("typing stopped at the limit, which is named",
             [](Journey& journey) { EXPECT_EQ(journey.Guide().Browser().ErrorText(), kLimit); }),
       Press(Qt::Key_Tab), GuideShowsInBox(kSurname, kHeld), SaveAs("Guided.S03")});
  ExpectStored("Guided.S03", {{kSurname, kHeld.toStdString()}});
}

// The partner's surname (box 16.18) holds as many characters as the
// taxpayer's: typing stops there and says so, and the return keeps what the
// box shows.
TEST_F(Journey, APartnersSurnameStopsAtTheLimitNamingIt) {
  const TBox partner = TextBox(fields::SA100::kShape, fields::SA100::kBox16_18Text);
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(partner), Type(kLongSurname), EditorShows(kHeld),
       TypingStoppedAtTheLimit(), Press(Qt::Key_Tab), SaveAs("Partner.S03")});
  ExpectStored("Partner.S03", {{partner, kHeld.toStdString()}});
}

TEST_F(Journey, ASurnameTooLongToPasteIsRefusedNamingTheLimit) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), ClickBox(kSurname), Type("Smith"), Paste(kLongSurname),
       Check("the limit is named", [](Journey& journey) { EXPECT_EQ(journey.FrontBrowser().ErrorText(), kLimit); }),
       EditorShows("Smith"), Press(Qt::Key_Tab), SaveAs("Pasted.S03")});
  ExpectStored("Pasted.S03", {{kSurname, "Smith"}});
}

}  // namespace
}  // namespace textlength
}  // namespace journeys
