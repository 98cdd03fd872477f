/*
 * Tests the memo of a field by running ShowFieldMemo with a function in place of the dialog. The
 * function receives the field's present state as TMemoContents, changes it and returns true for
 * OK. The note and the carry-forward choice then go to the field's attachment, the review mark to
 * the client, and an attachment left with neither note nor worksheet is removed.
 */
#include "app/fields/fieldmemo.h"

#include <gtest/gtest.h>

#include "app/fields/testing/focusedbox.h"
#include "framework/datamodel.h"
#include "framework/spreadcalcdata.h"

namespace {

class FieldMemo : public FocusedBoxTest {
 protected:
  // The memo dialog answering OK with the note (and carry-forward) given.
  TMemoDialogRunner Confirm(std::string note, bool carryForward = false) {
    return [this, note, carryForward](TMemoContents& contents) {
      // Copied before the answers are filled in, so shown holds what the dialog was opened with.
      shown = contents;
      contents.Note = note;
      contents.CarryForward = carryForward;
      return true;
    };
  }

  TMemoContents shown;
};

TEST_F(FieldMemo, ANewNoteCreatesTheAttachmentAndIsThereAfterSaveAndReopen) {
  ASSERT_EQ(Attachment(), nullptr);
  ShowFieldMemo(&viewer, false, Confirm("Bank statement\r\nchecked", true));
  EXPECT_EQ(viewer.PostEdits, 1);
  EXPECT_EQ(viewer.FieldFocuses, 1);
  EXPECT_EQ(shown.Note, "");
  EXPECT_FALSE(shown.ShowReviewMark);
  EXPECT_EQ(shown.FieldRect.Left, viewer.FocusedRect.Left);

  ret.SaveAndReopen();
  viewer.Client = ret.Client();
  TAttachmentAbstract* attachment = Attachment();
  ASSERT_NE(attachment, nullptr);
  EXPECT_EQ(attachment->GetNoteText(), "Bank statement\r\nchecked");
  EXPECT_NE(attachment->GetOptionFlags() & kAttachmentCarryForward, 0);

  // Passing true here is what sets ShowReviewMark. Confirm's carryForward defaults to false, so
  // this OK also has to clear the flag saved before.
  ShowFieldMemo(&viewer, true, Confirm("Bank statement\r\nchecked"));
  EXPECT_EQ(shown.Note, "Bank statement\r\nchecked");
  EXPECT_TRUE(shown.CarryForward);
  EXPECT_TRUE(shown.ShowReviewMark);
  EXPECT_EQ(Attachment()->GetOptionFlags() & kAttachmentCarryForward, 0);
}

TEST_F(FieldMemo, AnEmptiedNoteRemovesTheAttachmentUnlessItHoldsAWorksheet) {
  for (const bool withWorksheet : {false, true}) {
    TAttachmentAbstract* attachment = ret.Client()->CreateAttachment(viewer.FocusedRef, true);
    attachment->SetNoteText("old note");
    if (withWorksheet) {
      auto sheet = std::make_unique<TKBSpreadCalcData>();
      sheet->SetValue(0, 5 * kAmountScale);
      attachment->SetWorksheet(std::move(sheet));
    }
    ShowFieldMemo(&viewer, false, Confirm(""));
    EXPECT_EQ(shown.Note, "old note");
    // The attachment must be there exactly when it holds a worksheet: gone in the first pass, kept
    // with an empty note in the second.
    ASSERT_EQ(Attachment() != nullptr, withWorksheet) << "worksheet " << withWorksheet;
    if (withWorksheet) {
      EXPECT_EQ(Attachment()->GetNoteText(), "");
      EXPECT_TRUE(Attachment()->HasWorksheet());
      Attachment()->SetWorksheet(nullptr);
      ret.Client()->RemoveEmptyAttachment(viewer.FocusedRef, Attachment());
    }
  }
}

TEST_F(FieldMemo, CancelChangesNothingAndNoViewerShowsNothing) {
  ShowFieldMemo(&viewer, true, [](TMemoContents& contents) {
    contents.Note = "typed then cancelled";
    // Changed along with the note, so that Cancel has to discard both.
    contents.ReviewMark = 2;
    return false;
  });
  EXPECT_EQ(Attachment(), nullptr);
  EXPECT_EQ(ret.Client()->GetReviewMark(viewer.FocusedRef), 0);

  bool shownAtAll = false;
  ShowFieldMemo(nullptr, true, [&](TMemoContents&) { return shownAtAll = true; });
  EXPECT_FALSE(shownAtAll);
}

TEST_F(FieldMemo, TheReviewMarkIsShownAndWritten) {
  ShowFieldMemo(&viewer, true, [&](TMemoContents& contents) {
    shown = contents;
    contents.ReviewMark = 3;
    return true;
  });
  EXPECT_EQ(shown.ReviewMark, orvNoMarking);
  EXPECT_EQ(ret.Client()->GetReviewMark(viewer.FocusedRef), 3);
  // Confirm leaves ReviewMark as it came, so OK with an empty note must write the 3 back and not
  // reset it.
  ShowFieldMemo(&viewer, true, Confirm(""));
  EXPECT_EQ(shown.ReviewMark, 3);
  EXPECT_EQ(ret.Client()->GetReviewMark(viewer.FocusedRef), 3);
}

}  // namespace
