/*
 * Gives a field box on a page its place, its editing rules, its text and its colours. LoadData
 * calls ReadValue, which for plain data goes on to ReadNumber, ReadText or ReadChoice; these set
 * FlagWord and Text from the client's group, and a change is repainted through the parent. The
 * editing rules and the colours read FlagWord, so they hold only for the last load. Layout must
 * run before a load, because ShowNumber fits figures to the TextWidth that Layout sets. Drawing
 * itself is left to the painter.
 */
#include "app/viewer/frames/fieldframe.h"

#include <algorithm>

#include "app/viewer/frames/fieldtext.h"
#include "app/viewer/frames/flagcolours.h"
#include "app/viewer/frames/framepainter.h"
#include "base/strutil.h"
#include "framework/amount.h"
#include "framework/datamodel.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

namespace {

// The margin by which LoadData widens the repainted area when a review mark changes.
constexpr int32_t kReviewInflate = 30;
constexpr char kReviewMarkChars[] = "1234000";

// The nearest table frame above a frame; null when none.
const TBorderFrame* EnclosingTable(const TBasicFrame* frame) {
  for (const TBasicFrame* p = frame->Parent; p; p = p->Parent) {
    const auto* border = dynamic_cast<const TBorderFrame*>(p);
    if (border && border->IsTable()) return border;
  }
  return nullptr;
}

// A table whose rows come from the client's group.
bool TakesRowsFromClient(const TBorderFrame& table) {
  const auto* object = dynamic_cast<const THTMLTable*>(table.PageObject);
  // A negative Group or a count of fixed rows rules the table out; InMissingRow then does not
  // treat its fields as missing.
  return object && object->Group >= 0 && object->FixedRows == 0;
}

// Relies on the order of the type constants: whatever lies from kFieldAmount to kFieldPercentage
// counts as a number.
bool IsNumberType(uint8_t type) { return type >= kFieldAmount && type <= kFieldPercentage; }

}  // namespace

// ---- TBasicFieldFrame ----

TBasicFieldFrame::TBasicFieldFrame(IFrameViewer* viewer, IFieldViewer& host, int32_t pass, int32_t objectIndex,
                                   TBasicFrame* parent)
    : TBasicFrame(viewer, pass, objectIndex, parent), Host(host) {
  // The frame keeps its own copy of the reference, because its Row moves with scrolling while the
  // page object stays as it is.
  FieldRef = Field().FieldRef;
}

// The cast is unchecked, so the page object must be a THTMLField. The constructor already calls
// this, which means PageObject has to be set by the base constructor.
const THTMLField& TBasicFieldFrame::Field() const { return *static_cast<const THTMLField*>(PageObject); }

uint8_t TBasicFieldFrame::FieldType() const { return Field().Definition.FieldType; }

void TBasicFieldFrame::CollectFieldRefs(std::vector<TQReference>& list) const {
  TQReference ref = FieldRef;
  // Clearing the row lists a field once for the whole table, even when rows 0, 1 and 2 each have a
  // frame for it.
  ref.Row = 0;
  if (std::find(list.rbegin(), list.rend(), ref) == list.rend()) list.push_back(ref);
}

bool TBasicFieldFrame::CanFocus() const {
  if (Field().Definition.DisplayOption == kDisplayOptionNoFocus || IsDisabled()) return false;
  IKBClient* client = Host.Client();
  // A spouse field takes the focus only while the client has a spouse. Without a client this is
  // not asked.
  if (client && (FieldRef.Kind & kQRefSpouse)) return client->GetSpouse() != nullptr;
  return true;
}

void TBasicFieldFrame::ScrollRows(int16_t group, int32_t delta) {
  // FieldRef.Form doubles as the scroll group, so scrolling another group leaves this field alone.
  if (group != FieldRef.Form) return;
  FieldRef.Row = static_cast<int16_t>(FieldRef.Row + delta);
  LoadData();
}

