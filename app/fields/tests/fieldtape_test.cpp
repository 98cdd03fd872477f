#include "app/fields/fieldtape.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/fields/testing/focusedbox.h"
#include "app/lib/controls/spreadcalc.h"
#include "framework/datamodel.h"
#include "framework/moduledef/fielddictionary.h"

namespace {

class FieldTape : public FocusedBoxTest {
 protected:
  // The dialog: the tape typed on the worksheet control, Post as given, OK.
  TTapeDialogRunner TypeAndConfirm(const std::string& keys, bool post) {
    return [this, keys, post](TTapeContents& contents) {
      shownPost = contents.Post;
      shownRows = contents.Worksheet->Count();
      TKBSpreadCalc tape;
      tape.SetData(contents.Worksheet->Clone(false));
      tape.ShowEditor(true);
      for (const char c : keys) tape.TypeChar(c);
      tape.EndEdit();  // as the dialog hands over its sheet
      contents.Worksheet = tape.Data().Clone(false);
      contents.Post = post;
      return true;
    };
  }
  void ClearTape() {
    ShowFieldTape(&viewer, true, "", [](TTapeContents& contents) {
      contents.Worksheet->Clear();
      return true;
    });
  }

  bool shownPost = false;
  std::int32_t shownRows = 0;
};

TEST_F(FieldTape, AFieldWithoutAttachmentOpensOneEmptyRowAndCancelChangesNothing) {
  ret.SetNumber(viewer.FocusedRef, 40 * kAmountScale);
  const TFieldDictionaryItem* info = ret.Client()->GetFormSet()->FindFieldInfo(viewer.FocusedRef);
  ASSERT_NE(info, nullptr);
  ShowFieldTape(&viewer, true, "Addition", [&](TTapeContents& contents) {
    EXPECT_EQ(contents.Worksheet->Count(), 1);
    EXPECT_TRUE(contents.Worksheet->IsEmpty());
    EXPECT_EQ(contents.Worksheet->Decimals, TapeDecimals(info->Decimals));
    EXPECT_TRUE(contents.Worksheet->ShowDescriptions());
    EXPECT_TRUE(contents.Post);
    EXPECT_EQ(contents.Caption, "Addition");
    contents.Worksheet->SetValue(0, 7 * kAmountScale);
    return false;
  });
  EXPECT_EQ(viewer.PostEdits, 1);
  EXPECT_EQ(Attachment(), nullptr);
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 40 * kAmountScale);
}

TEST_F(FieldTape, ATotalIsPostedAndTheTapeKeptWithPost) {
  ShowFieldTape(&viewer, true, "", TypeAndConfirm("100+25=", true));
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 125 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  ASSERT_NE(Attachment()->GetWorksheet(), nullptr);
  EXPECT_EQ(Attachment()->GetWorksheet()->GetTotal(), 125 * kAmountScale);
  EXPECT_NE(Attachment()->GetOptionFlags() & kAttachmentPostTotal, 0);

  ret.SaveAndReopen();
  viewer.Client = ret.Client();
  ShowFieldTape(&viewer, true, "", [&](TTapeContents& contents) {
    EXPECT_TRUE(contents.Post);
    EXPECT_EQ(contents.Worksheet->GetTotal(), 125 * kAmountScale);
    EXPECT_EQ(contents.Worksheet->GetValue(0), 100 * kAmountScale);
    return false;
  });
}

// A tape confirmed before its "=" is typed still posts what its rows add
// up to, and is kept closed with that total as its last row.
TEST_F(FieldTape, ASumLeftOpenIsClosedOnOkAndItsTotalPosted) {
  struct Case {
    const char* keys;
    std::int32_t rows;  // kept, the total row included
    Amount total;
  };
  const Case cases[] = {
      {"120+80+", 3, 200 * kAmountScale},  // Enter ("+") after each row: the empty row is dropped
      {"120+80", 3, 200 * kAmountScale},   // the last amount still being typed
      {"120*", 2, 120 * kAmountScale},     // an operator with nothing after it
      {"10+20=*2", 5, 60 * kAmountScale},  // a result carried on
      {"10+20=", 3, 30 * kAmountScale},    // closed already: kept as typed
  };
  for (const Case& c : cases) {
    ret.SetNumber(viewer.FocusedRef, 0);
    ShowFieldTape(&viewer, true, "", TypeAndConfirm(c.keys, true));
    EXPECT_EQ(ret.Number(viewer.FocusedRef), c.total) << c.keys;
    ASSERT_NE(Attachment(), nullptr) << c.keys;
    const TKBSpreadCalcData* kept = Attachment()->GetWorksheet();
    ASSERT_NE(kept, nullptr) << c.keys;
    EXPECT_EQ(kept->Count(), c.rows) << c.keys;
    EXPECT_EQ(kept->GetOperatorChar(c.rows - 2), '=') << c.keys;
    EXPECT_EQ(kept->GetDescription(c.rows - 1), "Total") << c.keys;
    EXPECT_EQ(kept->GetTotal(), c.total) << c.keys;
    ClearTape();
  }
}

TEST_F(FieldTape, AnOpenSumThatFailsPostsNothing) {
  ret.SetNumber(viewer.FocusedRef, 40 * kAmountScale);
  ShowFieldTape(&viewer, true, "", TypeAndConfirm("(10+20", true));  // the bracket never closes
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 40 * kAmountScale);
  ASSERT_NE(Attachment(), nullptr);
  EXPECT_FALSE(Attachment()->GetWorksheet()->HasTotal()) << "the tape keeps its error to be mended";
}

TEST_F(FieldTape, WithPostClearedTheTapeIsKeptAndTheFieldUnchanged) {
  ret.SetNumber(viewer.FocusedRef, 40 * kAmountScale);
  ShowFieldTape(&viewer, true, "", TypeAndConfirm("100+25=", false));
  EXPECT_EQ(ret.Number(viewer.FocusedRef), 40 * kAmountScale);
  EXPECT_TRUE(viewer.PostedValues.empty());
  ASSERT_NE(Attachment(), nullptr);
  EXPECT_TRUE(Attachment()->HasWorksheet());
  EXPECT_EQ(Attachment()->GetOptionFlags() & kAttachmentPostTotal, 0);
  ShowFieldTape(&viewer, true, "", TypeAndConfirm("", true));
  EXPECT_FALSE(shownPost);
}

TEST_F(FieldTape, AClearedTapeDropsTheWorksheetAndTheAttachmentWithoutNote) {
  for (const bool withNote : {false, true}) {
    ShowFieldTape(&viewer, true, "", TypeAndConfirm("100+25=", true));
    ASSERT_NE(Attachment(), nullptr);
    if (withNote) Attachment()->SetNoteText("keep me");
    ClearTape();
    ASSERT_EQ(Attachment() != nullptr, withNote) << "note " << withNote;
    if (withNote) {
      EXPECT_FALSE(Attachment()->HasWorksheet());
    }
  }
}

// A box of whole pounds gets a tape with pence; a field with more decimals
// keeps them, up to the four an amount holds.
TEST(TapeDecimalsOfField, AreTheFieldsWithinTwoToFour) {
  const std::pair<int, int> cases[] = {{-1, 2}, {0, 2}, {2, 2}, {3, 3}, {4, 4}, {7, 4}};
  for (const auto& [field, tape] : cases) EXPECT_EQ(TapeDecimals(field), tape) << field;
}

}  // namespace
