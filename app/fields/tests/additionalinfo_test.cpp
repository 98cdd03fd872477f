/*
 * Tests the editing of a longer text field. The stored text is converted for the editor, handed to
 * a function that stands for the dialog, and converted back and stored if that function returns
 * true.
 */
#include "app/fields/additionalinfo.h"

#include <gtest/gtest.h>

#include "app/fields/testing/fieldreturn.h"

namespace {

TEST(AdditionalInformationText, LineBreaksAreCrAloneInTheReturnAndCrLfInTheEditor) {
  EXPECT_EQ(EditorTextOf("one\rtwo\rthree"), "one\r\ntwo\r\nthree");
  EXPECT_EQ(StoredTextOf("one\r\ntwo\r\nthree"), "one\rtwo\rthree");
  // Line feeds are dropped, not turned into CR, so a lone one joins the words on either side.
  EXPECT_EQ(StoredTextOf("lone\nfeed"), "lonefeed");
  EXPECT_EQ(EditorTextOf(""), "");
}

class AdditionalInformation : public ::testing::Test {
 protected:
  // The dialog: remembers what it showed, answers Text and OK.
  TAdditionalInfoRunner Confirm(std::string text) {
    // The text is captured by copy because the runner is called after Confirm has returned.
    return [this, text](std::string& edited) {
      shown = edited;
      edited = text;
      return true;
    };
  }
  TFieldReturn ret;
  std::string shown;
};

TEST_F(AdditionalInformation, ThreeLinesAreStoredWithCrAndReopenAsThreeLines) {
  const TQReference ref = ret.Ref("SA100.S[9]");
  EditAdditionalInformation(ret.Client(), ref, Confirm("one\r\ntwo\r\nthree"));
  EXPECT_EQ(ret.Text(ref), "one\rtwo\rthree");
  // Run again for what it shows: the stored CR text has to reach the dialog with CR LF.
  EditAdditionalInformation(ret.Client(), ref, Confirm("one\r\ntwo\r\nthree"));
  EXPECT_EQ(shown, "one\r\ntwo\r\nthree");
}

TEST_F(AdditionalInformation, AFieldWithoutGroupShowsEmptyAndItsFirstTextCreatesTheGroup) {
  const TQReference ref = ret.Ref("LifePolicies.S[0,0]");
  ASSERT_FALSE(ret.HasGroup(ref));
  // A marker, so that the empty string checked below must have come from the dialog.
  shown = "not shown";
  EditAdditionalInformation(ret.Client(), ref, Confirm("Policy"));
  EXPECT_EQ(shown, "");
  ASSERT_TRUE(ret.HasGroup(ref));
  EXPECT_EQ(ret.Text(ref), "Policy");
}

TEST_F(AdditionalInformation, CancelOrANegativeFormChangesNothing) {
  const TQReference ref = ret.Ref("SA100.S[9]");
  EditAdditionalInformation(ret.Client(), ref, [](std::string& text) {
    text = "cancelled";
    return false;
  });
  EXPECT_EQ(ret.Text(ref), "");
  TQReference none = ref;
  none.Form = -1;
  bool shownAtAll = false;
  // The assignment also returns true, so a dialog run by mistake would set the flag and confirm.
  EditAdditionalInformation(ret.Client(), none, [&](std::string&) { return shownAtAll = true; });
  EXPECT_FALSE(shownAtAll);
}

}  // namespace
