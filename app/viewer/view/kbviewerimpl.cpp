/*
 * Answers the page-view calls by reading and driving the page viewer through the control that
 * shows it. Most calls go through control() or viewer(), which lay the page out first; a few
 * getters use control_ directly so that a plain question does not force a layout. The focused
 * frame, and the remembered field and row that stand in while nothing is focused, link the focus,
 * position and reference calls. Leaving a field or running a command can rebuild the page, so a
 * frame needed afterwards is looked up again instead of keeping the old pointer.
 */
#include "app/viewer/view/kbviewerimpl.h"

#include <algorithm>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "framework/amount.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pageobjects.h"

TKBViewerAdapter::TKBViewerAdapter(IViewerControl& control) : control_(control) {}

// Both accepted ids yield the same IKBViewer pointer. Any other id stores null in the caller's
// pointer and leaves the count unchanged.
HRESULT TKBViewerAdapter::QueryInterface(const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = iid == IKBViewer::kIid || iid == IUnknown::kIid ? static_cast<IKBViewer*>(this) : nullptr;
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

TBasicFrame* TKBViewerAdapter::Focused() { return viewer().FocusedFrame; }

// Null both when nothing is focused and when the focused frame is not a field, so callers need one
// test for the two cases.
TBasicFieldFrame* TKBViewerAdapter::FocusedField() { return dynamic_cast<TBasicFieldFrame*>(Focused()); }

// A negative index, the mark for no remembered field, gives null without a search and without
// laying the page out.
TBasicFrame* TKBViewerAdapter::FrameOf(int32_t index, int32_t row) {
  return index < 0 ? nullptr : viewer().FindFrame(index, row, kExactFrameIndex);
}

void TKBViewerAdapter::OnFocused(TFrameAction action) {
  if (TBasicFrame* frame = Focused()) control().FrameAction(*frame, action);
}

// ---- focus and selection ----

void TKBViewerAdapter::FocusField() {
  if (Focused()) {
    control().TakeKeyboardFocus();
    return;
  }
  if (RememberedField < 0) return;
  TBasicFrame* frame = FrameOf(RememberedField, RememberedRow);
  // Forgotten before the focus call, so a request is used once, even when its frame no longer
  // exists.
  RememberedField = -1;
  if (frame) control().SetFocusFrame(frame, PendingScrollMode, true);
}

void TKBViewerAdapter::ControlFocused() {
  if (RememberedField >= 0) {
    TBasicFrame* frame = FrameOf(RememberedField, RememberedRow);
    RememberedField = -1;
    // The frame may be null here when the page has no such field. Null is then passed on, and the
    // page's first field is not tried instead.
    control().SetFocusFrame(frame, PendingScrollMode, true);
  } else if (!Focused()) {
    control().SetFocusFrame(control().NextInOrder(nullptr), PendingScrollMode, true);
  }
  PendingScrollMode = 0;
}

bool TKBViewerAdapter::GoToFirstField() {
  control().ScrollTo(0, 0);
  // The first focusable frame decides the result: if SelectField fails for it, later frames are
  // not tried. Index and row are passed, not the frame, because leaving the old field may rebuild
  // the page.
  for (TBasicFrame* frame : viewer().CursorMatrix)
    if (frame->CanFocus()) return SelectField(frame->Index, static_cast<int16_t>(frame->GetRow()), true, 2);
  return false;
}

// The choice is recorded before viewer() can run a layout, so that layout already sees it. Without
// focus, or on a page with no cursor order, the scroll mode is kept for later and the result only
// tells whether one was asked for: mode 2 returns true, mode 0 false.
bool TKBViewerAdapter::SelectField(int32_t field, int16_t row, bool focus, int32_t scrollMode) {
  RememberedField = field;
  RememberedRow = row;
  NewPage = false;
  FieldChosen = true;
  if (!focus || viewer().CursorMatrix.empty()) {
    PendingScrollMode = scrollMode;
    return scrollMode != 0;
  }
  // The old field must let go first. If it refuses, the focus does not move, but the new field
  // stays remembered.
  if (!control().SetFocusFrame(nullptr, 0, true)) return false;
  // The check may have posted the entry and rebuilt the page: look the
  // frame up only now.
  TBasicFrame* target = FrameOf(field, row);
  TBasicFrame* next = target ? control().NextInOrder(target) : nullptr;
  if (!next) return false;
  // The frame found can differ from the one asked for, so the index remembered is that of the
  // frame about to get the focus.
  RememberedField = next->Index;
  return control().SetFocusFrame(next, scrollMode, true);
}

void TKBViewerAdapter::ScrollFieldIntoView(int32_t field, int16_t row) {
  if (TBasicFrame* frame = FrameOf(field, row)) control().ScrollRectIntoView(frame->GetPageRect());
}

// ---- what the page shows ----

THTMLCapitalizationMode TKBViewerAdapter::GetCapitalizationMode() { return viewer().Settings.Capitalization; }

void TKBViewerAdapter::GetClient(IKBClient*& client) { client = viewer().Client(); }

void TKBViewerAdapter::GetFocusedFieldText(uint8_t kind, std::string& text) {
  text = Focused() ? viewer().GetFieldText(kind) : std::string();
}

// Puts the kind 1 text in braces, so a text of X is copied as {X}. With nothing focused the
// clipboard is left alone.
void TKBViewerAdapter::CopyFieldReference() {
  if (!Focused()) return;
  std::string text;
  GetFocusedFieldText(1, text);
  control().SetClipboardText("{" + text + "}");
}

void TKBViewerAdapter::GetFocusedFieldRef(TQReference& ref) {
  // The -1 remains as the answer when neither the focused frame nor the remembered one is a field.
  ref = TQReference{-1, 0, 0, 0, 0};
  // A new page set while hidden has nothing focused yet: the field its first
  // layout will remember is read without loading the page's fonts (the
  // window follows the form in front before that form is ever shown).
  if (NewPage && control_.FirstFieldBeforeLayout(ref)) return;
  TBasicFrame* frame = Focused();
  if (!frame) frame = FrameOf(RememberedField, RememberedRow);
  if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) ref = field->FieldRef;
}

