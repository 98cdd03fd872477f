// Reading the values of check frames and sliders: a check frame is ticked
// when the field holds the value it stands for; a slider shows the field's
// whole units. Reads never create a group.
#include <algorithm>
#include <charconv>

#include "app/viewer/frames/fieldframe.h"
#include "base/strutil.h"
#include "framework/amount.h"
#include "framework/eval/iclientevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagefield.h"

namespace {

// Texts of different length are unequal; otherwise the characters are compared one by one in upper
// case.
bool SameTextNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return UpperChar(x) == UpperChar(y); });
}

// With a client the group is looked up without being created, otherwise the host's bare group
// serves. The result can be null, which both LoadData methods handle.
ISingleGroup* ReadGroup(const TBasicFieldFrame& frame) {
  IKBClient* client = frame.Host.Client();
  return client ? client->GetFieldGroup(frame.FieldRef, false) : frame.Host.BareGroup();
}

}  // namespace

// An empty check value stands for 1. A text that does not start with a number leaves the 0 in
// place, and "3x" gives 3, because from_chars stops at the first character it cannot use.
int32_t TCheckFrame::CheckNumber() const {
  const std::string& text = Field().CheckValue;
  if (text.empty()) return 1;
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A computed field and a stored one are never the same. Two computed fields are compared by
// expression, two stored ones by their field reference; the other frame may be any field frame,
// not just a check frame.
bool TCheckFrame::SameFieldAs(const TBasicFrame& other) const {
  const auto* check = dynamic_cast<const TBasicFieldFrame*>(&other);
  if (!check) return false;
  const THTMLField& mine = Field();
  const THTMLField& theirs = check->Field();
  const bool variable = (mine.Definition.Flags & kFieldFlagVariable) != 0;
  if (variable != ((theirs.Definition.Flags & kFieldFlagVariable) != 0)) return false;
  return variable ? mine.Expression == theirs.Expression : FieldRef == check->FieldRef;
}

void TCheckFrame::LoadData() {
  // The old state is kept so that the parent redraws the frame just when its flags, tick or
  // missing row have changed.
  const uint32_t oldFlags = FlagWord;
  const bool oldTicked = Ticked, oldMissing = RowMissing;
  RowMissing = InMissingRow(Host.Client());
  const THTMLField& field = Field();
  if (field.Definition.Flags & kFieldFlagVariable) {
    IClientEvaluator* evaluator = Host.Evaluator();
    // Without an evaluator the box is unticked. FlagWord keeps its value on this path, as a
    // computed field has no group to read flags from.
    Ticked = evaluator && SameTextNoCase(evaluator->EvaluateText(field.Expression, nullptr), field.CheckValue);
  } else if (ISingleGroup* group = ReadGroup(*this)) {
    const int32_t index = FieldRef.Field;
    switch (QRefValueKind(FieldRef)) {
      case kQRefText:
        FlagWord = static_cast<uint32_t>(group->GetTextFlags(index));
        Ticked = SameTextNoCase(group->GetText(index), field.CheckValue);
        break;
      case kQRefChoice:
        FlagWord = static_cast<uint32_t>(group->GetChoiceFlags(index));
        Ticked = group->GetChoice(index) == CheckNumber();
        break;
      default:
        FlagWord = static_cast<uint32_t>(group->GetNumberFlags(index));
        // The amount is brought down to whole units before comparing, so a value of 2.5 ticks the
        // box that stands for 2.
        Ticked = group->GetNumber(index) / kAmountScale == CheckNumber();
        break;
    }
  } else {
    FlagWord = 0;
    Ticked = false;
  }
  if (Parent && (FlagWord != oldFlags || Ticked != oldTicked || RowMissing != oldMissing))
    Parent->InvalidateRect(Bounds);
  RefreshDisabledState();
}

// ---- the box and its caption on the page ----

namespace {

// The root of the frame tree (the page); null for a frame outside a tree.
TBasicFrame* RootOf(const TBasicFrame& frame) {
  TBasicFrame* root = frame.Parent;
  while (root && root->Parent) root = root->Parent;
  return root;
}

}  // namespace

int32_t TCheckFrame::GetCursor(uint32_t, TFramePoint) {
  if (const int32_t tool = Host.ReviewMarkTool(); tool > 0) return tool + 6;
  return crDefault;
}

TFrameRect TCheckFrame::CaptionRect() const {
  TBasicFrame* root = RootOf(*this);
  if (!root) return {};
  // The page's texts that label this frame carry its index (repetition included).
  const TFrameRect text = root->GetObjectRect(Index, false, false);
  // Callers get page coordinates, or an empty rectangle when the frame is outside a tree or no
  // text labels it; FocusRect relies on that emptiness to fall back to the box.
  return text.IsEmpty() ? TFrameRect{} : root->FrameToPage(text);
}

TFrameRect TCheckFrame::GetPageRect() const {
  TFrameRect rect = BoxPageRect();
  rect.Unite(CaptionRect());
  return rect;
}

// The focus surrounds the caption if there is one, otherwise the box, with a margin of one pixel
// on every side.
TFrameRect TCheckFrame::FocusRect() const {
  TFrameRect rect = CaptionRect();
  if (rect.IsEmpty()) rect = BoxPageRect();
  return {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1};
}

bool TCheckFrame::OnFrame(TFramePoint page) const {
  if (BoxPageRect().Contains(page)) return true;
  TBasicFrame* root = RootOf(*this);
  if (!root) return false;
  // A point outside the box still counts when it hits a text that carries this frame's index, so
  // the caption acts as part of the box.
  const TObjectHit hit = root->ObjectAt(root->PageToFrame(page));
  return hit.Object && hit.FrameIndex == Index;
}

void TCheckFrame::Reposition(int32_t dx, int32_t dy, int32_t, int32_t bottom) {
  // Both rectangles get the same lower edge, measured from the top of the bounds, and then move
  // together.
  Bounds.Bottom = ClientRect.Bottom = Bounds.Top + bottom;
  Bounds.Offset(dx, dy);
  ClientRect.Offset(dx, dy);
}

// ---- layout ----

namespace {
constexpr uint8_t kBoxStyleBare = 0, kBoxStyleNone = 1, kBoxStyleButton = 7;
constexpr int32_t kSliderThumbUnits = 23;
}  // namespace

char TCheckFrame::Accelerator() const { return static_cast<char>(Field().FieldFlags); }

// Bare and button styles sit one pixel lower than the font's descent; Layout adds this value to
// the box height.
int32_t TCheckFrame::GetDescent() {
  const uint8_t style = Field().BoxStyle;
  return FieldMetrics().Descent + ((style == kBoxStyleBare || style == kBoxStyleButton) ? 1 : 0);
}

void TCheckFrame::Layout(int32_t width, int32_t height) {
  const TTextMetrics m = FieldMetrics();
  // The box is as tall as the font's capitals, odd so that a tick or disc has a centre.
  int32_t h = m.Ascent + m.ExternalLeading - m.InternalLeading / 2 - m.ExternalLeading;
  // An ascent of 13 with an internal leading of 2 gives 12, which becomes 13.
  if (h % 2 == 0) ++h;
  BoxHeight = static_cast<int16_t>(std::max(h, 1));
  // The width follows the ratio of the two scales, so the box looks square where horizontal and
  // vertical resolution differ: a height of 13 with scales of 2000 and 1000 gives 26. The lower
  // limit of 1 keeps the division from failing.
  const int32_t scaleY = std::max(Viewer->ScaleY(1000), 1);
  BoxWidth = static_cast<int16_t>(static_cast<int64_t>(BoxHeight) * Viewer->ScaleX(1000) / scaleY);
  const int32_t w = width != 0 ? width : BoxWidth;
  const int32_t boxHeight = GetDescent() + BoxHeight;
  const uint8_t style = Field().BoxStyle;
  const bool radio = CheckStyle == 1 || CheckStyle == 2;
  // These forms have no caption beside the box, so the layout ends here with two pixels added on
  // either side.
  if (style == kBoxStyleButton || (style == kBoxStyleBare && radio)) {
    Bounds = {0, 0, w + 4, boxHeight};
    ClientRect = {2, 0, 2 + w, boxHeight};
    return;
  }
  (void)height;
  TBasicFieldFrame::Layout(w, boxHeight);  // measures the caption
  const int32_t extra = style == kBoxStyleNone ? 0 : 2;
  // The second pass needs CaptionWidth from the first, so the two calls cannot be merged or
  // swapped.
  TBasicFieldFrame::Layout(w + CaptionWidth + StatusWidth() + extra, boxHeight);
}

void TSliderFrame::Layout(int32_t, int32_t) {
  const THTMLField& field = Field();
  const int32_t w = Viewer->ScaleX(field.EditWidth), h = Viewer->ScaleY(field.EditHeight);
  Bounds = {0, 0, w, h};
  ClientRect = {2, 2, w - 2, h - 2};
  // The geometry is reset to its defaults next, so the position is saved first and clamped to the
  // new range afterwards.
  const int32_t position = Slider.Position;
  Slider = TSliderGeometry{};
  Slider.ThumbWidth = Viewer->ScaleX(kSliderThumbUnits);
  Slider.TrackHeight = std::max(h - Slider.ThumbWidth, 0);
  Slider.Position = Slider.Clamp(position);  // a new layout keeps the value read
}

// Reads the bounds and track height that Layout sets, so Layout has to run first.
int32_t TSliderFrame::GetDescent() { return Bounds.Height() - Slider.TrackHeight - 1; }

bool TSliderFrame::OnThumb(TFramePoint point) const {
  const TFrameRect track = TrackRect();
  const int32_t x = track.Left + Slider.OffsetOf(Slider.Position, track.Width());
  return point.X >= x && point.X < x + Slider.ThumbWidth && point.Y >= track.Top &&
         point.Y < track.Top + Slider.TrackHeight;
}

int32_t TSliderFrame::PositionAt(TFramePoint point) const {
  const TFrameRect track = TrackRect();
  return Slider.PositionAt(point.X - track.Left, track.Width());
}

// Works in hundredths of a pixel to limit rounding loss. With positions 0 to 3 and 100 free pixels
// a step is 3333, which puts position 1 at 33 and 2 at 66; position 3 would come to 99, so the
// maximum is answered directly with the full 100.
int32_t TSliderGeometry::OffsetOf(int32_t v, int32_t width) const {
  if (v >= MaxPosition) return width - ThumbWidth;
  return (width - ThumbWidth) * 100 / (MaxPosition - MinPosition) * (v - MinPosition) / 100;
}

int32_t TSliderGeometry::PositionAt(int32_t x, int32_t width) const {
  const int32_t q = (width - ThumbWidth) * 100 / (MaxPosition - MinPosition);
  if (q <= 0) return MinPosition;  // a track no wider than the thumb has one place
  // Half the thumb is taken off so that its middle follows the pointer, and q / 2 rounds to the
  // nearest place. With a width of 123, a thumb of 23 and positions 0 to 3, x 50 gives 5566 / 3333
  // = 1 and x 65 gives 7066 / 3333 = 2.
  return Clamp(MinPosition + ((x - ThumbWidth / 2) * 100 + q / 2) / q);
}

// A computed field leaves position and flags untouched. Without a group the position goes to 0,
// and a text field supplies its flags but keeps the position shown; whatever is read is clamped to
// the slider's range.
void TSliderFrame::LoadData() {
  const int32_t old = Slider.Position;
  if (!(Field().Definition.Flags & kFieldFlagVariable)) {
    ISingleGroup* group = ReadGroup(*this);
    const int32_t index = FieldRef.Field;
    int32_t position = Slider.Position;
    FlagWord = 0;
    if (!group) {
      position = 0;
    } else if (QRefValueKind(FieldRef) == kQRefChoice) {
      FlagWord = static_cast<uint32_t>(group->GetChoiceFlags(index));
      position = group->GetChoice(index);
    } else if (QRefValueKind(FieldRef) == kQRefText) {
      FlagWord = static_cast<uint32_t>(group->GetTextFlags(index));
    } else {
      FlagWord = static_cast<uint32_t>(group->GetNumberFlags(index));
      position = static_cast<int32_t>(group->GetNumber(index) / kAmountScale);
    }
    Slider.Position = Slider.Clamp(position);
  }
  // A change of flags alone does not cause a redraw here; the position has to differ.
  if (Parent && Slider.Position != old) Parent->InvalidateRect(Bounds);
}
