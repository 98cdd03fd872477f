/*
 * Builds the frame tree's shared geometry and passes calls down it. A frame's Bounds and
 * ClientRect lie in its parent's content coordinates, so points are shifted on the way down to a
 * child and rectangles on the way up to the viewer. A border frame owns its children, copies its
 * sizes from the page object in CopyGeometry and measures its caption in MeasureCaption. Margins,
 * borders and spacings are computed from those stored values, so both steps must come before any
 * use of them.
 */
#include "app/viewer/frames/frame.h"

#include <algorithm>
#include <cstdlib>

#include "app/viewer/frames/framepainter.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pageframes.h"

// ---- TBasicFrame ----

TBasicFrame::TBasicFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent)
    : ObjectIndex(objectIndex), PageObject(nullptr), Viewer(viewer), Parent(parent) {
  Colors.Colors[0] = kColorWhite;
  // An index outside the page data leaves a frame without a page object; LinkIndex and FindFrame
  // test for that.
  if (objectIndex < 0 || objectIndex >= viewer->Data().Count()) {
    ObjectIndex = -1;
    return;
  }
  PageObject = viewer->Data().Object(objectIndex);
  const int32_t count = ObjectCount();
  // Index encodes the object and its repetition. With 100 objects, a parent Index of 205 is
  // repetition 2, so object 7 in pass 1 gets 7 + 200 + 100 = 307, and 307 % 100 gives the object
  // back.
  const int32_t parentRepetition = parent ? parent->Index / count : 0;
  Index = objectIndex + count * parentRepetition + count * pass;
}

// At least 1, so that dividing by the count is defined for an empty page.
int32_t TBasicFrame::ObjectCount() const { return std::max(1, Viewer->Data().Count()); }

int32_t TBasicFrame::LinkIndex() const { return PageObject ? PageObject->Number : 0; }

// The modulus decides how exact the match is: the object count matches any repetition of the
// object, while a modulus above every Index matches one repetition only. The row is ignored at
// this level.
TBasicFrame* TBasicFrame::FindFrame(int32_t index, int32_t, int32_t modulus) {
  if (!PageObject || modulus <= 0) return nullptr;
  return index == Index % modulus ? this : nullptr;
}

TFrameRect TBasicFrame::GetPageRect() const {
  TFrameRect rect = Bounds;
  if (Parent) {
    const TFramePoint origin = Parent->GetPageOrigin();
    rect.Offset(origin.X, origin.Y);
  }
  return rect;
}

void TBasicFrame::Reposition(int32_t dx, int32_t dy, int32_t dyBounds, int32_t) { OffsetBy(dx, dy + dyBounds); }

// Takes a rectangle in this frame's content coordinates. Each level adds its own ClientRect origin
// until the root hands page coordinates to the viewer: (0,0) in a frame at (10,20) whose root
// parent is at (5,5) arrives as (15,25).
void TBasicFrame::InvalidateRect(const TFrameRect& rect) {
  TFrameRect moved = rect;
  moved.Offset(ClientRect.Left, ClientRect.Top);
  if (Parent) Parent->InvalidateRect(moved);
  else Viewer->InvalidatePageRect(moved);
}

// Both rectangles share the parent's coordinates and must move together, or the content would
// shift inside its box.
void TBasicFrame::OffsetBy(int32_t dx, int32_t dy) {
  Bounds.Offset(dx, dy);
  ClientRect.Offset(dx, dy);
}

TFramePoint TBasicFrame::GetPageOrigin() const {
  TFramePoint origin;
  for (const TBasicFrame* f = this; f; f = f->Parent) origin.X += f->ClientRect.Left, origin.Y += f->ClientRect.Top;
  return origin;
}

TFramePoint TBasicFrame::PageToFrame(TFramePoint point) const {
  const TFramePoint origin = GetPageOrigin();
  return {point.X - origin.X, point.Y - origin.Y};
}

TFrameRect TBasicFrame::FrameToPage(TFrameRect rect) const {
  const TFramePoint origin = GetPageOrigin();
  rect.Offset(origin.X, origin.Y);
  return rect;
}