// The frame answers to its own index modulo modulus: Index 1005 with modulus 1000 answers to 5. A
// negative row accepts the frame as it stands. For another row, the nearest enclosing frame with
// the field's scroll group is scrolled by the difference, 3 to get from row 2 to row 5. The result
// is null when there is no such frame, and a modulus of 0 is turned away before the division.
TBasicFrame* TBasicFieldFrame::FindFrame(int32_t index, int32_t row, int32_t modulus) {
  if (modulus <= 0 || index != Index % modulus) return nullptr;
  if (row < 0 || row == FieldRef.Row) return this;
  for (TBasicFrame* p = Parent; p; p = p->Parent) {
    auto* border = dynamic_cast<TBorderFrame*>(p);
    if (!border || border->ScrollGroup != FieldRef.Form) continue;
    border->ScrollRows(FieldRef.Form, row - FieldRef.Row);
    return this;
  }
  return nullptr;
}

int32_t TBasicFieldFrame::GetCursor(uint32_t, TFramePoint point) {
  // A review mark tool goes before the field's own cursor; tool 1 gives cursor number 7.
  if (const int32_t tool = Host.ReviewMarkTool(); tool > 0) return tool + 6;
  return CanFocus() && ClientRect.Contains(point) ? crIBeam : crDefault;
}

TTextMetrics TBasicFieldFrame::FieldMetrics() const {
  ITextMeasure& measure = Viewer->Measure();
  measure.SelectFont(Field().Font, 0);
  return measure.Metrics();
}

// Inset and UnderlineHeight are set by Layout, so this is right only after it has run.
int32_t TBasicFieldFrame::GetDescent() { return FieldMetrics().Descent + Inset + UnderlineHeight; }

bool TBasicFieldFrame::IsDisabled() const {
  // Being unavailable is not enough: without the option, the field is treated as enabled.
  return (FlagWord & ffUnavailable) && Viewer->HasOption(voAllowDisabledText);
}

bool TBasicFieldFrame::IsReadOnly() const { return Viewer->IsReadOnly() || RowMissing; }

// The flags are passed in, so a caller can ask about a state other than the loaded one; only
// IsDisabled still looks at FlagWord.
bool TBasicFieldFrame::CanEdit(uint32_t flags) const {
  // A field of a row the client lacks still takes an entry: a value that is
  // not empty adds the row (the write gate refuses everything else there).
  if ((flags & ffNotChangeable) || Viewer->IsReadOnly() || IsDisabled()) return false;
  // With option 0 a calculated value must be overridden before it can be edited; with option 1 an
  // override is needed in every case.
  switch (Field().Definition.DisplayOption) {
    case 0: return !(flags & ffCalculated) || (flags & ofaOverride);
    case 1: return (flags & ofaOverride) != 0;
    default: return false;
  }
}

// Tells whether an override may be set, the step that opens calculated fields to CanEdit. Unlike
// CanEdit it refuses a field in a missing row, because IsReadOnly includes RowMissing.
bool TBasicFieldFrame::CanOverride() const {
  if (IsReadOnly() || IsDisabled() || (FlagWord & ffNotChangeable)) return false;
  switch (Field().Definition.DisplayOption) {
    case 0: return (FlagWord & ffCalculated) != 0;
    case 1: return true;
    default: return false;
  }
}

// The parameter bottom is a height, counted from Bounds.Top. With Top 0, bottom 20, dy 100 and
// dyBounds 3, Bounds runs from 100 to 120 while ClientRect moves down by 103.
void TBasicFieldFrame::Reposition(int32_t dx, int32_t dy, int32_t dyBounds, int32_t bottom) {
  Bounds.Bottom = Bounds.Top + bottom;
  Bounds.Offset(dx, dy);
  ClientRect.Offset(dx, dy + dyBounds);
}

// Only stores the row. Unlike ScrollRows it does not reload, so the old text stays until the next
// LoadData.
void TBasicFieldFrame::SetRowOffset(int32_t value, bool relative) {
  FieldRef.Row = static_cast<int16_t>(relative ? FieldRef.Row + value : value);
}

std::string TBasicFieldFrame::FieldCodeText(bool alias) const {
  IKBClient* client = Host.Client();
  return client ? client->GetFieldCode(FieldRef, alias) : std::string();
}

