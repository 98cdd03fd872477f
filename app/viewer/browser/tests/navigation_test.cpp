/*
 * Moves the focus over small laid-out pages with keys and commands and checks where it ends up. A
 * page is built field by field, Lay hands it and the client to the viewer and lays it out, and the
 * navigator then works on that viewer while a recording host plays the control's part. Results are
 * read from the viewer's focused frame, the host's records and the client's data. F and FocusOn
 * take positions in CursorMatrix, so Lay has to come before them, and frame pointers do not
 * outlast a new layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/virtualkeys.h"
#include "app/viewer/browser/navigator.h"
#include "app/viewer/browser/tests/navtesting.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"

namespace {

// Bit 2 of a field's NavFlags, the value 4.
constexpr uint16_t kNavByPosition = 1u << 2;

// A host whose answer to a focus change lays the page out again, building
// its frames anew (as a pane around the control does when it resizes it
// for the focused field's help), and which keeps the places reported.
class TRelayingHost : public TRecordingHost {
 public:
  std::function<void()> Relay;
  std::vector<TPageLocation> Places;
  void FocusChanged() override {
    TRecordingHost::FocusChanged();
    if (Relay) Relay();
  }
  int64_t SendToMainForm(const msg::TFocusPlace& place) override {
    // Copies the location itself, since the message holds only a pointer to it.
    Places.push_back(*place.Place);
    return TRecordingHost::SendToMainForm(place);
  }
};

class Navigation : public ::testing::Test, public TPageBuilder {
 protected:
  // A field on a line of its own.
  THTMLField* Line(uint8_t type, int16_t index, uint8_t kind = kQRefNumber) {
    THTMLField* field = Field(type, 1, index, kind);
    auto brk = std::make_unique<THTMLBreak>();
    brk->BreakKind = 1;
    Add(std::move(brk));
    return field;
  }
  void Lay() {
    viewer.SetData(&page);
    viewer.SetClient(&marks);
    viewer.LayoutForWidth(&image, 700);
  }
  TBasicFrame* F(std::size_t i) { return viewer.CursorMatrix.at(i); }
  void FocusOn(std::size_t i) { ASSERT_TRUE(nav.SetFocusFrame(F(i), smNone, false)); }
  TBasicFrame* Focused() { return viewer.FocusedFrame; }

  TMarkClient marks;
  TRecordingHost host;
  // Built from viewer and host, so it has to be declared after host; viewer comes from the
  // TPageBuilder base and exists before both.
  TFieldNavigator nav{viewer, host};
};

// A focus change the host answers by laying the page out again still
// reports the field focused, read before its frame was built anew.
TEST_F(Navigation, AFocusChangeThatLaysThePageOutAgainReportsTheFieldFocused) {
  Line(kFieldAmount, 0);
  Line(kFieldAmount, 1);
  Lay();
  TRelayingHost relaying;
  relaying.Relay = [this] { viewer.LayoutForWidth(&image, 600); };
  TFieldNavigator navigator{viewer, relaying};
  // Read now, because the relay rebuilds the frames during SetFocusFrame and this F(1) is then
  // gone.
  const int32_t second = F(1)->Index;
  ASSERT_TRUE(navigator.SetFocusFrame(F(1), smNone, false));
  ASSERT_EQ(relaying.Places.size(), 1u);
  EXPECT_EQ(relaying.Places[0].Page, viewer.FormNumber + second * kFormMultiplier);
}

TEST_F(Navigation, TabWrapsOnTheLastFieldAndLeavesADialogAtTheEnds) {
  for (int16_t i = 0; i < 3; ++i) Line(kFieldAmount, i);
  Lay();
  FocusOn(2);
  nav.KeyDown(vk::kTab, 0, nullptr);
  EXPECT_EQ(Focused(), F(0));
  nav.KeyDown(vk::kTab, kShiftKeyShift, nullptr);
  EXPECT_EQ(Focused(), F(2));
  nav.KeyDown(vk::kReturn, kShiftKeyShift, nullptr);
  EXPECT_EQ(Focused(), F(1));

  // In dialog mode the ends no longer wrap: the host is told the direction, true for forward, and
  // the focus is cleared.
  viewer.Settings.DialogMode = true;
  FocusOn(2);
  nav.KeyDown(vk::kTab, 0, nullptr);
  EXPECT_EQ(host.Left, std::vector<bool>{true});
  EXPECT_EQ(Focused(), nullptr);
  FocusOn(0);
  nav.KeyDown(vk::kTab, kShiftKeyShift, nullptr);
  EXPECT_EQ(host.Left, (std::vector<bool>{true, false}));
}

TEST_F(Navigation, NextFieldByNumberByPositionOrInOrder) {
  THTMLField* a = Field(kFieldAmount, 1, 0);  // a and b share the first line
  a->EditWidth = 200;
  Field(kFieldAmount, 1, 1)->EditWidth = 200;
  auto brk = std::make_unique<THTMLBreak>();
  brk->BreakKind = 1;
  Add(std::move(brk));
  Line(kFieldAmount, 2);  // below a
  Line(kFieldAmount, 3);
  Lay();
  // Makes sure the second and third fields are on different lines, or layout order and position
  // could not be told apart.
  ASSERT_LT(F(1)->GetPageRect().Top, F(2)->GetPageRect().Top);
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kNextField);
  EXPECT_EQ(Focused(), F(1)) << "in layout order";

  // The flag is set after the layout and still counts, so no new layout is needed for the
  // navigator to see it.
  a->NavFlags = kNavByPosition;
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kNextField);
  EXPECT_EQ(Focused(), F(2)) << "down by position";

  // kNavByPosition is still set here, so this shows NextField winning over it; by position the
  // answer would be F(2) again.
  a->NextField = F(3)->Index;
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kNextField);
  EXPECT_EQ(Focused(), F(3)) << "the field named by NextField";
}

TEST_F(Navigation, InATableByPositionGoesToTheNextColumnsFirstField) {
  auto* table = Add(std::make_unique<THTMLTable>());
  table->ColumnCount = 2;
  table->ColumnWidths.SetLength(2);
  table->ColumnWidths.Values() = {1200, 1200};
  table->Group = 1;
  table->FixedRows = 1;
  table->ScrollGroup = 1;
  Add(std::make_unique<THTMLNewRow>());
  for (uint8_t column = 0; column < 2; ++column) {
    auto* cell = Add(std::make_unique<THTMLTextFrame>());
    cell->Column = column;
    cell->ColumnSpan = 1;
    cell->RowSpan = 1;
    Field(kFieldAmount, 1, column)->NavFlags = kNavByPosition;
    // Count() is read once the cell's field is in, so that the cell's range covers it; the table's
    // end is likewise set after both cells.
    cell->EndIndex = Count();
  }
  table->EndIndex = Count();
  marks.RowCounts[1] = 1;
  Lay();
  ASSERT_EQ(viewer.CursorMatrix.size(), 2u);
  // Each field is alone in its column of a one-row table, so there is none below and the move goes
  // across.
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kNextField);
  EXPECT_EQ(Focused(), F(1));
}

// Frames 0 to 2 are the buttons of field 5, frames 3 and 4 those of field 6. Up from 4 passes over
// 3, which is in its own group, and lands on 1 because that one is ticked, not on 2, the nearest.
TEST_F(Navigation, UpFromARadioGroupLandsOnTheSelectedButtonOfTheGroupAbove) {
  for (int i = 0; i < 3; ++i) Line(kFieldRadio, 5, kQRefChoice);
  for (int i = 0; i < 2; ++i) Line(kFieldRadio, 6, kQRefChoice);
  Lay();
  ASSERT_EQ(viewer.CursorMatrix.size(), 5u);
  static_cast<TCheckFrame*>(F(1))->Ticked = true;
  FocusOn(4);
  nav.ExecuteCommand(73);  // up
  EXPECT_EQ(Focused(), F(1));
  FocusOn(2);
  nav.ExecuteCommand(15);  // down from the first group: the second group's first button (none ticked)
  EXPECT_EQ(Focused(), F(3));
}

TEST_F(Navigation, CtrlTabGoesToTheOwnerFormAndKeepsTheFocus) {
  Line(kFieldAmount, 0);
  Line(kFieldAmount, 1);
  Lay();
  FocusOn(1);
  nav.KeyDown(vk::kTab, kShiftKeyCtrl, nullptr);
  ASSERT_EQ(host.Posted.size(), 1u);
  EXPECT_EQ(host.Posted[0], (std::pair<uint32_t, int64_t>{msg::kMovementCommand, navcmd::kNextTab}));
  EXPECT_EQ(Focused(), F(1));
}

TEST_F(Navigation, AnInvalidEntryKeepsTheFocus) {
  Line(kFieldAmount, 0);
  Line(kFieldAmount, 1);
  Lay();
  FocusOn(0);
  // Set after FocusOn, which itself needs a focus change to succeed.
  host.Valid = false;
  nav.ExecuteCommand(navcmd::kNextField);
  EXPECT_EQ(Focused(), F(0));
}

TEST_F(Navigation, ReviewMarkCommandsToggleTheChosenMark) {
  Line(kFieldAmount, 0);
  Line(kFieldAmount, 1);
  Lay();
  marks.Marks = {{0, 1}, {1, 2}};
  for (std::size_t i : {0u, 1u}) {
    FocusOn(i);
    nav.ExecuteCommand(navcmd::kReviewMark0 + 1);
    EXPECT_EQ(Focused(), F(i));
  }
  EXPECT_EQ(marks.Marks[0], 0) << "mark 1 cleared";
  EXPECT_EQ(marks.Marks[1], 1) << "mark 2 becomes 1";
}

TEST_F(Navigation, RepeatAboveAndReviewMarksWriteNothingOnALockedForm) {
  THTMLField* field = Line(kFieldAmount, 0);
  // The field is in row 1, so the value above it is the 500 of row 0.
  field->FieldRef.Row = 1;
  marks.Group(1, 0).Numbers[0] = 500;
  marks.Group(1, 1);
  marks.Marks[0] = 0;
  Lay();
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kRepeatAbove);
  EXPECT_EQ(marks.Group(1, 1).Numbers[0], 500) << "unlocked: the value above is repeated";

  // Back to 0, or the 500 left from the first half would hide a second write.
  marks.Group(1, 1).Numbers[0] = 0;
  marks.Locked = true;
  int warnings = 0;
  viewer.OnWriteLocked = [&] { ++warnings; };
  // Taking the client off and setting it again lets the viewer meet it with the lock on.
  viewer.SetClient(nullptr);
  viewer.SetClient(&marks);
  Lay();
  FocusOn(0);
  nav.ExecuteCommand(navcmd::kRepeatAbove);
  nav.ExecuteCommand(navcmd::kReviewMark0 + 3);
  EXPECT_EQ(marks.Group(1, 1).Numbers[0], 0);
  EXPECT_EQ(marks.Marks[0], 0);
  // One for each of the two refused commands.
  EXPECT_EQ(warnings, 2);
}

}  // namespace