TFieldCodeOption TKBViewerAdapter::GetFieldCodeOption() { return viewer().Settings.CodeOption; }

void TKBViewerAdapter::GetFocusedFieldRect(TFrameRect& rect) {
  TBasicFieldFrame* field = FocusedField();
  rect = field ? control().ScreenRect(*field) : TFrameRect{};
}

void TKBViewerAdapter::GetPosition(TPagePosition& position) {
  position = TPagePosition{};
  THTMLViewer& v = viewer();
  position.FormNo = v.FormNumber;
  position.Slip = static_cast<uint16_t>(v.Slip());
  position.ViewFlags = v.Settings.FormFlags;
  position.Kind = kPositionVerticalScroll;
  position.Value = control().ScrollY();
  if (TBasicFrame* frame = Focused()) {
    position.Field = static_cast<int16_t>(frame->Index);
    position.Row = static_cast<uint16_t>(frame->GetRow());
  } else {
    // A remembered field of -1 is reported as 0, so a caller cannot tell no field from frame index
    // 0 here.
    position.Field = static_cast<int16_t>(std::max(RememberedField, 0));
    position.Row = static_cast<uint16_t>(std::max<int16_t>(RememberedRow, 0));
  }
}

// Read from the viewer as it stands before layout, as the slip number is below, so asking does not
// build the page.
int16_t TKBViewerAdapter::GetFormNumber() { return control_.ViewerBeforeLayout().FormNumber; }
TFormInformationAbstract* TKBViewerAdapter::GetFormInfo() { return viewer().GetFormInfo(); }
uint16_t TKBViewerAdapter::GetSlipNumber() { return static_cast<uint16_t>(control_.ViewerBeforeLayout().Slip()); }
uint16_t TKBViewerAdapter::GetLanguageID() { return viewer().Settings.LanguageID; }
const MaskCharMap* TKBViewerAdapter::GetMaskCharMap() { return viewer().Settings.MaskChars; }
void TKBViewerAdapter::GetBooleanCaptions(std::string& captions) { captions = viewer().Settings.BooleanCaptions; }
int32_t TKBViewerAdapter::GetReviewMarkCursor() { return viewer().Settings.ReviewTool; }
int16_t TKBViewerAdapter::GetRowOffset() { return static_cast<int16_t>(viewer().GetRow()); }
uint32_t TKBViewerAdapter::GetViewOptions() { return viewer().Settings.ViewOptions; }

