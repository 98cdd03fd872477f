/*
 * Checks which writes the gate lets through, which reason it gives for a refusal, and that a
 * refused write neither opens nor creates a group. The tests show a page with one amount field,
 * take its frame from the viewer's cursor matrix and pass requests to CheckWrite or OpenForWrite.
 * Order matters in the gate: client, lock and page are judged before the field's own rules, so a
 * test has to clear the earlier obstacles to reach a later one. The fixture counts the lock
 * warnings through the viewer's hook.
 */
#include <gtest/gtest.h>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "app/viewer/view/writegate.h"

namespace {

// A client that records whether groups were asked for with create.
class TRecordingClient : public TTestClient {
 public:
  int Creates = 0, Reads = 0;
  ISingleGroup* GetFieldGroup(const TQReference& ref, bool create) override {
    // Picks the counter by the create argument; the base class still does the lookup, so results
    // are unchanged.
    ++(create ? Creates : Reads);
    return TTestClient::GetFieldGroup(ref, create);
  }
};

class WriteGate : public ::testing::Test, public TPageBuilder {
 protected:
  // The flags and the display option are set before Show, so the layout builds the frame with
  // them. The page's only field is entry 0 of the cursor matrix.
  TBasicFieldFrame& ShowField(uint8_t entryKind, uint32_t flags) {
    Field(kFieldAmount, 1, 0)->Definition.DisplayOption = entryKind;
    client.Group(1).Flags[0] = static_cast<int32_t>(flags);
    viewer.OnWriteLocked = [this] { ++warnings; };
    Show();
    return *static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.at(0));
  }
  // Leaves CreatesRow at false; tests of values that add a row call CheckWrite directly.
  TWriteRefusal Check(TWriteKind kind, const TBasicFieldFrame* frame, uint32_t flags = 0) {
    return CheckWrite(viewer, {kind, frame, flags});
  }
  int warnings = 0;
};

TEST_F(WriteGate, FieldRulesDecideValueAndOverrideWrites) {
  struct Case {
    uint8_t entryKind;
    uint32_t flagWord;
    TWriteRefusal value, overrideBit;
  };
  const auto ok = TWriteRefusal::None, no = TWriteRefusal::NotEditable;
  for (const Case& c : {Case{0, 0, ok, no},             // plain input: no calculation to override
                        Case{0, ffCalculated, no, ok},  // calculated, not overridden
                        Case{0, ffCalculated | ofaOverride, ok, ok}, Case{1, 0, no, ok},  // overridable calculation
                        Case{1, ofaOverride, ok, ok}, Case{2, 0, no, no},                 // display only
                        Case{0, ffNotChangeable, no, no}}) {
    // Each case gets its own page and client, so nothing carries over from the case before.
    TPageBuilder b;
    b.Field(kFieldAmount, 1, 0)->Definition.DisplayOption = c.entryKind;
    b.client.Group(1).Flags[0] = static_cast<int32_t>(c.flagWord);
    b.Show();
    auto& frame = *static_cast<TBasicFieldFrame*>(b.viewer.CursorMatrix.at(0));
    EXPECT_EQ(CheckWrite(b.viewer, {TWriteKind::Value, &frame, c.flagWord}), c.value)
        << int(c.entryKind) << " " << c.flagWord;
    // The request's flags stay 0 because the gate judges an override by the frame alone; the
    // case's flag word reaches it through the client's group.
    EXPECT_EQ(CheckWrite(b.viewer, {TWriteKind::Override, &frame, 0}), c.overrideBit)
        << int(c.entryKind) << " " << c.flagWord;
  }
}

TEST_F(WriteGate, LockedFormsWarnOnEachRefusedWriteAndWriteNothing) {
  client.Locked = true;
  TBasicFieldFrame& frame = ShowField(0, 0);
  for (TWriteKind kind : {TWriteKind::Value, TWriteKind::ReviewMark, TWriteKind::Rows})
    EXPECT_EQ(Check(kind, &frame), TWriteRefusal::Locked);
  EXPECT_EQ(Check(TWriteKind::Form, nullptr), TWriteRefusal::Locked);
  // Three field kinds and the form make four. OpenForWrite below runs the same check and would
  // warn again, so the count is read before it.
  EXPECT_EQ(warnings, 4);
  EXPECT_EQ(OpenForWrite(viewer, {TWriteKind::Value, &frame, 0}, frame.FieldRef), nullptr);
}

