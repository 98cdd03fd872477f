/*
 * Binds a page to a client or a form set, works out what varies in it and lays it out as a tree of
 * frames with the viewer as root. Reevaluate stores condition results, texts and row counts by
 * object index, where frames can read them back. LayoutForWidth builds the tree through builders
 * registered by class byte, then collects the field frames and loads their data. Clear drops the
 * tree but keeps the evaluated results, so a new width or scale needs only another layout. Page,
 * client, form set and evaluator are bare pointers that the viewer does not delete.
 */
#include "app/viewer/view/htmlviewer.h"

#include <QPaintDevice>
#include <algorithm>

#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/scrollbarframe.h"
#include "app/viewer/frames/tableframe.h"
#include "app/viewer/frames/textposition.h"
#include "base/numfmt.h"
#include "framework/datamodel.h"
#include "framework/eval/clientevaluatorbase.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pagetypes.h"

namespace {

constexpr int32_t kCheckSizeUnits = 20;

// The number a count text holds; 0 when it holds none.
int32_t CountOf(const std::string& text) {
  if (text.empty()) return 0;
  try {
    return TextToInteger(text);
  } catch (const Exception&) {
    return 0;
  }
}

// The product is taken in 64 bits so that it cannot overflow, and the division cuts off the
// fraction: 20 units at 100 pixels per 240 units give 8. A positive length that would vanish is
// kept at one pixel, so 1 unit gives 1 and not 0. The divisor is never 0, because the scale
// setters refuse such values.
int32_t ScaleBy(int32_t units, int32_t pixels, int32_t per) {
  const int64_t scaled = static_cast<int64_t>(units) * pixels / per;
  return scaled == 0 && units >= 1 ? 1 : static_cast<int32_t>(scaled);
}

// The built-in and page colour entries' shared empty page.
const THTMLData& EmptyPage() {
  static const THTMLData page;
  return page;
}

}  // namespace

// The viewer passes itself to its own base as the root frame, with object index -1 and no parent.
// Its members, fonts_ and builders_ among them, are not constructed yet while that base
// constructor runs.
THTMLViewer::THTMLViewer() : TTextFrame(this, 0, -1, nullptr) {
  SetBuilder(kClassTextFrame,
             [](THTMLViewer& v, const TFrameRequest& r, TBorderFrame* p) { return v.BuildTextFrame(r, p); });
  SetBuilder(kClassTable,
             [](THTMLViewer& v, const TFrameRequest& r, TBorderFrame* p) { return v.BuildTableFrame(r, p); });
  SetBuilder(kClassField,
             [](THTMLViewer& v, const TFrameRequest& r, TBorderFrame* p) { return v.BuildFieldFrame(r, p); });
  SetBuilder(kClassScrollBar,
             [](THTMLViewer& v, const TFrameRequest& r, TBorderFrame* p) { return v.BuildScrollBarFrame(r, p); });
}

// The base class would destroy the child frames only after the viewer's own members are gone.
// Clearing them here lets the frames go while the fonts and texts of the viewer they refer to
// still exist.
THTMLViewer::~THTMLViewer() { Children.clear(); }

const THTMLData& THTMLViewer::Data() const { return data_ ? *data_ : EmptyPage(); }

// ---- binding ----

bool THTMLViewer::SetData(THTMLData* data) {
  // Condition bits and texts are kept by object index, so those of the old page would be read as
  // the new page's if they were not dropped here. The page's plug-in is looked up before
  // Reevaluate, and only when a client is already bound; otherwise SetClient looks it up later.
  data_ = data;
  formInfo_ = nullptr;
  Clear();
  fonts_.SetPageFonts(nullptr);
  conditionBits_.clear();
  variableTexts_.FreeAll();
  pagePlugIn_ = nullptr;
  if (data_) {
    fonts_.SetPageFonts(&data_->Fonts);
    if (client_ && !data_->PlugInName.empty()) pagePlugIn_ = client_->GetPlugIn(data_->PlugInName);
  }
  return Reevaluate();
}

