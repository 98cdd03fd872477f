/*
 * Tests the adapter through which outside callers drive a form page: view options, field
 * selection, review marks, field values and reference counting. The fixture builds a page with one
 * amount field, gives its viewer to a recording control and sets the adapter on that control. The
 * effect of a call is read back from the control's counters, the viewer's focused frame or the
 * client's stored group data. Selection depends on layout, so the tests differ in whether Show has
 * run before it.
 */
#include "app/viewer/view/kbviewerimpl.h"

#include <gtest/gtest.h>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/testing/pagebuilder.h"
#include "framework/amount.h"
#include "framework/formset/testing/plainformset.h"

namespace {

// A control that moves the focus at once (or refuses to) and counts what
// the interface asks of it.
class TRecordingControl : public IViewerControl {
 public:
  explicit TRecordingControl(THTMLViewer& viewer) : viewer_(viewer) {}
  bool Refuse = false;
  int32_t Rebuilds = 0, FocusCalls = 0, LastScrollMode = -1, Stored = 0;

  THTMLViewer& Viewer() override { return viewer_; }
  bool SetFocusFrame(TBasicFrame* frame, int32_t scrollMode, bool) override {
    // Counted before the refusal check, so FocusCalls stays 0 only if the control was not asked at
    // all; a refused call leaves LastScrollMode and the focus as they were.
    ++FocusCalls;
    if (Refuse) return false;
    viewer_.FocusedFrame = frame;
    LastScrollMode = scrollMode;
    return true;
  }
  TBasicFrame* NextInOrder(TBasicFrame* frame) override { return frame; }
  void TakeKeyboardFocus() override {}
  void FrameAction(TBasicFrame&, TFrameAction) override {}
  void UpdateEditor() override {}
  int32_t ValidateEntry(TBasicFrame&, int32_t) override { return 1; }
  void ValueStored(TBasicFrame&) override { ++Stored; }
  std::string ErrorText() override { return {}; }
  void Rebuild() override { ++Rebuilds; }
  void Refresh() override {}
  void Invalidate() override {}
  int32_t ScrollX() override { return 0; }
  int32_t ScrollY() override { return 40; }
  void ScrollTo(int32_t, int32_t) override {}
  void ScrollRectIntoView(const TFrameRect&) override {}
  TFrameRect ScreenRect(TBasicFrame&) override { return {}; }
  void UpdateCursor() override {}
  void ExecuteCommand(int32_t, int32_t) override {}
  void RowCommand(TRowCommand) override {}
  void GetCommandState(uint8_t, TCommandState&) override {}
  int32_t HighlightFields(const TPagePosition*, int16_t, uint8_t) override { return 0; }
  void ClearHighlighter() override {}
  void CopyForm() override {}
  void PasteForm() override {}
  void PostToEditor(TEditorMessage) override {}
  void SetClipboardText(const std::string&) override {}
  void SetColor(TControlColor, int32_t) override {}
  TXRefAndFlags FieldLink(TBasicFrame&, uint8_t) override { return {}; }
  void FollowFieldLink(TBasicFrame&, uint8_t) override {}

 private:
  THTMLViewer& viewer_;
};

class KBViewer : public ::testing::Test, public TPageBuilder {
 protected:
  KBViewer() { fieldIndex = Field(kFieldAmount, 1, 0)->Number, fieldIndex = Count() - 1; }
  TBasicFieldFrame& Frame() { return *static_cast<TBasicFieldFrame*>(viewer.CursorMatrix.at(0)); }
  // The ASSERT returns from this helper alone, so a test runs on after a failed focus and its
  // later failures may start here.
  void FocusTheField() {
    Show();
    adapter.SelectField(fieldIndex, 0, true, 1);
    ASSERT_EQ(viewer.FocusedFrame, &Frame());
  }

