// The field's geometry over a fixed-width measurer (10 pixels a character,
// 16 a line): caret placement, hit test, moves between wrapped lines, the
// height of an auto-sized field and the button's rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "app/lib/entry/testing/entrytesting.h"

namespace {

class ViewTest : public EntryTest {
 protected:
  ViewTest() {
    NewComponent<TKBController>(form);
    field = NewComponent<TKBEdit>(form);
    field->SetMeasurer(&measurer);
    field->SetAutoSize(false);
    field->SetBounds(130, 25);
    field->CreateWnd();
    field->SetTopMargin(0);
    field->SetState(esFocused, true);
    field->OnMovementCommand = [this](TKBComponent*, std::uint16_t command) { moves.push_back(command); };
  }

  // Caret x after placing the caret at Pos.
  std::int32_t CaretXAt(std::int32_t pos) {
    field->PlaceCaret(pos);
    field->UpdateCaret(false);
    return field->CaretPixel().X;
  }

  TKBForm form;
  TKBEdit* field = nullptr;
  std::vector<std::uint16_t> moves;
};

TEST_F(ViewTest, CaretPixelPosition) {
  field->SetText("abc");
  EXPECT_EQ(CaretXAt(2), 1 + 20 - 1);    // margin + width before the caret - 1
  field->Carets().SetInsertMode(false);  // the block caret stands one pixel in
  EXPECT_EQ(CaretXAt(2), 21);
  field->Carets().SetInsertMode(true);

  field->SetOptions(field->Options() | Opt(eoRightAlign));
  EXPECT_EQ(CaretXAt(2), 130 - 10 - 1 - 1);  // width less the text right of the caret
  field->SetOptions(field->Options() | Opt(eoBracketAlign));
  EXPECT_EQ(CaretXAt(2), 130 - 20 - 1 - 1);  // room for ")" after a positive text
  field->SetText("(3)");
  EXPECT_EQ(CaretXAt(2), 130 - 10 - 1 - 1);

  field->SetStyle(csDropDown);
  field->SetOptions(Opt(eoShowButton));
  field->SetText("abc");
  EXPECT_EQ(field->AvailableWidth(), 130 - 16 - 4);
  EXPECT_EQ(CaretXAt(3), 30);
}

TEST_F(ViewTest, CaretOfAWrappedLine) {
  field->SetLines(3);
  field->SetMaxLength(100);
  field->SetTopMargin(2);
  field->SetText("abcdefgh ijk");  // 120 pixels: wraps after the blank in 130 - margin
  field->SetBounds(100, 60);
  EXPECT_EQ(field->LineStarts(), (std::vector<std::int32_t>{0, 9}));
  field->PlaceCaret(11);
  field->UpdateCaret(false);
  EXPECT_EQ(field->CaretPixel(), (TCaretPoint{1 + 20 - 1, 16 + 2}));
}

TEST_F(ViewTest, HitTest) {
  field->SetText("abcdefghij");
  EXPECT_EQ(field->PositionFromPoint(1 + 14, 5), 1);  // right of a's middle, left of b's
  EXPECT_EQ(field->PositionFromPoint(1 + 16, 5), 2);
  EXPECT_EQ(field->PositionFromPoint(500, 5), 10);
  field->SetScrollOffset(4);
  EXPECT_EQ(field->PositionFromPoint(1 + 16, 5), 6);  // counted from the first character shown
  EXPECT_EQ(field->PositionFromPoint(-25, 5), 1);     // left of the field: back by (25 + 10) / 10
  EXPECT_EQ(field->ScrollOffset(), 1);

  field->SetScrollOffset(0);
  field->SetOptions(field->Options() | Opt(eoRightAlign));
  // Text right-aligned: 'j' spans 119..129 in a 130-pixel field with margin 1.
  EXPECT_EQ(field->PositionFromPoint(122, 5), 9);   // left of j's middle
  EXPECT_EQ(field->PositionFromPoint(125, 5), 10);  // right of it
  EXPECT_EQ(field->PositionFromPoint(0, 5), 0);

  field->SetOptions(Opt(eoTrimBlanks));
  field->SetLines(2);
  field->SetMaxLength(100);
  field->SetText("abc\rdef");
  EXPECT_EQ(field->PositionFromPoint(500, 1), 3);  // end of line 0, before its CR
  EXPECT_EQ(field->PositionFromPoint(1 + 16, 1 + 16), 6);
  EXPECT_EQ(field->PositionFromPoint(5, 1 + 16 * 5), 7);  // beyond the last line: the end
  EXPECT_EQ(field->PositionFromPoint(50, -40), 0);        // above: line 0 at x 0
}

TEST_F(ViewTest, UpAndDownFollowWrappedLinesAtOneColumn) {
  field->SetLines(3);
  field->SetMaxLength(100);
  field->SetText("abcdefgh\rxy\rlmnopqrs");
  field->PlaceCaret(6);
  field->DoCommand(cmd::kDown);
  EXPECT_EQ(field->CaretPos(), 11);  // the short line's end
  field->DoCommand(cmd::kDown);
  EXPECT_EQ(field->CaretPos(), 12 + 6);  // the column kept across the moves
  field->DoCommand(cmd::kDown);
  field->DoCommand(cmd::kUp);
  EXPECT_EQ(field->CaretPos(), 11);
  field->DoCommand(cmd::kLeft);  // forgets the column: Up goes from column 1
  field->DoCommand(cmd::kUp);
  EXPECT_EQ(field->CaretPos(), 1);
  field->PlaceCaret(1);
  field->DoCommand(cmd::kUp);
  field->DeliverPosted();
  EXPECT_EQ(moves, (std::vector<std::uint16_t>{15, 73}));  // past the last line, above the first
}

TEST_F(ViewTest, AutoSizedHeightAndButtonRect) {
  field->SetLines(2);
  field->SetAutoSize(true);
  EXPECT_EQ(field->Height(), 2 * 16 + 8);
  field->SetCtl3D(false);
  EXPECT_EQ(field->Height(), 2 * 16 + 6);
  field->SetBounds(130, 50);  // a height of its own ends the auto size
  EXPECT_FALSE(field->AutoSize());

  EXPECT_TRUE(field->GetButtonRect().Empty());
  field->SetStyle(csDropDown);
  EXPECT_TRUE(field->GetButtonRect().Empty());  // no eoShowButton
  field->SetOptions(field->Options() | Opt(eoShowButton));
  const TKBCustomEdit::TRect button = field->GetButtonRect();
  EXPECT_EQ(button.left, 130 - 16);
  EXPECT_EQ(button.right, 130);
  EXPECT_EQ(button.bottom, 50 - 4);
  field->SetBorderStyle(bsNone);
  EXPECT_EQ(field->GetButtonRect().bottom, 50);
}

}  // namespace