// Evaluator and form set both come from the client, and a null client clears them too. The cached
// form definition belonged to the old form set and is dropped. The frame tree is left standing.
void THTMLViewer::SetClient(IKBClient* client) {
  client_ = client;
  evaluator_ = client ? client->GetEvaluator() : nullptr;
  formSet_ = client ? client->GetFormSet() : nullptr;
  pagePlugIn_ = client && data_ && !data_->PlugInName.empty() ? client->GetPlugIn(data_->PlugInName) : nullptr;
  formInfo_ = nullptr;
  RefreshLocked();
  Reevaluate();
}

void THTMLViewer::SetFormSet(IKBFormSet* formSet) {
  // Passing the form set already in use changes nothing, so a client bound through SetClient stays
  // bound. A different one unbinds the client, after which row counts read as 0.
  if (formSet == formSet_) return;
  client_ = nullptr;
  formSet_ = formSet;
  evaluator_ = formSet ? formSet->GetEvaluator() : nullptr;
  formInfo_ = nullptr;
  Reevaluate();
}

void THTMLViewer::SetFormNumber(int16_t form) {
  if (form == FormNumber) return;
  FormNumber = form;
  // The cached definition and the lock both depend on the form number. Conditions and counts are
  // not worked out again here.
  formInfo_ = nullptr;
  RefreshLocked();
}

// Gives the new copy to the field frames in place, without a new layout. The unchecked cast relies
// on CollectFieldFrames delivering field frames only. Conditions and counts stay those of the old
// copy until Reevaluate runs.
void THTMLViewer::SetSlip(int16_t slip) {
  slip_ = slip;
  std::vector<TBasicFrame*> fields;
  CollectFieldFrames(fields);
  for (TBasicFrame* frame : fields) static_cast<TBasicFieldFrame*>(frame)->SetSlip(slip);
  RefreshLocked();
}

void THTMLViewer::RefreshLocked() { locked_ = client_ && client_->IsFormLocked(FormNumber, slip_); }

bool THTMLViewer::ReadLocked() {
  RefreshLocked();
  return locked_;
}

// ---- scales ----

void THTMLViewer::SetScaleX(int32_t pixels, int32_t units) {
  // Refusing 0 and below keeps ScaleBy from dividing by zero, and ignoring an unchanged scale
  // saves the frame tree.
  if (pixels <= 0 || units <= 0 || (pixels == scaleXPixels_ && units == scaleXUnits_)) return;
  scaleXPixels_ = pixels;
  scaleXUnits_ = units;
  // Setting the lowest bit makes the size odd, which gives the box a middle pixel: at 100 pixels
  // per 240 units, 20 units become 8 and then 9. The new scale must already be stored at this
  // point.
  CheckSize = ScaleX(kCheckSizeUnits) | 1;
  Clear();
}

void THTMLViewer::SetScaleY(int32_t pixels, int32_t units) {
  if (pixels <= 0 || units <= 0 || (pixels == scaleYPixels_ && units == scaleYUnits_)) return;
  scaleYPixels_ = pixels;
  scaleYUnits_ = units;
  Clear();
}

int32_t THTMLViewer::ScaleX(int32_t units) const { return ScaleBy(units, scaleXPixels_, scaleXUnits_); }

int32_t THTMLViewer::ScaleY(int32_t units) const { return ScaleBy(units, scaleYPixels_, scaleYUnits_); }

void THTMLViewer::ScaleRect(const std::array<int16_t, 4>& sides, std::array<int16_t, 4>& scaled) const {
  for (int side = 0; side < 4; ++side)
    scaled[side] = static_cast<int16_t>(side % 2 == 0 ? ScaleX(sides[side]) : ScaleY(sides[side]));
}

// ---- layout ----