// The root's rectangles are page coordinates already: it invalidates its
// Bounds as they stand rather than offsetting them by its own origin.
void TBasicFrame::InvalidateFrame() {
  // ClientRect is already in the parent's content coordinates, so it goes to the parent's
  // InvalidateRect; this frame's own would add its origin a second time.
  if (Parent) Parent->InvalidateRect(ClientRect);
  else Viewer->InvalidatePageRect(Bounds);
}

// ---- TBorderFrame ----

TBorderFrame::TBorderFrame(IFrameViewer* viewer, int32_t pass, int32_t objectIndex, TBasicFrame* parent)
    : TBasicFrame(viewer, pass, objectIndex, parent), frameObject_(dynamic_cast<const THTMLFrame*>(PageObject)) {}

const THTMLFrame* TBorderFrame::FrameObject() const { return frameObject_; }

// Converts the page object's units to viewer pixels. Without a THTMLFrame object the members keep
// their values.
void TBorderFrame::CopyGeometry() {
  const THTMLFrame* object = FrameObject();
  if (!object) return;
  // Even side indices scale horizontally and odd ones vertically, so the side constants must keep
  // left and right even.
  auto scaleSide = [this](int side, int16_t units) {
    return static_cast<int16_t>(side % 2 == 0 ? Viewer->ScaleX(units) : Viewer->ScaleY(units));
  };
  for (int side = 0; side < 4; ++side) {
    InnerSpacing[side] = scaleSide(side, object->InnerSpacing[side]);
    Border[side] = scaleSide(side, object->Border[side]);
    Margin[side] = scaleSide(side, object->Margin[side]);
  }
  CellSpacingX = static_cast<int16_t>(Viewer->ScaleX(object->CellSpacingX));
  CellSpacingY = static_cast<int16_t>(Viewer->ScaleY(object->CellSpacingY));
  BevelWidth = static_cast<int16_t>(Viewer->ScaleX(object->BevelWidth));
  ShadowWidth = static_cast<int16_t>(Viewer->ScaleX(object->ShadowWidth));
  BorderStyle = object->BorderStyle;
  BorderColor = object->BorderColor;
  HighlightColor = object->HighlightColor;
  CaptionIndent = static_cast<int16_t>(Viewer->ScaleX(object->CaptionIndent));
  Column = object->Column;
  ColumnSpan = std::max<uint8_t>(1, object->ColumnSpan);
  RowSpan = std::max<uint8_t>(1, object->RowSpan);
  Placement = object->Placement;
  VAlign = object->VAlign;
  // A negative offset is stored as -1 instead of being scaled, which keeps it distinct from a real
  // offset of 0 or more.
  FixedLeft = object->FixedLeft < 0 ? -1 : static_cast<int16_t>(Viewer->ScaleX(object->FixedLeft));
  FixedTop = object->FixedTop < 0 ? -1 : static_cast<int16_t>(Viewer->ScaleY(object->FixedTop));
  Colors = Viewer->Data().GetColor(object->BackColor);
}

bool TBorderFrame::HasCaption() const {
  const THTMLFrame* object = FrameObject();
  return object && !object->Caption.empty();
}

uint8_t TBorderFrame::CaptionPlace() const {
  const THTMLFrame* object = FrameObject();
  return object ? object->CaptionPlace : 0;
}

bool TBorderFrame::CaptionOnBottom() const {
  const THTMLFrame* object = FrameObject();
  return object && object->CaptionBottom != 0;
}