// No value means that no code is known, and ReadValue then keeps the old text. An empty string is
// an answer like any other and blanks the box.
std::optional<std::string> TBasicFieldFrame::ShownFieldCode() const {
  switch (Host.FieldCodeOption()) {
    case fcoFieldCode:
    case fcoAlias:
      if (!Host.Client()) return std::nullopt;
      return FieldCodeText(Host.FieldCodeOption() == fcoAlias);
    case fcoCT23EDI:
      if (IKBFormSet* formSet = Host.FormSet())
        if (const TFieldDictionaryItem* item = formSet->FindFieldInfo(FieldRef); item && item->CT23Number > 0)
          return std::to_string(item->CT23Number);
      return std::nullopt;
    case fcoNone: break;
  }
  return std::nullopt;
}

int32_t TBasicFieldFrame::StatusWidth() const {
  const bool asks = Field().NavFlags & kNavStatusColumn;
  return asks && Viewer->HasOption(voShowStatusIndicators) ? Viewer->StatusIndicatorWidth() : 0;
}

bool TBasicFieldFrame::StatusShowsChoices() const {
  if (IsListFieldType(FieldType()) || FieldType() == kFieldCodedNumber) return true;
  return PlugIn && PlugIn->HasChoices(Host.Client());
}

bool TBasicFieldFrame::StatusShowsLinks() const {
  const TPageLinks& links = Field().Links;
  // Only the first page link is looked at. If it is passive or a help context, the plug-in's link
  // count decides.
  if (!links.empty() && links.front().Kind != kLinkPassive && links.front().Kind != kLinkHelpContext) return true;
  return PlugIn && PlugIn->GetLinkCount(Host.Client(), FieldRef) > 0;
}

// An empty caption counts as left too, so Layout keeps LabelPixels beside the box and adds no
// caption height.
bool TBasicFieldFrame::CaptionLeft() const { return Field().Caption.empty() || Field().LabelWidth != 0; }

std::string TBasicFieldFrame::ReviewMarkText() const {
  const uint8_t mark = ReviewMark();
  // Marks count from 1, so mark 4 shows "4" and marks 5 to 7 show "0". Mark 0 has to be caught
  // first, as it would index before the string.
  return mark == 0 ? std::string() : std::string(1, kReviewMarkChars[mark - 1]);
}

int32_t TBasicFieldFrame::ShownDecimals() const {
  switch (FieldType()) {
    case kFieldAmount: return Viewer->HasOption(voShowCents) ? 2 : 0;
    case kFieldNumber:
    case kFieldPercentage:
    case kFieldCodedNumber: return Field().Definition.Decimals;
    default: return 0;
  }
}

int32_t TBasicFieldFrame::EntryDecimals() const {
  switch (FieldType()) {
    // An amount box keeps whole pounds, as the return's forms show it; a
    // viewer that shows pence shows them of calculated figures only.
    case kFieldAmount: return 0;
    case kFieldNumber:
    case kFieldPercentage:
    // The clamp limits how often KeptFigure divides its unit by ten; a unit worn down to 0 would
    // break its division.
    case kFieldCodedNumber: return std::clamp<int32_t>(Field().Definition.Decimals, 0, kAmountDecimals);
    default: return 0;
  }
}

// Cuts a value to the decimals an entry may have, towards zero and without rounding. If the scale
// were 10000, two decimals would make the unit 100 and turn 12345678 into 12345600, and no
// decimals would turn -19999 into -10000.
int64_t TBasicFieldFrame::KeptFigure(int64_t value) const {
  int64_t unit = kAmountScale;
  for (int32_t d = 0; d < EntryDecimals(); ++d) unit /= 10;
  return value / unit * unit;
}