void THTMLViewer::LayoutForWidth(QPaintDevice* device, int32_t width) {
  if (!data_) return;
  // A page with a width of its own ignores the width given, so resizing the window does not lay it
  // out again. Otherwise the white border comes off both sides: 800 with a border of 10 leaves
  // 780.
  const int32_t w = data_->PageWidth >= 1 ? ScaleX(data_->PageWidth) : std::max(width - 2 * Settings.WhiteBorder, 0);
  if (w == LaidOutWidth) return;
  Clear();
  fonts_.ScaleTo(device, Settings.Zoom, Settings.Printing);
  // Set after Clear, which puts it back to 0; the other way round every call would lay out again.
  LaidOutWidth = w;

  Margin.fill(static_cast<int16_t>(Settings.WhiteBorder));
  Colors = TColorEntry{};
  Colors.Colors[0] = kColorWhite;
  StartPos = MakePos(0, 0);
  EndPos = MakePos(data_->Count(), 0);
  // Groups left from an earlier layout would make RepeatedRow shift the rows of fields that lie
  // outside a loop.
  ClearActiveLoopGroups();

  TTextFrame::Layout(w, 0);
  // Content wider than the line width widens the page instead of being left outside Bounds.
  const int32_t content = std::max(LineWidth, ContentWidth);
  const int32_t left = GetInset(kLeft), top = GetInset(kTop);
  Bounds = {0, 0, left + content + GetInset(kRight), top + ContentHeight + GetInset(kBottom)};
  ClientRect = {left, top, left + content, top + ContentHeight};

  // Done before the field frames are collected, because CursorMatrix holds bare pointers into the
  // tree and has to match its final state.
  if (RowOffset > 0) SetRowOffset(RowOffset, false);
  CursorMatrix.clear();
  CollectFieldFrames(CursorMatrix);
  // The states are sized by the highest field index, not by the number of fields, since repeated
  // loop bodies give frames indexes beyond the page's object count. Without fields the size is 0
  // and HasFrameState refuses every index. All states start again as false.
  int32_t last = -1;
  for (TBasicFrame* frame : CursorMatrix) last = std::max(last, frame->Index);
  frameStates_.assign(static_cast<std::size_t>(last + 1), false);
  LoadData();
}

void THTMLViewer::ReadLayoutWithoutFonts(QPaintDevice* device, int32_t width,
                                         const std::function<void(THTMLViewer&)>& read) {
  // Clearing on entry forces a layout even at the width last used, and clearing on exit keeps
  // frames measured without fonts from being taken for a real layout. As a destructor does the
  // second part, it also happens when read throws. Frame pointers obtained in read are dangling
  // afterwards.
  struct TWithoutFonts {
    explicit TWithoutFonts(THTMLViewer& viewer) : Viewer(viewer) {
      Viewer.Clear();
      Viewer.withoutFonts_ = true;
    }
    ~TWithoutFonts() {
      Viewer.withoutFonts_ = false;
      Viewer.Clear();
    }
    THTMLViewer& Viewer;
  } withoutFonts(*this);
  LayoutForWidth(device, width);
  read(*this);
}

void THTMLViewer::SetPageOrigin(int32_t y) {
  // The shift is the old origin less the new one: going from 100 to 250 gives -150, so a break at
  // 400 moves to 250. It is relative, so the old origin must be read before the new one is stored.
  const int32_t delta = PageOrigin - y;
  for (int32_t& brk : PageBreaks) brk += delta;
  for (const auto& child : Children) child->OffsetBy(0, delta);
  PageOrigin = y;
}

void THTMLViewer::Clear() {
  // The base drops the child frames, so every bare pointer to one kept here (capture, focus,
  // hover, CursorMatrix) has to go with them. The width of 0 makes the next LayoutForWidth work
  // again, and condition bits and variable texts are kept for it.
  TTextFrame::Clear();
  CaptureFrame = FocusedFrame = nullptr;
  CursorMatrix.clear();
  sections_.clear();
  hoverLink_ = nullptr;
  hoverFrame_ = nullptr;
  LaidOutWidth = 0;
}

int32_t THTMLViewer::GetCursor(uint32_t shift, TFramePoint point) {
  constexpr int32_t kHighlighterCursor = 6;
  if (Settings.ReviewTool > 0) return kHighlighterCursor + Settings.ReviewTool;
  return TTextFrame::GetCursor(shift, point);
}