// While the layout is pending, an offset of 0 or less answers 0 at once. An offset of 5 goes on to
// viewer(), which lays the page out so that the real first row can be read.
int16_t TKBViewerAdapter::GetFirstTableRow() {
  // A page's first layout scrolls its table to the viewer's row offset.
  if (control_.LayoutPending() && control_.ViewerBeforeLayout().RowOffset <= 0) return 0;
  auto* frame = dynamic_cast<TBorderFrame*>(viewer().GetScrollFrame());
  return frame ? frame->FirstRow : 0;
}

void TKBViewerAdapter::GetFormCaption(int32_t style, std::string& text) { text = viewer().GetFormCaption(style); }

// ---- links ----

void TKBViewerAdapter::FillJumpMenu(std::vector<TJumpItem>& items) {
  items.clear();
  TBasicFrame* frame = Focused();
  if (!frame || !frame->PageObject) return;
  THTMLViewer& v = viewer();
  TLinkPage page;
  page.Client = v.Client();
  page.FormSet = v.FormSet();
  page.FormNumber = v.FormNumber;
  page.Copy = v.Slip();
  TLinkKey key;
  key.Row = static_cast<int16_t>(frame->GetRow());
  // For a frame that is not a field, the key carries only the row and its other members keep their
  // defaults.
  if (auto* field = dynamic_cast<TBasicFieldFrame*>(frame)) {
    key.Field = true;
    key.Ref = field->FieldRef;
    key.PlugIn = field->PlugIn;
  }
  items = BuildJumpMenu(page, frame->PageObject->Links, key);
}

void TKBViewerAdapter::GetFieldLink(uint8_t kind, TXRefAndFlags& link) {
  TBasicFieldFrame* field = FocusedField();
  link = field ? control().FieldLink(*field, kind) : TXRefAndFlags{};
}

void TKBViewerAdapter::OpenFieldLink(int32_t kind) {
  control().ExecuteCommand(kCommandPostAndRefocus, 0);
  // The command may have rebuilt the page: the focused frame is asked anew.
  if (TBasicFieldFrame* field = FocusedField()) control().FollowFieldLink(*field, static_cast<uint8_t>(kind));
}

void TKBViewerAdapter::GetLinkFieldRefs(TFieldRefs& refs) {
  // Cleared first, so a page without a plug-in gives an empty list and not the caller's old
  // entries.
  refs.clear();
  THTMLViewer& v = viewer();
  if (TFieldPlugIn* plugIn = v.PagePlugIn()) plugIn->GetFormRefs(v.Client(), 0, refs);
}

int32_t TKBViewerAdapter::HighlightFields(const TPagePosition* fields, int16_t count, uint8_t style) {
  return control().HighlightFields(fields, count, style);
}

// ---- entries and writes ----

int32_t TKBViewerAdapter::ValidateField(int32_t showError) {
  TBasicFrame* frame = Focused();
  // With nothing focused the answer is 1, which differs from kValidateRefused, so callers do not
  // take it for a refused value.
  return frame ? control().ValidateEntry(*frame, showError) : 1;
}

// Stores a value in the focused field without going through the editor. It does nothing when no
// field is focused, when the type lies outside kFieldAmount to kFieldPercentage, or when the write
// is not granted.
void TKBViewerAdapter::SetFocusedFieldValue(int64_t value) {
  TBasicFieldFrame* field = FocusedField();
  if (!field) return;
  const uint8_t type = field->FieldType();
  if (type < kFieldAmount || type > kFieldPercentage) return;
  // Only a percentage is multiplied by kAmountScale; the other accepted types pass the value on
  // unscaled.
  const Amount stored = field->KeptFigure(type == kFieldPercentage ? value * kAmountScale : value);
  // A value set from outside overrides a field that can be overridden.
  const uint32_t overrideBit = field->CanOverride() ? uint32_t{ofaOverride} : 0u;
  ISingleGroup* group =
      OpenForWrite(viewer(), {TWriteKind::Value, field, field->FlagWord | overrideBit}, field->FieldRef);
  if (!group) return;
  const int32_t index = field->FieldRef.Field;
  // The override bit is cleared and then set only if the field can be overridden. For other fields
  // overrideBit is 0, so a bit left from before is removed, while the remaining flags are kept.
  group->SetNumberFlags(
      index, static_cast<int32_t>((static_cast<uint32_t>(group->GetNumberFlags(index)) & ~uint32_t{ofaOverride}) |
                                  overrideBit));
  group->SetNumber(index, stored);
  control().ValueStored(*field);
}