// Builds the box from the top down in coordinates that start at 0, 0: borders by BoxStyle, pence
// column, caption, text height, and last the widths. Reposition can move the result afterwards.
void TBasicFieldFrame::Layout(int32_t width, int32_t height) {
  const THTMLField& field = Field();
  const uint8_t style = field.BoxStyle;
  const int32_t u = Viewer->ScaleY(2);
  LeftMargin = static_cast<int16_t>(Viewer->ScaleX(2));
  int32_t t = 0, extraBottom = 0;
  // Layout may run again, and style 1 sets none of these below, so values of an earlier run must
  // be cleared here.
  Inset = UnderlineHeight = TextTop = 0;
  BorderLeft = BorderRight = 0;
  if (style != 1) {
    Inset = static_cast<int16_t>(u);
    t = u;
    if (style == 0 || style == 8) extraBottom = u;
    if (style == 3) UnderlineHeight = static_cast<int16_t>(u);
    if (style == 4) UnderlineHeight = static_cast<int16_t>(3 * u);
    if (style == 9) UnderlineHeight = static_cast<int16_t>(u), t *= 2;
    // For most styles the top space moves inside the client area as TextTop; styles 6, 9 and 10
    // keep it outside as BoxTop. With u = 2, style 0 ends with TextTop 2 and BoxTop 0, style 9
    // with TextTop 0 and BoxTop 4. The step must follow the doubling for style 9.
    if (style != 6 && style != 9 && style != 10) TextTop = static_cast<int16_t>(t), t = 0;
    const uint8_t type = FieldType();
    const bool check = type >= kFieldCheckBox && type <= kFieldRadioToggle;
    BorderLeft = style == 9 ? 2 : (check ? 2 : 1);
    BorderRight = style == 9 ? 1 : (check ? 2 : 1);
    // The flag alone drops the right border, whether or not the viewer shows the indicators.
    if (field.NavFlags & kNavStatusColumn) BorderRight = 0;
  }
  BoxTop = t;

  ITextMeasure& measure = Viewer->Measure();
  PenceWidth = 0;
  const int32_t decimals = ShownDecimals();
  if ((field.NavFlags & kNavPenceMask) && Viewer->HasOption(voShowLineDecimalSeparators) && decimals > 0) {
    measure.SelectFont(field.Font, 0);
    std::string zeros(static_cast<std::size_t>(decimals), '0');
    // Bit 0 of the negative style adds the closing bracket to the column, so two decimals are
    // measured as "00)" in place of "00".
    if (::NegativeStyle(field, Viewer->HasOption(voBracketNegative)) & 1) zeros += ')';
    const int32_t blank = measure.Extent(" ").Width;
    PenceWidth = static_cast<int16_t>(measure.Extent(zeros).Width + LeftMargin +
                                      ((field.NavFlags & kNavPenceDivider) ? blank / 2 : blank));
  }

  CaptionHeight = 0;
  if (!CaptionLeft()) {
    measure.SelectFont(field.LabelFont, field.LabelStyle);
    const TTextExtent extent = measure.Extent(field.Caption);
    // The metrics must be read while the label font is still selected; FieldMetrics below selects
    // the field's font.
    CaptionWidth = extent.Width + measure.Metrics().AverageCharWidth / 2;
    CaptionHeight = static_cast<int16_t>(extent.Height);
  } else {
    CaptionWidth = LabelPixels;
  }
  const int32_t tab = CaptionLeft() ? CaptionWidth : 0;

  const TTextMetrics metrics = FieldMetrics();
  // The caller's height goes first, then the field's own, then the lines of text: ascent 11,
  // descent 3 and 2 lines give 28. Lines of 0 counts as one.
  int32_t textHeight = height > 0 ? height : (field.EditHeight > 0 ? Viewer->ScaleY(field.EditHeight) : 0);
  if (textHeight <= 0) textHeight = (metrics.Ascent + metrics.Descent) * std::max<int32_t>(field.Lines, 1);

  const std::string code = field.CodeText();
  measure.SelectFont(field.Font, 0);
  // A CodePosition of 1 or more fixes the width even when there is no code; otherwise the code
  // takes the room it measures.
  CodeWidth = field.CodePosition >= 1 ? Viewer->ScaleX(field.CodePosition) : measure.Extent(code).Width;
  if (code.empty() && field.CodePosition < 1) CodeWidth = 0;

  const int32_t status = StatusWidth();
  const int32_t borders = BorderLeft + BorderRight;
  // A given width includes the caption's tab, EditPixels does not. Status and borders come out of
  // the text, not on top of it: EditPixels 100 with status 12 and borders 2 leaves 86, and the box
  // without its tab stays 100 wide.
  const int32_t text = width > 0 ? width - tab - status - borders : EditPixels - status - borders;
  TextWidth = static_cast<int16_t>(std::max(0, text));

  Bounds = {0, 0, tab + TextWidth + status + borders,
            t + CaptionHeight + textHeight + TextTop + Inset + UnderlineHeight};
  const int32_t left = tab + BorderLeft + CodeWidth;
  const int32_t top = t + CaptionHeight;
  // The text area starts to the right of the code. For styles 0 and 8, extraBottom carries it down
  // to the bottom of Bounds.
  ClientRect = {left, top, left + std::max(0, TextWidth - CodeWidth), top + TextTop + textHeight + extraBottom};
}