int32_t THTMLViewer::PageHeight() const {
  // The setting is already in device pixels and is not scaled; only the page's own height or the
  // default goes through ScaleY.
  if (Settings.PageHeightPixels > 0) return Settings.PageHeightPixels;
  const int16_t units = data_ && data_->PageHeight > 0 ? data_->PageHeight : kDefaultPageHeight;
  return ScaleY(units);
}

// ---- working out the page ----

bool THTMLViewer::Reevaluate() {
  // Without a page or an evaluator nothing is touched and the answer is false.
  if (!data_ || !evaluator_) return false;
  bool changed = client_ && client_->PrepareViewer(this) != 0;
  TEvalContext context;
  InitEvalContext(context);
  context.CopyOverride = slip_;
  context.RowOverride = RowOffset;
  context.Client.PageNumber = Settings.PrintPageNumber;
  // Counted from the page breaks of the last layout, so an expression showing the page count
  // follows a new layout only when evaluated again.
  context.Client.PageCount = GetPageNumber();
  evaluator_->SetPrinting(Settings.Printing);
  // EvaluateObject may move i forward to skip a branch, and the loop's own increment comes on top
  // of that.
  for (int32_t i = 0; i < data_->Count(); ++i) EvaluateObject(i, context, changed);
  return changed;
}

// Evaluates one object and stores its result under its index. Jumps aim one short of the object to
// go on with, as the caller still adds one. Objects in a skipped branch are not evaluated and keep
// their former results.
void THTMLViewer::EvaluateObject(int32_t& i, TEvalContext& context, bool& changed) {
  const THTMLObject* object = data_->Object(i);
  const int32_t count = data_->Count();
  // A jump that does not move forward (damaged data) steps to the next object.
  auto jumpTo = [&i](int32_t target) { i = std::max(i, target); };
  if (object->Kind == 0x0904) {
    const std::string text = evaluator_->EvaluateText(static_cast<const THTMLText*>(object)->Text, &context);
    if (text != variableTexts_.GetString(i)) {
      changed = true;
      variableTexts_.SetString(i, text);
    }
    return;
  }
  switch (object->ClassByte()) {
    case kClassIf: {
      const auto* condition = static_cast<const THTMLIfCondition*>(object);
      const bool result = evaluator_->EvaluateNumber(condition->Condition, &context, true) != 0;
      const auto at = static_cast<std::size_t>(i);
      // A condition without a stored bit counts as changed even when its result is false. Growing
      // the vector fills the indexes between with false.
      if (at >= conditionBits_.size() || conditionBits_[at] != result) {
        changed = true;
        if (at >= conditionBits_.size()) conditionBits_.resize(at + 1, false);
        conditionBits_[at] = result;
      }
      if (!result && condition->ElseIndex < count) {
        // With an else object at index 10, i becomes 10 and the loop goes on at 11, the first
        // object of the else part; landing on the else object itself would skip that part. If
        // index 10 holds something else, i becomes 9 and object 10 is evaluated next.
        const bool isElse = condition->ElseIndex >= 0 && data_->Object(condition->ElseIndex)->ClassByte() == kClassElse;
        jumpTo(condition->ElseIndex - (isElse ? 0 : 1));
      }
      return;
    }
    // Met when a true branch has run to its end, so the else part is skipped and evaluation goes
    // on at EndIndex.
    case kClassElse: jumpTo(static_cast<const THTMLElseCondition*>(object)->EndIndex - 1); return;
    case kClassTable: {
      const auto* table = static_cast<const THTMLTable*>(object);
      // Only a table tied to a group and without fixed rows takes its row count from the client.
      if (table->Group < 0 || table->FixedRows != 0) return;
      const int32_t rows = GetRowCount(table->Group) + ((table->TableFlags & 2) ? 1 : 0);
      // StoreCount stands first on purpose: after an earlier change, the short circuit would
      // otherwise skip storing the count.
      changed = StoreCount(i, rows) || changed;
      return;
    }
    case kClassLoop: changed = StoreCount(i, LoopCount(*static_cast<const THTMLLoop*>(object))) || changed; return;
    default: return;
  }
}