void TKBViewerAdapter::SetReviewMark(uint8_t mark, bool toggle) {
  TBasicFieldFrame* field = FocusedField();
  if (!field) return;
  // Choosing the mark a field already has removes it: with toggle, mark 2 on a field marked 2
  // becomes 0.
  if (toggle && mark == field->ReviewMark()) mark = 0;
  // Index and row are saved because dropping the focus may rebuild the page and leave the field
  // pointer dangling. The frame is looked up again after each focus change for the same reason.
  const int32_t index = field->Index;
  const int32_t row = field->GetRow();
  if (!control().SetFocusFrame(nullptr, 0, false)) return;
  auto* again = dynamic_cast<TBasicFieldFrame*>(FrameOf(index, row));
  if (!again) return;
  control().SetFocusFrame(again, 0, false);
  again = dynamic_cast<TBasicFieldFrame*>(FrameOf(index, row));
  // The write is checked against the frame just found, directly before the mark is stored.
  if (!again || CheckWrite(viewer(), {TWriteKind::ReviewMark, again, 0}) != TWriteRefusal::None) return;
  viewer().Client()->SetReviewMark(again->FieldRef, mark);
  again->LoadData();
}

// ---- settings ----

void TKBViewerAdapter::SetCapitalizationMode(THTMLCapitalizationMode value) {
  viewer().Settings.Capitalization = value;
}

void TKBViewerAdapter::SetClient(IKBClient* client) {
  if (client == viewer().Client()) return;
  viewer().SetClient(client);
  control().Refresh();
}

void TKBViewerAdapter::SetFieldCodeOption(TFieldCodeOption value) {
  THTMLViewer& v = viewer();
  if (value == v.Settings.CodeOption) return;
  if (value != fcoNone) control().SetFocusFrame(nullptr, 0, true);
  // Stored before Rebuild, so the new frames are built with the new option.
  v.Settings.CodeOption = value;
  control().Rebuild();
  control().Invalidate();
}

int32_t TKBViewerAdapter::SetSlipNumber(int32_t slip) {
  if (TBasicFrame* frame = Focused()) {
    control().FrameAction(*frame, TFrameAction::Leave);
    control().SetFocusFrame(nullptr, 0, false);
  }
  // The slip is narrowed to 16 signed bits, but the caller gets its own number back: 65535 is set
  // as -1 and returned as 65535. GetSlipNumber's cast turns -1 into 65535 again.
  viewer().SetSlip(static_cast<int16_t>(slip));
  return slip;
}

// This setter and the next two only store the value; none of them rebuilds or repaints the page.
void TKBViewerAdapter::SetLanguageID(uint16_t value) { viewer().Settings.LanguageID = value; }
// The pointer itself is kept, so the map must outlive its use by the page.
void TKBViewerAdapter::SetMaskCharMap(const MaskCharMap* map) { viewer().Settings.MaskChars = map; }
void TKBViewerAdapter::SetBooleanCaptions(const std::string& captions) { viewer().Settings.BooleanCaptions = captions; }

void TKBViewerAdapter::SetReviewMarkCursor(int32_t tool) {
  viewer().Settings.ReviewTool = tool;
  control().UpdateCursor();
}

void TKBViewerAdapter::SetRowOffset(int16_t offset) {
  THTMLViewer& v = viewer();
  v.SetRowOffset(offset, false);
  // The rows are reloaded after the offset changes, and only then is the editor of a focused field
  // brought up to date.
  v.LoadData();
  if (Focused()) control().UpdateEditor();
}

void TKBViewerAdapter::SetFirstTableRow(int16_t row) {
  auto* frame = dynamic_cast<TBorderFrame*>(viewer().GetScrollFrame());
  if (!frame) return;
  // ScrollRows takes a distance, not a target: from first row 5, asking for row 12 passes 7 and
  // asking for row 3 passes -2.
  frame->ScrollRows(frame->ScrollGroup, row - frame->FirstRow);
  if (Focused()) control().UpdateEditor();
}

void TKBViewerAdapter::SetViewOptions(uint32_t value) {
  THTMLViewer& v = viewer();
  // Whether cents show is the module's choice, whatever the caller asks.
  if (IKBFormSet* formSet = v.FormSet()) value = formSet->GetModuleFlag() ? value | voShowCents : value & ~voShowCents;
  // Compared after the cents bit is settled, so a request that differs only in that bit causes no
  // rebuild when the module overrules it. Without a form set the caller's bit stands.
  if (value == v.Settings.ViewOptions) return;
  v.Settings.ViewOptions = value;
  control().Rebuild();
}