// The caption's share of a margin (margin true) or of the inner spacing
// on the top or bottom side that holds it.
int32_t TBorderFrame::CaptionAdjust(int side, bool margin) const {
  if (!HasCaption()) return 0;
  const bool bottom = CaptionOnBottom();
  // Only the side that holds the caption gets a share; the three others answer 0.
  if ((side == kTop && bottom) || (side == kBottom && !bottom) || side == kLeft || side == kRight) return 0;
  const int32_t R = CaptionRise, C = CaptionCapHeight, D = CaptionDescent;
  const int32_t Bt = Border[kTop], Bb = Border[kBottom];
  // Places 0 and 2 split the caption's height around the border. With R 14, C 10, D 4 and a top
  // border of 2, place 0 gives margin 12 and spacing 4, which with the border make 18 = R + D.
  // Places 1 and 3 put the whole height outside or inside the border. Place 5 gets nothing here
  // because GetBorder holds it.
  switch (CaptionPlace()) {
    case 0: return side == kTop ? (margin ? R - Bt : D) : (margin ? D - Bb : R);
    case 1: return side == kTop ? (margin ? R + D : 0) : (margin ? 0 : D + R);
    case 2: return side == kTop ? (margin ? R - C : C + D - Bt) : (margin ? D + C - Bb : R - C);
    case 3: return side == kTop ? (margin ? 0 : R + D) : (margin ? R + D : 0);
    // Centres the capitals on the border. With the same numbers, margin and spacing are 4 + 4
    // each; the border then spans 8 to 10 and the capitals 4 to 14, both centred on 9.
    case 4:
      if (side == kTop) return std::abs(C - Bt) / 2 + (margin ? R - C : D);
      return std::abs(C - Bb) / 2 + (margin ? D : R - C);
    default: return 0;
  }
}

int32_t TBorderFrame::GetMargin(int side) const {
  int32_t margin = Margin[side] + CaptionAdjust(side, true);
  // The shadow falls to the right and below, so only those margins make room for it.
  if (side == kRight || side == kBottom) margin += ShadowWidth;
  return margin;
}

int32_t TBorderFrame::GetInnerSpacing(int side) const { return InnerSpacing[side] + CaptionAdjust(side, false); }

int32_t TBorderFrame::GetBorder(int side) const {
  int32_t border = Border[side];
  // A style other than flat needs room for its bevel: one width in a table, two elsewhere.
  if (BorderStyle != kFlat) border = std::max<int32_t>(border, IsTable() ? BevelWidth : 2 * BevelWidth);
  const bool captionSide = HasCaption() && CaptionPlace() == 5 &&
                           ((side == kTop && !CaptionOnBottom()) || (side == kBottom && CaptionOnBottom()));
  // In place 5 the caption lies in the border itself. A flat border's own width is dropped, so
  // rise 12 and descent 4 give 16, while a bevelled border of 4 gives 20.
  if (captionSide) border = (BorderStyle == kFlat ? 0 : border) + CaptionRise + CaptionDescent;
  return border;
}

// An outer width of 0 or more goes first and loses the insets; otherwise the content width counts,
// and 0 is returned when that is below one pixel.
int32_t TBorderFrame::GetContentWidth(int32_t available) const {
  const THTMLFrame* object = FrameObject();
  if (!object) return 0;
  const int32_t insets = GetInset(kLeft) + GetInset(kRight);
  int32_t width;
  if (object->OuterWidth >= 0) {
    width = std::max(0, Viewer->ScaleX(object->OuterWidth) - insets);
  } else {
    width = Viewer->ScaleX(object->ContentWidth);
    if (width < 1) return 0;
  }
  if (available > 0) {
    const int32_t room = std::max(0, available - insets);
    // Takes up small differences: a width of 200 shrinks to a room of 198, but stays 200 when the
    // room is 197. A width is never enlarged here, and an available width of 0 or less skips the
    // step.
    if (room < width && width - room < 3) width = room;
  }
  return width;
}

// In place 5 CaptionAdjust adds nothing to the margin, so the baseline must step over the margin
// itself. In the other places it is counted straight from the edge of Bounds.
int32_t TBorderFrame::CaptionBaseline() const {
  if (CaptionOnBottom()) return Bounds.Bottom - CaptionDescent - (CaptionPlace() == 5 ? GetMargin(kBottom) : 0);
  return Bounds.Top + CaptionRise + (CaptionPlace() == 5 ? GetMargin(kTop) : 0);
}