// ---- TFieldFrame ----

void TFieldFrame::LoadData() {
  // The old state is kept because the reads below overwrite it, and only a difference is
  // repainted.
  const std::string oldText = Text;
  const uint32_t oldFlags = FlagWord;
  const int16_t oldChoice = ChoiceIndex;
  const bool oldMissing = RowMissing;
  IKBClient* client = Host.Client();
  RowMissing = InMissingRow(client);
  ReadValue(client);
  // Has to follow ReadValue, as the plug-in is handed the text just read.
  if (PlugIn) PlugIn->GetChoice(client, FieldRef, Text, ChoiceIndex);

  const bool changed = Text != oldText || FlagWord != oldFlags || ChoiceIndex != oldChoice || RowMissing != oldMissing;
  if (changed && Parent) {
    TFrameRect box = Bounds;
    // The exclusive or leaves the bits that changed, so the wider area is repainted both when a
    // mark appears and when it goes.
    if ((FlagWord ^ oldFlags) & ffReviewMarkMask)
      box = {box.Left - kReviewInflate, box.Top - kReviewInflate, box.Right + kReviewInflate,
             box.Bottom + kReviewInflate};
    Parent->InvalidateRect(box);
  }
  // Runs even when nothing changed above, since it compares with the state kept by the host and
  // not with the frame's old values.
  RefreshDisabledState();
}

void TBasicFieldFrame::RefreshDisabledState() {
  if (!Host.HasFrameState(Index)) return;
  // The comparison must come before the new state is stored, or the two would agree and nothing
  // would be repainted.
  if (Parent && IsDisabled() != Host.FrameState(Index))
    Parent->InvalidateRect(Parent->GetObjectRect(Index, false, false));
  Host.SetFrameState(Index, IsDisabled());
}

// Only a field in a table fed by the client can be in a missing row. Elsewhere a null group simply
// reads as 0 or as empty text.
bool TBasicFieldFrame::InMissingRow(IKBClient* client) const {
  const TBorderFrame* table = EnclosingTable(this);
  if (!table || !TakesRowsFromClient(*table) || !client) return false;
  return client->GetFieldGroup(FieldRef, false) == nullptr;
}

// Three sources are tried in order: the expression of a variable field, the field code when codes
// are shown, then the data. The first two return early and leave FlagWord as the last load set it.
void TFieldFrame::ReadValue(IKBClient* client) {
  const THTMLField& field = Field();
  if (field.Definition.Flags & kFieldFlagVariable) {
    if (IClientEvaluator* evaluator = Host.Evaluator()) Text = evaluator->EvaluateText(field.Expression, nullptr);
    return;
  }
  if (Host.FieldCodeOption() != fcoNone) {
    // An unknown code leaves the text as it was.
    if (std::optional<std::string> code = ShownFieldCode()) Text = std::move(*code);
    return;
  }
  ISingleGroup* group = client ? client->GetFieldGroup(FieldRef, false) : Host.BareGroup();
  // Kind also carries bits such as kQRefSpouse, so the mask is needed before the kinds are
  // compared.
  switch (FieldRef.Kind & kQRefKindMask) {
    case kQRefText: ReadText(group); break;
    case kQRefChoice: ReadChoice(group); break;
    default: ReadNumber(group); break;
  }
  Text = CutAtColon(FieldType(), std::move(Text));
}

void TFieldFrame::ReadNumber(ISingleGroup* group) {
  FlagWord = group ? static_cast<uint32_t>(group->GetNumberFlags(FieldRef.Field)) : 0;
  ShowNumber(group ? group->GetNumber(FieldRef.Field) : 0);
}