  int32_t fieldIndex = 0;
  // Declaration order matters: the base class creates viewer, control binds to it, and adapter
  // then takes the finished control.
  TRecordingControl control{viewer};
  TKBViewerAdapter adapter{control};
};

// The form set's ModuleFlag overrules the caller's cents bit. With the flag on, clearing the bit
// yields the old options again and no rebuild; adding zoom is a real change and brings the count
// to 1; with the flag off, the same request loses its cents bit and brings it to 2.
TEST_F(KBViewer, ShowingCentsIsTheModulesChoiceAndAnUnchangedValueRebuildsNothing) {
  PlainFormSet formSet;
  formSet.ModuleFlag = true;
  Show();
  viewer.SetFormSet(&formSet);
  const uint32_t before = viewer.Settings.ViewOptions;
  ASSERT_TRUE(before & voShowCents);
  adapter.SetViewOptions(before & ~voShowCents);
  EXPECT_EQ(adapter.GetViewOptions(), before);
  EXPECT_EQ(control.Rebuilds, 0);
  adapter.SetViewOptions(before | voShowZoomed);
  EXPECT_EQ(adapter.GetViewOptions(), before | voShowZoomed);
  EXPECT_EQ(control.Rebuilds, 1);
  formSet.ModuleFlag = false;
  adapter.SetViewOptions(before | voShowZoomed);
  EXPECT_FALSE(adapter.GetViewOptions() & voShowCents);
  EXPECT_EQ(control.Rebuilds, 2);
}

TEST_F(KBViewer, SelectingBeforeLayoutOnlyRemembersUntilTheControlIsFocused) {
  // With nothing laid out, scroll mode 0 answers false and mode 3 true, yet neither call reaches
  // the control.
  EXPECT_FALSE(adapter.SelectField(fieldIndex, 0, true, 0));
  EXPECT_TRUE(adapter.SelectField(fieldIndex, 0, true, 3));
  EXPECT_EQ(adapter.RememberedField, fieldIndex);
  EXPECT_EQ(adapter.PendingScrollMode, 3);
  EXPECT_EQ(control.FocusCalls, 0);
  Show();
  // Gaining the focus replays the remembered selection with its scroll mode and then sets
  // RememberedField back to -1.
  adapter.ControlFocused();
  EXPECT_EQ(viewer.FocusedFrame, &Frame());
  EXPECT_EQ(control.LastScrollMode, 3);
  EXPECT_EQ(adapter.RememberedField, -1);
}

TEST_F(KBViewer, SelectingAfterLayoutFocusesOrAnswersARefusal) {
  Show();
  EXPECT_TRUE(adapter.SelectField(fieldIndex, 0, true, 1));
  EXPECT_EQ(viewer.FocusedFrame, &Frame());
  control.Refuse = true;
  EXPECT_FALSE(adapter.SelectField(fieldIndex, 0, true, 1));
  // Focus is accepted again, so the next false comes from the index and not from a refusal.
  control.Refuse = false;
  EXPECT_FALSE(adapter.SelectField(fieldIndex + 50, 0, true, 1));  // no such frame
}

TEST_F(KBViewer, ReviewMarksToggleOffAndPassTheWriteGate) {
  // The mark sits in bits 8 to 10, hence the mask 0x700: mark 2 is stored as 0x200 and mark 3 as
  // 0x300.
  client.Group(1).Flags[0] = 2 << 8;
  FocusTheField();
  adapter.SetReviewMark(2, true);  // the same mark: cleared
  EXPECT_EQ(client.Group(1).Flags[0] & 0x700, 0);
  adapter.SetReviewMark(3, true);
  EXPECT_EQ(client.Group(1).Flags[0] & 0x700, 3 << 8);
  EXPECT_EQ(static_cast<TBasicFieldFrame*>(viewer.FocusedFrame)->ReviewMark(), 3);
  client.Locked = true;
  viewer.SetSlip(0);  // the lock is read again
  adapter.SetReviewMark(1, false);
  EXPECT_EQ(client.Group(1).Flags[0] & 0x700, 3 << 8);
}

TEST_F(KBViewer, TheFocusedFieldRefWithoutAnyFieldIsFormMinusOne) {
  // Starts at fives so that a member the call leaves untouched shows up in the comparison.
  TQReference ref{5, 5, 5, 5, 5};
  adapter.GetFocusedFieldRef(ref);
  EXPECT_EQ(ref, (TQReference{-1, 0, 0, 0, 0}));
  Show();
  adapter.SelectField(fieldIndex, 0, false, 0);  // remembered only
  adapter.GetFocusedFieldRef(ref);
  EXPECT_EQ(+ref.Form, 1);
  TPagePosition position;
  adapter.GetPosition(position);
  // Packed fields are read by value.
  EXPECT_EQ(int32_t{position.Field}, fieldIndex);
  EXPECT_EQ(uint8_t{position.Kind}, kPositionVerticalScroll);
  EXPECT_EQ(int32_t{position.Value}, 40);
}

TEST_F(KBViewer, FocusedFieldValuesAreWrittenOnlyThroughTheGate) {
  client.Group(1);
  FocusTheField();
  adapter.SetFocusedFieldValue(12 * kAmountScale);
  EXPECT_EQ(client.Group(1).Numbers[0], 12 * kAmountScale);
  EXPECT_EQ(control.Stored, 1);
  EXPECT_FALSE(client.Group(1).Flags[0] & ofaOverride) << "an input field is not overridden";
  client.Locked = true;
  viewer.SetSlip(0);
  // A refused write must leave the number alone and must not tell the control either, so both are
  // compared with their earlier values.
  adapter.SetFocusedFieldValue(9 * kAmountScale);
  EXPECT_EQ(client.Group(1).Numbers[0], 12 * kAmountScale);
  EXPECT_EQ(control.Stored, 1);
}

TEST_F(KBViewer, AFocusedCalculatedFieldIsOverriddenByAValueFromOutside) {
  // This flag is what separates the case from the input field above: the same call now sets
  // ofaOverride beside storing the number.
  client.Group(1).Flags[0] = ffCalculated;
  FocusTheField();
  adapter.SetFocusedFieldValue(777 * kAmountScale);
  EXPECT_EQ(client.Group(1).Numbers[0], 777 * kAmountScale);
  EXPECT_TRUE(client.Group(1).Flags[0] & ofaOverride);
}

TEST_F(KBViewer, ReleasingToZeroLeavesTheViewAlive) {
  void* object = nullptr;
  ASSERT_EQ(adapter.QueryInterface(IKBViewer::kIid, &object), S_OK);
  EXPECT_EQ(adapter.RefCount(), 1u);
  IKBViewer* view = static_cast<IKBViewer*>(object);
  EXPECT_EQ(view->Release(), 0u);
  // A release at zero answers 0 again instead of wrapping around. The adapter is a member of the
  // fixture and is not deleted by its count, so the call below still works.
  EXPECT_EQ(view->Release(), 0u);
  EXPECT_EQ(view->GetFormNumber(), viewer.FormNumber);
  EXPECT_EQ(adapter.QueryInterface(GUID{}, &object), E_NOINTERFACE);
}

}  // namespace