TFrameRect TBorderFrame::MeasureCaption() {
  const THTMLFrame* object = FrameObject();
  // Once the frame has a box, the stored metrics stand unless the object asks for remeasuring. The
  // empty result then tells LoadData that there is nothing to repaint.
  if (!HasCaption() || (!Bounds.IsEmpty() && !object->CaptionRemeasure)) return {};
  CaptionWidth = CaptionRise = CaptionCapHeight = CaptionDescent = 0;
  ITextMeasure& measure = Viewer->Measure();
  for (const TFormattedSegment& segment : ParseFormattedText(object->Caption)) {
    const std::string text = segment.Expression ? Viewer->EvaluateText(segment.Text) : segment.Text;
    if (text.empty()) continue;
    measure.SelectFont(segment.Attr.Font, segment.Attr.Style & 0x0F);
    const TTextMetrics m = measure.Metrics();
    CaptionWidth += measure.Extent(text).Width;
    // Adds half of the external leading, rounded down, to the ascent: ascent 12 and leading 3 give
    // 12 + 3 - 2 = 13. The largest rise, capital height and descent of all segments count, while
    // their widths add up.
    CaptionRise = std::max(CaptionRise, m.Ascent + m.ExternalLeading - (m.ExternalLeading + 1) / 2);
    CaptionCapHeight = std::max(CaptionCapHeight, m.Ascent - m.InternalLeading);
    CaptionDescent = std::max(CaptionDescent, m.Descent);
  }
  // Before the box exists only the metrics are wanted, as there is no place to report.
  if (Bounds.IsEmpty()) return {};
  const int32_t baseline = CaptionBaseline();
  return {Bounds.Left + GetMargin(kLeft), baseline - CaptionRise, Bounds.Right - GetMargin(kRight),
          baseline + CaptionDescent};
}

// Where children overlap, the first in list order wins.
TBasicFrame* TBorderFrame::ChildAt(TFramePoint point) const {
  for (const auto& child : Children)
    if (child->Bounds.Contains(point)) return child.get();
  return nullptr;
}

namespace {

// Subtracts the origin of ClientRect, not of Bounds, so a point on the child's left or top border
// can come out negative.
TFramePoint IntoChild(const TBasicFrame& child, TFramePoint point) {
  return {point.X - child.ClientRect.Left, point.Y - child.ClientRect.Top};
}

}  // namespace

// Takes ownership and sets Parent, which the coordinate sums and invalidation climb through.
void TBorderFrame::Append(std::unique_ptr<TBasicFrame> child) {
  child->Parent = this;
  Children.push_back(std::move(child));
}

// Hands ownership back to the caller. Only direct children are searched; any other frame gives
// null.
std::unique_ptr<TBasicFrame> TBorderFrame::Remove(TBasicFrame* child) {
  auto it = std::find_if(Children.begin(), Children.end(), [child](const auto& c) { return c.get() == child; });
  if (it == Children.end()) return nullptr;
  std::unique_ptr<TBasicFrame> owned = std::move(*it);
  Children.erase(it);
  return owned;
}

void TBorderFrame::CollectFieldFrames(std::vector<TBasicFrame*>& list) {
  for (const auto& child : Children) child->CollectFieldFrames(list);
}

void TBorderFrame::ScrollRows(int16_t group, int32_t delta) {
  const bool owns = group == ScrollGroup && ScrollGroup >= 0;
  if (owns) {
    // Stops at the first row: with FirstRow 2, a delta of -5 becomes -2. The children receive this
    // reduced delta, so they stay in step with FirstRow. There is no upper limit here.
    delta = std::max<int32_t>(-FirstRow, delta);
    FirstRow = static_cast<int16_t>(FirstRow + delta);
  }
  if (delta != 0)
    for (const auto& child : Children) child->ScrollRows(group, delta);
  if (owns && !Viewer->IsPrinting()) Viewer->ClearHighlighterMarks();
}

TBasicFrame* TBorderFrame::FirstField() {
  for (const auto& child : Children)
    if (TBasicFrame* field = child->FirstField()) return field;
  return nullptr;
}

// Descends to the innermost frame under the point, and answers itself when no child is there.
TBasicFrame* TBorderFrame::FrameAt(TFramePoint point) {
  if (TBasicFrame* child = ChildAt(point)) return child->FrameAt(IntoChild(*child, point));
  return this;
}