// The group needing the most repetitions decides, each rounded up: 7 rows at 3 per repetition give
// (7 + 2) / 3 = 3. Empty groups still give one repetition. MaxCount is applied last, and 0 or less
// means no limit.
int32_t THTMLViewer::LoopCount(const THTMLLoop& loop) {
  int32_t repetitions = 1;
  for (const TPageLoopGroup& group : loop.Groups) {
    // A pair of fewer than one row per repetition counts as one row each.
    const int32_t per = std::max<int32_t>(1, group.Rows);
    const int32_t rows = std::max(0, GetRowCount(group.Group));
    repetitions = std::max(repetitions, (rows + per - 1) / per);
  }
  if (loop.MaxCount > 0) repetitions = std::min<int32_t>(repetitions, loop.MaxCount);
  return repetitions;
}

bool THTMLViewer::StoreCount(int32_t index, int32_t count) {
  // Compared as numbers, with an absent text read as 0. A first count of 0 is therefore neither
  // stored nor reported as a change.
  if (CountOf(variableTexts_.GetString(index)) == count) return false;
  variableTexts_.SetString(index, std::to_string(count));
  return true;
}

// ---- frame builders ----

std::unique_ptr<TBasicFrame> THTMLViewer::BuildFrame(const TFrameRequest& request, TBorderFrame* parent) {
  // An index outside the page, or a class without a builder, gives no frame, so callers must be
  // ready for null.
  if (!data_ || request.ObjectIndex < 0 || request.ObjectIndex >= data_->Count()) return nullptr;
  auto it = builders_.find(data_->Object(request.ObjectIndex)->ClassByte());
  return it == builders_.end() ? nullptr : it->second(*this, request, parent);
}