TEST_F(WriteGate, AFormLockedAfterThePageWasShownIsRefusedAtTheNextWrite) {
  TBasicFieldFrame& frame = ShowField(0, 0);
  EXPECT_EQ(Check(TWriteKind::Value, &frame), TWriteRefusal::None);
  client.Locked = true;  // locked with the client and copy already set
  EXPECT_EQ(Check(TWriteKind::Value, &frame), TWriteRefusal::Locked);
  EXPECT_EQ(OpenForWrite(viewer, {TWriteKind::Value, &frame, 0}, frame.FieldRef), nullptr);
  // One warning from Check and one from OpenForWrite; the allowed write before the lock added
  // none.
  EXPECT_EQ(warnings, 2);
  client.Locked = false;
  EXPECT_EQ(Check(TWriteKind::Value, &frame), TWriteRefusal::None);
}

TEST_F(WriteGate, ReadOnlyPagesAndMissingRowsRefuseWithoutWarning) {
  page.ReadOnly = true;
  TBasicFieldFrame& frame = ShowField(0, 0);
  EXPECT_EQ(Check(TWriteKind::Value, &frame), TWriteRefusal::ReadOnly);
  EXPECT_EQ(Check(TWriteKind::Form, nullptr), TWriteRefusal::ReadOnly);
  // Takes effect without a new layout, and is needed because a read-only page is refused before
  // the missing row is looked at.
  page.ReadOnly = false;
  frame.RowMissing = true;
  EXPECT_EQ(Check(TWriteKind::Value, &frame), TWriteRefusal::MissingRow);
  EXPECT_EQ(Check(TWriteKind::ReviewMark, &frame), TWriteRefusal::MissingRow);
  EXPECT_EQ(Check(TWriteKind::Rows, &frame), TWriteRefusal::None) << "a row may be added from a missing one";
  // The fourth value is CreatesRow, which lifts the missing-row refusal for Value requests only;
  // the override below is still refused with it set.
  EXPECT_EQ(CheckWrite(viewer, {TWriteKind::Value, &frame, 0, true}), TWriteRefusal::None)
      << "a value that is not empty adds the row";
  EXPECT_EQ(CheckWrite(viewer, {TWriteKind::Override, &frame, ofaOverride, true}), TWriteRefusal::MissingRow);
  EXPECT_EQ(warnings, 0);
  THTMLViewer unbound;
  EXPECT_EQ(CheckWrite(unbound, {TWriteKind::Form, nullptr, 0}), TWriteRefusal::NoClient);
}

TEST_F(WriteGate, OnlyAnAllowedWriteCreatesAGroup) {
  TRecordingClient recording;
  // Asked for up front, since the read below must find group 1 without create.
  recording.Group(1);
  Field(kFieldAmount, 1, 0);
  viewer.SetData(&page);
  viewer.SetClient(&recording);
  viewer.LayoutForWidth(&image, 700);
  auto& frame = *static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.at(0));
  // Layout may itself have asked the client for groups, so counting starts afresh here.
  recording.Creates = recording.Reads = 0;
  EXPECT_NE(OpenForRead(&recording, frame.FieldRef), nullptr);
  EXPECT_EQ(recording.Creates, 0);
  EXPECT_NE(OpenForWrite(viewer, {TWriteKind::Value, &frame, 0}, frame.FieldRef), nullptr);
  EXPECT_EQ(recording.Creates, 1);
  // The calculated flag makes the field refuse the value, and OpenForWrite returns before it
  // reaches the client, so Creates stays at 1.
  EXPECT_EQ(OpenForWrite(viewer, {TWriteKind::Value, &frame, ffCalculated}, frame.FieldRef), nullptr);
  EXPECT_EQ(recording.Creates, 1);
}

}  // namespace
