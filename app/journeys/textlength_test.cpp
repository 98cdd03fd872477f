// A text box takes no more characters than its field holds: typing stops
// there, as it does in an amount box, and a longer text pasted is refused
// with a message naming the limit. What the box shows is what is stored.
#include <gtest/gtest.h>

#include "app/journeys/journey.h"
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

TEST_F(Journey, ASurnameTypedIsStoredAsTheBoxShowsIt) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), ClickBox(kSurname), Type(kLongSurname),
       EditorShows(kHeld), Press(Qt::Key_Tab), ShowsInBox(kSurname, kHeld), SaveAs("Surname.S03")});
  ExpectStored("Surname.S03", {{kSurname, kHeld.toStdString()}, {kReturnSurname, kHeld.toStdString()}});
}

// The return's front shows the same surname: its box holds no more.
TEST_F(Journey, ASurnameTypedOnTheReturnIsStoredAsTheBoxShowsIt) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Tax return (SA100)"), ClickBox(kReturnSurname), Type(kLongSurname),
       EditorShows(kHeld), Press(Qt::Key_Tab), ShowsInBox(kReturnSurname, kHeld), SaveAs("Front.S03")});
  ExpectStored("Front.S03", {{kSurname, kHeld.toStdString()}, {kReturnSurname, kHeld.toStdString()}});
}

TEST_F(Journey, ASurnameTooLongToPasteIsRefusedNamingTheLimit) {
  StartWindow();
  Run({Menu({"File", "New"}), Navigate("Personal information"), ClickBox(kSurname), Type("Smith"), Paste(kLongSurname),
       Check("the limit is named",
             [](Journey& journey) {
               EXPECT_EQ(journey.FrontBrowser().ErrorText(), "Please enter no more than 28 characters.");
             }),
       EditorShows("Smith"), Press(Qt::Key_Tab), SaveAs("Pasted.S03")});
  ExpectStored("Pasted.S03", {{kSurname, "Smith"}});
}

}  // namespace
}  // namespace textlength
}  // namespace journeys