void TFieldFrame::ShowNumber(int64_t value) {
  if (FieldType() == kFieldText) return;
  TFieldTextStyle style;
  style.ShowCents = Viewer->HasOption(voShowCents);
  style.ShowZeroes = Viewer->HasOption(voShowZeroesInNilFields);
  style.BracketNegative = Viewer->HasOption(voBracketNegative);
  style.Decimal = Host.DecimalSeparator();
  style.Thousands = Host.ThousandSeparator();
  style.Capitalization = Host.CapitalizationMode();
  style.MaskChars = Host.MaskChars();
  style.Yes = Host.YesNoText(true);
  style.No = Host.YesNoText(false);
  IKBClient* client = Host.Client();
  if (PlugIn) style.PlugInPicture = PlugIn->GetPicture(client, FieldRef);
  if (PlugIn && PlugIn->HasChoices(client))
    style.PlugInList = [this, client](int32_t code) { return PlugInChoiceText(client, code); };
  Text = NumberFieldText(Field(), value, style, ChoiceIndex);
  const uint8_t type = FieldType();
  if (type != kFieldAmount && type != kFieldNumber) return;
  ITextMeasure& measure = Viewer->Measure();
  // The viewer's measure may still hold another font, so the field's is selected before the lambda
  // below measures with it.
  measure.SelectFont(Field().Font, 0);
  Text = FitNumberText(std::move(Text), TextWidth, NegativeStyle(), style.Thousands,
                       [&](std::string_view s) { return measure.Extent(s).Width; });
}

// Looks for the first entry whose object equals the code and returns its string, empty when none
// fits. PlugIn must not be null; ShowNumber hands this out only after checking that.
std::string TFieldFrame::PlugInChoiceText(IKBClient* client, int32_t code) const {
  const TLineList* list = PlugIn->GetChoiceList(client, 0, kCurrentLanguageSet);
  if (!list) return {};
  for (int32_t i = 0; i < list->Count(); ++i)
    if (list->Objects(i) == code) return list->Strings(i);
  return {};
}

void TFieldFrame::ReadText(ISingleGroup* group) {
  FlagWord = group ? static_cast<uint32_t>(group->GetTextFlags(FieldRef.Field)) : 0;
  ShowText(group ? group->GetText(FieldRef.Field) : std::string(), FlagWord);
}

void TFieldFrame::ShowText(std::string raw, uint32_t flags) {
  // A text with the format override is shown as it was entered, without the picture.
  if (HasPicture() && !(flags & ofaFormatOverride)) {
    const std::string picture = PlugIn ? PlugIn->GetPicture(Host.Client(), FieldRef) : std::string();
    raw = ApplyPictureMask(raw, picture.empty() ? Field().Picture : picture, nullptr, false, '_');
  }
  Text = std::move(raw);
  if (!IsListFieldType(FieldType())) return;
  // Starts at -1, which becomes the choice index if the lookup leaves it alone.
  int code = -1;
  FindPackedText(Text, Field().ChoiceList, code, true);
  ChoiceIndex = static_cast<int16_t>(code);
}

void TFieldFrame::InstantUpdate(const TBasicFrame* sender, const TQReference& ref, const std::string& text,
                                uint32_t senderFlags) {
  // Shows what was typed in another frame of the same field without going through the client. The
  // sender already has the text, and FlagWord keeps its loaded value, as the sender's flags serve
  // only the formatting.
  if (sender == this || !(ref == FieldRef)) return;
  ShowText(text, senderFlags);
  InvalidateFrame();
}

void TFieldFrame::ReadChoice(ISingleGroup* group) {
  FlagWord = group ? static_cast<uint32_t>(group->GetChoiceFlags(FieldRef.Field)) : 0;
  const uint8_t choice = group ? group->GetChoice(FieldRef.Field) : 0;
  const uint8_t type = FieldType();
  if (type == kFieldNumber || type == kFieldCodedNumber) {
    Text = std::to_string(choice);
  } else if (IsListFieldType(type) || type == kFieldYesNo) {
    // ShowNumber expects scaled amounts, so choice 3 is passed as 3 times kAmountScale. Types
    // outside both branches keep their text.
    ShowNumber(static_cast<int64_t>(choice) * kAmountScale);
  }
}