// Searches depth first and tests the frame before its children, so an outer frame wins over an
// inner one with a matching index.
TBasicFrame* TBorderFrame::FindFrame(int32_t index, int32_t row, int32_t modulus) {
  if (TBasicFrame* self = TBasicFrame::FindFrame(index, row, modulus)) return self;
  for (const auto& child : Children)
    if (TBasicFrame* found = child->FindFrame(index, row, modulus)) return found;
  return nullptr;
}

TObjectHit TBorderFrame::ObjectAt(TFramePoint point) {
  for (const auto& child : Children) {
    if (!child->Bounds.Contains(point)) continue;
    // Unlike ChildAt, goes on to the next child when one that contains the point has no object
    // there.
    const TObjectHit hit = child->ObjectAt(IntoChild(*child, point));
    if (hit.Object) return hit;
  }
  return {};
}

// A negative ScrollGroup means the frame does not scroll. The outermost scrolling frame on the
// first matching branch is returned.
TBasicFrame* TBorderFrame::GetScrollFrame() {
  if (ScrollGroup >= 0) return this;
  for (const auto& child : Children)
    if (TBasicFrame* found = child->GetScrollFrame()) return found;
  return nullptr;
}

// Keeps the viewer's hover link in step with the object under the mouse and returns the matching
// cursor. Repainting happens only when that object changes, not on each movement over the same
// link.
int32_t HoverCursor(TBasicFrame& frame, const THTMLObject* object) {
  IFrameViewer& viewer = *frame.Viewer;
  const bool linked = object && !object->Links.empty();
  if (object != viewer.HoverLink()) {
    // The previous frame must be fetched before SetHoverLink replaces it, or its highlight would
    // not be repainted.
    if (TBasicFrame* previous = viewer.HoverFrame()) previous->InvalidateFrame();
    if (linked) {
      viewer.SetHoverLink(object, &frame);
      frame.InvalidateFrame();
    } else {
      viewer.SetHoverLink(nullptr, nullptr);
    }
  }
  return linked ? crHandPoint : crDefault;
}

int32_t TBorderFrame::GetCursor(uint32_t shift, TFramePoint point) {
  if (TBasicFrame* child = ChildAt(point)) return child->GetCursor(shift, IntoChild(*child, point));
  // Between the children, TBorderFrame's own ObjectAt finds nothing, so HoverCursor clears a link
  // left behind and answers the default cursor.
  return HoverCursor(*this, ObjectAt(point).Object);
}

void TBorderFrame::LoadData() {
  for (const auto& child : Children) child->LoadData();
  const TFrameRect caption = MeasureCaption();
  if (caption.IsEmpty()) return;
  // The caption rectangle is built from Bounds and so is in the parent's coordinates. It goes to
  // the parent directly, since this frame's InvalidateRect would shift it by ClientRect.
  if (Parent) Parent->InvalidateRect(caption);
  else Viewer->InvalidatePageRect(caption);
}

// Stops at the first child that reports the notice as handled.
bool TBorderFrame::Notify(TBasicFrame* sender, int32_t kind, void* data) {
  for (const auto& child : Children)
    if (child->Notify(sender, kind, data)) return true;
  return false;
}

void TBorderFrame::Paint(IFramePainter& painter, const TFrameRect& rect) { painter.PaintBorderFrame(*this, rect); }

void TBorderFrame::Layout(int32_t, int32_t) { MeasureCaption(); }

void TBorderFrame::SetRowOffset(int32_t value, bool relative) {
  RowOffset = static_cast<int16_t>(relative ? RowOffset + value : value);
  // Children get the value and the mode as given, not this frame's sum, so a relative change moves
  // each from its own offset.
  for (const auto& child : Children) child->SetRowOffset(value, relative);
}

void TBorderFrame::MouseMove(uint32_t shift, TFramePoint point) {
  if (TBasicFrame* child = ChildAt(point)) child->MouseMove(shift, IntoChild(*child, point));
}

void TBorderFrame::SetSlip(int16_t slip) {
  for (const auto& child : Children) child->SetSlip(slip);
}

// Destroys the owned children, which ends every pointer to them. The emptied Bounds also makes the
// next MeasureCaption measure the caption again.
void TBorderFrame::Clear() {
  Children.clear();
  Bounds = {};
  ClientRect = {};
}