// The cast of the page object is unchecked; the class byte lookup in BuildFrame is what guarantees
// its type. The frame's content runs from the object after its own up to EndIndex.
std::unique_ptr<TBasicFrame> THTMLViewer::BuildTextFrame(const TFrameRequest& request, TBorderFrame* parent) {
  auto frame = std::make_unique<TTextFrame>(this, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  const auto* object = static_cast<const THTMLTextFrame*>(frame->PageObject);
  frame->ScrollGroup = object->ScrollGroup;
  frame->FirstRow = static_cast<int16_t>(request.FirstRow);
  frame->StartPos = MakePos(request.ObjectIndex + 1, 0);
  frame->EndPos = MakePos(object->EndIndex, 0);
  return frame;
}

std::unique_ptr<TBasicFrame> THTMLViewer::BuildTableFrame(const TFrameRequest& request, TBorderFrame* parent) {
  auto frame = std::make_unique<TTableFrame>(this, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  // A table needs its columns copied besides the geometry; its content range is set as for a text
  // frame.
  frame->CopyColumns();
  const auto* object = frame->TableObject();
  frame->ScrollGroup = object->ScrollGroup;
  frame->FirstRow = static_cast<int16_t>(request.FirstRow);
  frame->StartPos = MakePos(request.ObjectIndex + 1, 0);
  frame->EndPos = MakePos(object->EndIndex, 0);
  return frame;
}

std::unique_ptr<TBasicFrame> THTMLViewer::BuildScrollBarFrame(const TFrameRequest& request, TBorderFrame* parent) {
  auto frame = std::make_unique<TScrollBarFrame>(this, request.Pass, request.ObjectIndex, parent);
  frame->CopyGeometry();
  return frame;
}

// Chooses the frame by field type, then sets what all field frames share. The edit width comes
// last when it has to fill the parent, because it depends on the label width and fixed position
// settled before it.
std::unique_ptr<TBasicFrame> THTMLViewer::BuildFieldFrame(const TFrameRequest& request, TBorderFrame* parent) {
  const auto& field = static_cast<const THTMLField&>(*data_->Object(request.ObjectIndex));
  const uint8_t type = field.Definition.FieldType;
  std::unique_ptr<TBasicFieldFrame> frame;
  if (IsEntryFieldType(type)) {
    auto entry = std::make_unique<TFieldFrame>(this, *this, request.Pass, request.ObjectIndex, parent);
    entry->CellWidth = ScaleX(field.Indent);
    frame = std::move(entry);
  } else if (type == kFieldSlider) {
    frame = std::make_unique<TSliderFrame>(this, *this, request.Pass, request.ObjectIndex, parent);
  } else {
    // Types from kFieldCheckBox to kFieldRadioToggle become styles counted from 0; any other type
    // gets -1.
    const int8_t style =
        type >= kFieldCheckBox && type <= kFieldRadioToggle ? static_cast<int8_t>(type - kFieldCheckBox) : -1;
    frame = std::make_unique<TCheckFrame>(this, *this, request.Pass, request.ObjectIndex, parent, style);
  }
  if (IsEntryFieldType(type) && field.EditWidth >= 0) frame->EditPixels = ScaleX(field.EditWidth);
  if (type != kFieldSlider) frame->LabelPixels = ScaleX(field.LabelWidth);
  if (client_ && !field.PlugInName.empty()) frame->PlugIn = client_->GetPlugIn(field.PlugInName);
  // The reference is assigned whole, so the copy and the repeated row must be applied after it or
  // they would be overwritten.
  frame->FieldRef = field.FieldRef;
  frame->SetSlip(slip_);
  frame->FieldRef.Row = RepeatedRow(field.FieldRef, frame->Index);
  frame->Column = field.Column;
  // A span of 0 in the page counts as 1.
  frame->ColumnSpan = std::max<uint8_t>(1, field.ColumnSpan);
  frame->RowSpan = std::max<uint8_t>(1, field.RowSpan);
  frame->Placement = field.Placement;
  frame->VAlign = field.VAlign;
  frame->Colors = data_->GetColor(field.BackColor);
  // A fixed field placed other than in line starts further left by its label's width: fixed at 100
  // pixels with a label of 30, the frame begins at 70. Without a caption the label takes no room
  // and nothing is shifted.
  if (field.FixedLeft >= 0) {
    frame->FixedLeft = static_cast<int16_t>(ScaleX(field.FixedLeft));
    if (field.Caption.empty()) frame->LabelPixels = 0;
    else if (field.Placement != kPlaceInLine)
      frame->FixedLeft = static_cast<int16_t>(frame->FixedLeft - frame->LabelPixels);
  }
  if (field.FixedTop >= 0) frame->FixedTop = static_cast<int16_t>(ScaleY(field.FixedTop));
  // A negative width means the rest of the parent. For a field in line or without a fixed left, a
  // parent of 400 pixels, an X of 50 and a label of 30 leave 320.
  if (IsEntryFieldType(type) && field.EditWidth < 0) {
    const auto* text = dynamic_cast<const TTextFrame*>(parent);
    const int32_t parentWidth = text ? text->LineWidth : (parent ? parent->ClientRect.Width() : 0);
    frame->EditPixels = field.FixedLeft < 0 || field.Placement == kPlaceInLine
                            ? parentWidth - request.X - frame->LabelPixels
                            : parentWidth - frame->FixedLeft;
  }
  return frame;
}

int16_t THTMLViewer::RepeatedRow(const TQReference& ref, int32_t frameIndex) const {
  // The first active group matching the reference's form decides; without one the row stays as the
  // page gives it. On a page of 200 objects, frame index 450 is repetition 2, so with 3 rows per
  // repetition row 1 becomes 1 + 3 x 2 = 7.
  for (const TPageLoopGroup& group : loopGroups_) {
    if (group.Group != ref.Form) continue;
    // Repetition k shows rows k x rows on, whether the field lies directly
    // in the loop's body or inside a frame of it: the frame's index carries
    // the repetition once.
    const int32_t repetition = std::max(0, frameIndex) / std::max(1, data_->Count());
    return static_cast<int16_t>(ref.Row + std::max<int32_t>(1, group.Rows) * repetition);
  }
  return ref.Row;
}

void THTMLViewer::SetActiveLoopGroups(int32_t loopObjectIndex) {
  // The groups are replaced, not added to, and an object that is not a loop leaves none active.
  loopGroups_.clear();
  if (const auto* loop = dynamic_cast<const THTMLLoop*>(data_ ? data_->Object(loopObjectIndex) : nullptr))
    loopGroups_ = loop->Groups;
}

// ---- state the frames read ----

int32_t THTMLViewer::GetColor(uint8_t index) const {
  return Data().ResolveColor(index, Settings.Printing, Settings.PrintColorMode, Settings.BrowserColors);
}

int32_t THTMLViewer::ResolveColor(const TColorEntry& entry) const {
  return ResolveColorEntry(entry, Settings.Printing, Settings.PrintColorMode, Settings.BrowserColors);
}

bool THTMLViewer::IsReadOnly() const {
  if (!data_) return true;
  // The page's own flag holds unless a form definition is found. Then a form sharing no category
  // bit with the client's mask is read-only: mask 5 and categories 2 have none in common. A lock
  // overrides all of this, as last read by RefreshLocked.
  bool readOnly = data_->ReadOnly;
  if (client_) {
    // An interview section holds no data of its own: its page's fields
    // belong to the forms' groups, whatever the client's categories.
    auto* info = const_cast<THTMLViewer*>(this)->GetFormInfo();
    if (info != nullptr && info->GetFormKind() != kFormKindInterviewSection)
      readOnly = (client_->GetFormMask() & info->DataCategories) ? data_->ReadOnly : true;
  }
  return readOnly || locked_;
}

TFormInformationAbstract* THTMLViewer::GetFormInfo() {
  // Only a definition that was found is cached; after a null answer the form set is asked again.
  // The language is part of the request but not of the cache, so after a change of FormFlags
  // DropFormInfo must be called.
  if (formInfo_ || FormNumber < 0 || !client_ || !formSet_) return formInfo_;
  const int32_t language = (Settings.FormFlags & 2) ? kSecondaryLanguageSet : kCurrentLanguageSet;
  formInfo_ = formSet_->GetFormInfo(FormNumber, language);
  return formInfo_;
}

std::string THTMLViewer::GetFormCaption(int32_t style) {
  TFormInformationAbstract* info = GetFormInfo();
  return info && formSet_ ? formSet_->GetFormCaption(style, info, static_cast<uint16_t>(slip_), 0, client_)
                          : std::string();
}

std::string THTMLViewer::GetSystemText(int32_t pageNumber, int32_t kind, int32_t param) {
  std::string text;
  if (TextProvider) TextProvider(pageNumber, kind, text, Settings.LanguageID, param);
  return text;
}

std::string THTMLViewer::EvaluateText(const std::string& expression) {
  if (!evaluator_) return {};
  TEvalContext context;
  InitEvalContext(context);
  // Uses the same copy and row as Reevaluate, but sets no page number or page count.
  context.CopyOverride = slip_;
  context.RowOverride = RowOffset;
  return evaluator_->EvaluateText(expression, &context);
}

bool THTMLViewer::ConditionBit(int32_t objectIndex) const {
  const auto at = static_cast<std::size_t>(objectIndex);
  // An object whose condition has not been evaluated reads as false.
  return objectIndex >= 0 && at < conditionBits_.size() && conditionBits_[at];
}

void THTMLViewer::SetComputedText(int32_t objectIndex, const std::string& text) {
  // Shares its store with Reevaluate, which compares its next result for this object with the text
  // set here.
  variableTexts_.SetString(objectIndex, text);
}

void THTMLViewer::SetSectionTop(int32_t objectIndex, int32_t y) {
  // Only the last entry is compared, so a section reported several times in a row keeps one entry
  // with its latest top.
  if (!sections_.empty() && sections_.back().first == objectIndex) sections_.back().second = y;
  else sections_.emplace_back(objectIndex, y);
}

std::string THTMLViewer::GetFieldText(int32_t kind) {
  auto* field = dynamic_cast<TBasicFieldFrame*>(FocusedFrame);
  if (!field) return {};
  try {
    return field->GetFieldText(kind);
  } catch (const std::exception&) {
    return {};
  }
}

bool THTMLViewer::ScrollFrameRows(TBasicFrame& frame, int32_t delta) {
  // The frame is looked up again by index, whatever its row. Having nothing to scroll counts as
  // success and does not ask CanScrollRows.
  auto* target = dynamic_cast<TBorderFrame*>(FindFrame(frame.Index, -1, kExactFrameIndex));
  if (!target) return true;
  if (CanScrollRows && !CanScrollRows()) return false;
  // Index and row are noted before scrolling, since the focused frame may not survive the
  // rebuilding of the rows. Inside the target and in its scroll group, a focus on row 4 with a
  // delta of 2 is sought at row 6; any other focus keeps its row.
  int32_t focusIndex = -1, focusRow = -1;
  if (auto* focused = dynamic_cast<TBasicFieldFrame*>(FocusedFrame)) {
    focusIndex = focused->Index;
    focusRow = focused->FieldRef.Row;
    for (TBasicFrame* p = focused->Parent; p; p = p->Parent)
      if (p == target && focused->FieldRef.Form == target->ScrollGroup) focusRow += delta;
  }
  target->ScrollRows(target->ScrollGroup, delta);
  // Replaces the old pointer even when the field is not found.
  if (focusIndex >= 0) FocusedFrame = FindFrame(focusIndex, focusRow, kExactFrameIndex);
  return true;
}

int32_t THTMLViewer::SectionAt(int32_t y) const {
  // Answers a position in sections_, not an object index, and -1 above the first section. A top
  // must lie strictly above y: with tops 0, 500 and 900, y 500 gives 0 and y 501 gives 1.
  int32_t found = -1;
  for (std::size_t i = 0; i < sections_.size(); ++i)
    if (sections_[i].second < y) found = static_cast<int32_t>(i);
  return found;
}

int32_t THTMLViewer::GetUsedRowCount(int16_t group) { return client_ ? client_->GetUsedRowCount(group, slip_) : 0; }

int32_t THTMLViewer::GetRowCount(int16_t group) { return client_ ? client_->GetRowCount(group, slip_) : 0; }

void THTMLViewer::SetHoverLink(const THTMLObject* object, TBasicFrame* frame) {
  hoverLink_ = object;
  hoverFrame_ = frame;
}

void THTMLViewer::InvalidatePageRect(const TFrameRect& rect) {
  if (OnInvalidate) OnInvalidate(rect);
}

std::string THTMLViewer::YesNoText(bool yes) const {
  // The captions are two texts each ended by a zero character, the one for no first. In the
  // default the zeros stand at 2 and 6, so yes takes 6 - 2 - 1 = 3 characters from position 3.
  // Without a zero character the English words are used.
  const std::string& captions = Settings.BooleanCaptions;
  const std::size_t split = captions.find('\0');
  if (split == std::string::npos) return yes ? "Yes" : "No";
  if (!yes) return captions.substr(0, split);
  const std::size_t end = captions.find('\0', split + 1);
  return captions.substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1);
}

std::string THTMLViewer::FieldDescription(const TQReference& ref) {
  if (!formSet_) return {};
  TFieldDictionaryItem* item = formSet_->FindFieldInfo(ref);
  return item ? item->Description : std::string();
}

bool THTMLViewer::HasFrameState(int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < frameStates_.size();
}

bool THTMLViewer::FrameState(int32_t index) const {
  return HasFrameState(index) && frameStates_[static_cast<std::size_t>(index)];
}

void THTMLViewer::SetFrameState(int32_t index, bool disabled) {
  // An index beyond the last layout's fields is ignored rather than growing the list.
  if (HasFrameState(index)) frameStates_[static_cast<std::size_t>(index)] = disabled;
}