bool TFieldFrame::HasPicture() const {
  if (Field().Definition.Flags & kFieldFlagPicture) return true;
  return PlugIn && !PlugIn->GetPicture(Host.Client(), FieldRef).empty();
}

uint8_t TFieldFrame::NegativeStyle() const { return ::NegativeStyle(Field(), Viewer->HasOption(voBracketNegative)); }

bool TFieldFrame::RightAligned() const {
  const uint8_t type = FieldType();
  const uint8_t flags = Field().Definition.EntryFlags;
  // The two flags work in opposite directions: numbers and years stand right unless theirs is set,
  // other types stand left unless theirs is.
  if (IsNumberType(type) || type == kFieldYear) return !(flags & kEntryLeftNumbers);
  return flags & kEntryRightText;
}

// The first rule that applies wins. Printing always takes the page's colour, and while compiler
// descriptions are shown only their shade counts, so audit marks, negatives and changes do not
// appear.
int32_t TFieldFrame::BackgroundColor() const {
  const THTMLField& field = Field();
  const int32_t d = Viewer->GetColor(field.BackColor);
  if (Viewer->IsPrinting()) return d;
  if (Viewer->HasOption(voShowCompilerDescriptions)) {
    TQReference ref = FieldRef;
    // Descriptions are looked up for the field as such, so copy and row are cleared.
    ref.Copy = 0;
    ref.Row = 0;
    return Host.FieldDescription(ref).empty() ? d : kFieldShadeCompiler;
  }
  const bool auditor = Viewer->HasOption(voShowPassiveAuditor);
  if ((FlagWord & ffAudited) && auditor) return FlagColour(ffAudited);
  if ((FlagWord & ffSnapShotDifference) && auditor) return FlagColour(ffSnapShotDifference);
  // This marks number fields that are allowed to go negative, whatever value they hold now.
  if (Viewer->HasOption(voShowNegative) && IsNumberType(FieldType()) &&
      !(field.Definition.LimitFlags & kLimitNoNegatives))
    return kFieldShadeNegative;
  if ((FlagWord & ffCalculatedSinceStart) && Viewer->HasOption(voHighlightChanges))
    return FlagColour(ffCalculatedSinceStart);
  return d;
}

// The order of the tests is the order of precedence. Field codes and print are black whatever the
// flags say, and a disabled field turns grey before its transferred or calculated state is
// considered.
int32_t TFieldFrame::TextColor() const {
  const THTMLField& field = Field();
  if (Host.FieldCodeOption() != fcoNone || Viewer->IsPrinting()) return kFieldTextBlack;
  // IsReadOnly covers a missing row too, so its fields take this colour although CanEdit may still
  // accept an entry there.
  if ((FlagWord & ffNotChangeable) || IsReadOnly()) return FlagColour(ffNotChangeable);
  const uint8_t kind = field.Definition.DisplayOption;
  if (kind == 2 || kind == 3) return kFieldTextDarkGreen;
  if (kind <= 1 && IsDisabled()) return kFieldTextGrey;
  if (kind <= 1 && (FlagWord & ffTransferred)) return FlagColour(ffTransferred);
  if (kind == 1 || (kind == 0 && (FlagWord & ffCalculated))) {
    // An override goes before a mark, so a value with both flags shows the override colour.
    if (FlagWord & ofaOverride) return FlagColour(ofaOverride);
    if (FlagWord & ffMarked) return FlagColour(ffMarked);
    return kFieldTextBlue;
  }
  if (kind == 0 && (FlagWord & ofaCarriedForward)) return FlagColour(ofaCarriedForward);
  if (kind == 0 && (FlagWord & ofaImported)) return FlagColour(ofaImported);
  return Viewer->GetColor(field.CodeColor);
}

void TFieldFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintFieldFrame(*this, rect); }

// Check and slider frames go to the same painter call as a plain field frame, so a change to
// PaintFieldFrame affects all three.
void TCheckFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintFieldFrame(*this, rect); }

void TSliderFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintFieldFrame(*this, rect); }
