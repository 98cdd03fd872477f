#include "app/viewer/frames/textlayout.h"

#include <algorithm>
#include <charconv>

#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/textposition.h"
#include "app/viewer/model/pagedata.h"
#include "app/viewer/model/pagefield.h"
#include "app/viewer/model/pageframes.h"

namespace {

constexpr uint16_t kStyleRaised = 0x10;
constexpr int32_t kNarrowSlot = 40;     // a re-measured word is capped only in wider slots
constexpr int32_t kSpanTolerance = 5;   // a frame this close to both slot edges fills the line
constexpr int32_t kPageGapUnits = 20;
constexpr int32_t kLeastPageUse = 5;    // a page break on a page used less than this does nothing
constexpr int kMaxPageTries = 10000;    // bounds every page-breaking retry on damaged data

const THTMLFormat& EmptyFormat() {
  static const THTMLFormat format;
  return format;
}

bool IsFrameClass(uint8_t c) {
  return c == kClassGraphic || c == kClassTextFrame || c == kClassTable || c == kClassField ||
         c == kClassDataFrame || c == kClassGraph || c == kClassScrollBar;
}

uint8_t PlacementOf(const THTMLObject* object) {
  if (const auto* frame = dynamic_cast<const THTMLFrame*>(object)) return frame->Placement;
  if (const auto* field = dynamic_cast<const THTMLField*>(object)) return field->Placement;
  return 0;
}

bool IsInline(const THTMLObject* object) { return PlacementOf(object) == kPlaceInLine; }

// Frames whose object lets text flow over them are no obstacle.
bool FlowsOverText(const TBasicFrame& frame) {
  const auto* object = dynamic_cast<const THTMLFrame*>(frame.PageObject);
  return object && object->FrameOption != 0;
}

bool IsFieldFrame(const TBasicFrame& frame) {
  return frame.PageObject && frame.PageObject->ClassByte() == kClassField;
}

// SplitAround: the parts of rect left and right of an obstacle that
// overlaps it vertically; an obstacle strictly inside rect's height does not.
void SplitAround(const TFrameRect& rect, const TFrameRect& obstacle, TFrameRect& left, TFrameRect& right) {
  left = right = {};
  const bool inside = obstacle.Top > rect.Top && obstacle.Bottom < rect.Bottom;
  const bool overlaps = !inside && ((rect.Top >= obstacle.Top && rect.Top < obstacle.Bottom) ||
                                    (obstacle.Top < rect.Bottom && obstacle.Bottom >= rect.Bottom));
  if (!overlaps) {
    left = rect;
    return;
  }
  if (rect.Left < obstacle.Left) {
    left = {rect.Left, rect.Top, std::min(rect.Right, obstacle.Left), rect.Bottom};
    if (rect.Right > obstacle.Right) right = {obstacle.Right, rect.Top, rect.Right, rect.Bottom};
  } else if (rect.Right > obstacle.Right) {
    left = {std::max(rect.Left, obstacle.Right), rect.Top, rect.Right, rect.Bottom};
  }
}

bool SlotEmpty(const TFrameRect& r) { return r.Right <= r.Left && r.Bottom <= r.Top; }

int32_t ParseCount(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end == begin) return 1;
  return value;
}

}  // namespace

TTextLayout::TTextLayout(TTextFrame& frame, int32_t width, int32_t height)
    : f_(frame), v_(*frame.Viewer), data_(frame.Viewer->Data()), height_(height) {
  if (width == 0) width = f_.GetContentWidth(0);
  f_.LineWidth = width < 1 ? TTextFrame::kNoWidth : width;
  hasWidth_ = width >= 1;
  f_.NextRow = f_.RowCount = 0;
  if (height_ == 0 && f_.PageObject) {
    if (const auto* object = f_.FrameObject()) height_ = v_.ScaleY(object->ContentHeight);
  }
  const auto* object = dynamic_cast<const THTMLTextFrame*>(f_.PageObject);
  if (v_.HasClient() && object && object->ScrollGroup >= 0 && !v_.HasOption(voPrintSingleSlip)) {
    f_.RowCount = static_cast<int16_t>(std::max(1, v_.GetUsedRowCount(object->ScrollGroup)));
    f_.NextRow = static_cast<int16_t>(f_.FirstRow + 1);
  }
  f_.MeasureCaption();
  f_.Lines.clear();
  f_.Children.clear();
  f_.ContentWidth = 0;
  // A content range reaching past the page's objects ends with them.
  f_.EndPos = std::min(f_.EndPos, MakePos(data_.Count(), 0));
  repetitionBase_ = f_.Index < 0 ? 0 : f_.Index / f_.ObjectCount();
  endObject_ = PosObject(f_.EndPos);
  Pos = LineStartPos = PendingPos = f_.StartPos;
  line_.Repetition = repetitionBase_;
  f_.FormatIndex = PosObject(Pos);
  const THTMLObject* first = ObjectAt(Pos);
  f_.Format = dynamic_cast<const THTMLFormat*>(first);
  if (!f_.Format) f_.Format = &EmptyFormat();
  f_.PageBreaks.clear();
}

TTextLayout::~TTextLayout() = default;

const THTMLObject* TTextLayout::ObjectAt(int32_t pos) const {
  const int32_t index = PosObject(pos);
  return index < data_.Count() ? data_.Object(index) : nullptr;
}

bool TTextLayout::IsTextObject(const THTMLObject* object) const { return object && object->ClassByte() == kClassText; }

bool TTextLayout::TakesPlace(const THTMLObject* object) const {
  return object && (object->Kind & kKindTakesPlace) != 0 && !IsTextObject(object);
}

// ---- Words ----

void TTextLayout::ScanPiece(const THTMLObject* object, std::string& piece) {
  const auto* text = static_cast<const THTMLText*>(object);
  if (text->Kind & kKindExpression) {
    piece = v_.VariableText(PosObject(Pos));
    Pos = MakePos(PosObject(Pos), 1);
    return;
  }
  const std::string& s = text->Text;
  const auto a = static_cast<std::size_t>(PosOffset(Pos));
  std::size_t i = a;
  if (s[i] == '\t' || s[i] == '.') {
    ++i;
  } else {
    while (i < s.size() && s[i] == ' ') ++i;
    while (i < s.size() && s[i] != '\t' && s[i] != ' ' && s[i] != '-' && !(s[i] == '.' && DecimalPending())) ++i;
    if (i < s.size() && s[i] == '-') ++i;
  }
  piece = s.substr(a, i - a);
  Pos = MakePos(PosObject(Pos), static_cast<int32_t>(i));
}

void TTextLayout::GatherFrame(int32_t objectIndex, const THTMLObject* object) {
  std::unique_ptr<TBasicFrame> frame = TakeWaiting(objectIndex);
  if (!frame) {
    frame = v_.BuildFrame({objectIndex, LoopPass, 0, X}, &f_);
    if (!frame) return;
    if (object->ClassByte() == kClassTable || object->ClassByte() == kClassField) {
      frame->Layout(0, 0);
    } else {
      const TFrameRect slot = FrameSlot(X, Y, 1, true);
      auto* border = dynamic_cast<TBorderFrame*>(frame.get());
      frame->Layout(border ? border->GetContentWidth(slot.Width()) : 0, 0);
    }
  }
  if (object->ClassByte() == kClassField && frame->FixedLeft >= 0 && frame->FixedTop >= 0) {
    frame->OffsetBy(frame->FixedLeft - frame->Bounds.Left, LastPageBreak() + frame->FixedTop - frame->Bounds.Top);
    FloatsBottom = std::max(FloatsBottom, frame->Bounds.Bottom);
    Y = std::max(Y, frame->Bounds.Bottom);
    f_.Append(std::move(frame));
    return;
  }
  if (IsInline(object) || (object->ClassByte() == kClassField && frame->FixedTop < 0)) {
    WordWidth += frame->Bounds.Width();
    WordAscent = std::max(WordAscent, frame->GetAscent());
    WordDescent = std::max(WordDescent, frame->GetDescent());
    WordExtra = std::max(WordExtra, frame->GetExtraDescent());
  }
  Waiting.push_back(std::move(frame));
}

// Gathers one object's share of the word; true when a text piece was scanned.
bool TTextLayout::GatherObject(const THTMLObject* object, bool& scanned) {
  const int32_t index = PosObject(Pos);
  switch (object->ClassByte()) {
    case kClassFormat:
      f_.Format = static_cast<const THTMLFormat*>(object);
      f_.FormatIndex = index;
      FirstLineRightActive = f_.Format->FirstRightIndent > 0;
      break;
    case kClassText: {
      const auto* text = static_cast<const THTMLText*>(object);
      ITextMeasure& measure = v_.Measure();
      measure.SelectFont(text->Attr.Font, text->Attr.Style & 0x0F);
      std::string piece;
      ScanPiece(object, piece);
      scanned = true;
      WordFirstChar = piece.empty() ? 0 : piece[0];
      if (WordFirstChar != '\t') {
        const TTextMetrics m = measure.Metrics();
        WordWidth += measure.Extent(piece).Width;
        WordAscent = std::max(WordAscent, (text->Attr.Style & kStyleRaised) ? m.Ascent * 3 / 2 : m.Ascent);
        WordDescent = std::max(WordDescent, m.Descent);
      }
      return true;
    }
    case kClassGlyph: {
      const auto* glyph = static_cast<const THTMLGlyph*>(object);
      ITextMeasure& measure = v_.Measure();
      measure.SelectFont(glyph->Attr.Font, glyph->Attr.Style & 0x0F);
      const TTextMetrics m = measure.Metrics();
      WordAscent = std::max(WordAscent, m.Ascent);
      WordDescent = std::max(WordDescent, m.Descent);
      WordWidth += GlyphSize(glyph->Glyph, m).Width;
      break;
    }
    default:
      if (IsFrameClass(object->ClassByte())) {
        const bool printing = v_.HasOption(voPrinter);
        const auto* textFrame = dynamic_cast<const THTMLTextFrame*>(object);
        const auto* table = dynamic_cast<const THTMLTable*>(object);
        const bool rowBound = table ? (table->Group >= 0 || table->ScrollGroup >= 0)
                                    : (textFrame && textFrame->ScrollGroup >= 0);
        if (!(rowBound && printing)) GatherFrame(index, object);
      }
      break;
  }
  return false;
}

void TTextLayout::GatherWord() {
  WordWidth = WordAscent = WordDescent = WordExtra = 0;
  WordFirstChar = 0;
  for (;;) {
    const THTMLObject* object = ObjectAt(Pos);
    if (!object) return;
    if (PosOffset(Pos) >= object->Length()) {
      Pos = NextObjectPos(v_, Pos);
      // A word never runs on past the frame's end or out of a loop's body.
      if (Pos >= f_.EndPos || (LoopEnd >= 0 && Pos >= LoopEnd)) return;
      continue;
    }
    const int32_t widthBefore = WordWidth;
    const int32_t pieceStart = Pos;
    bool scanned = false;
    GatherObject(object, scanned);
    if (TakesPlace(object)) Pos = MakePos(PosObject(Pos), PosOffset(Pos) + 1);
    if (scanned && PendingWidth == 0 && LineEmpty && WordFirstChar != '\t' && !(object->Kind & kKindExpression)) {
      const TFrameRect slot = LineSlot(WordAscent, WordDescent);
      if (X < slot.Right && slot.Width() < WordWidth) {
        // Cut: keep the characters of the last piece that fit the empty line.
        const auto* text = static_cast<const THTMLText*>(object);
        const int32_t start = PosOffset(pieceStart);
        const std::string piece = text->Text.substr(static_cast<std::size_t>(start),
                                                    static_cast<std::size_t>(PosOffset(Pos) - start));
        int32_t fitWidth = 0;
        int32_t fit = v_.Measure().CharsThatFit(piece, slot.Width() - widthBefore, fitWidth);
        if (fit == 0 && widthBefore == 0) fit = 1, fitWidth = v_.Measure().Extent(piece.substr(0, 1)).Width;  // progress
        if (fit < static_cast<int32_t>(piece.size())) {
          Pos = MakePos(PosObject(Pos), start + fit);
          WordWidth = widthBefore + fitWidth;
          return;
        }
      }
    }
    if (WordEnds()) return;
  }
}

bool TTextLayout::WordEnds() const {
  if (Pos >= f_.EndPos) return true;
  const THTMLObject* object = ObjectAt(Pos);
  if (!object) return true;
  const int32_t mode = DecimalPending() ? 3 : 0;
  const int32_t offset = PosOffset(Pos);
  if (IsTextObject(object) && offset > 0 && object->IsWordBreak(offset - 1, mode)) return true;
  if (!IsTextObject(object) && offset > 0 && TakesPlace(object) && object->IsWordBreak(0, mode)) return true;
  if (offset < object->Length()) return object->IsWordBreakAt(offset, mode);
  const int32_t next = NextObjectIndex(v_, PosObject(Pos));
  if (next >= data_.Count() || MakePos(next, 0) >= f_.EndPos) return true;
  return data_.Object(next)->IsWordBreakAt(0, mode);
}

// ---- Lines and slots ----

int32_t TTextLayout::Alignment() const {
  return (hasWidth_ || f_.Format->RightIndent > 0) ? f_.Format->Alignment : 0;
}

int32_t TTextLayout::LeftMargin() const {
  return v_.ScaleX(std::min(f_.Format->FirstIndent, f_.Format->LeftIndent));
}

int32_t TTextLayout::RightMargin() const {
  const int16_t indent = f_.Format->RightIndent;
  return indent > 0 ? v_.ScaleX(indent) : f_.LineWidth + v_.ScaleX(indent);
}

int32_t TTextLayout::LineRight() const {
  if (FirstLineRightActive && f_.Format->FirstRightIndent > 0) return v_.ScaleX(f_.Format->FirstRightIndent);
  return RightMargin();
}

int32_t TTextLayout::MinSlot() const {
  const int32_t own = f_.Format->MinLineWidth > 0 ? v_.ScaleX(f_.Format->MinLineWidth) : v_.DefaultMinSlot();
  return std::min(own, (LineRight() - LeftMargin()) / 2);
}

TFrameRect TTextLayout::LineSlot(int32_t ascent, int32_t descent) {
  const int32_t lineRight = LineRight();
  const int32_t minSlot = MinSlot();
  const int16_t rawIndent = FirstLineOfParagraph ? f_.Format->FirstIndent : f_.Format->LeftIndent;
  const int32_t indent = rawIndent >= 0 ? v_.ScaleX(rawIndent) : f_.LineWidth - std::max(v_.ScaleX(-rawIndent), 100);
  const int32_t left = std::min(indent, std::max(0, lineRight - minSlot));
  TFrameRect slot{left, Y, lineRight, Y + std::max(ascent, line_.Ascent) + std::max(descent, line_.Descent)};
  for (std::size_t i = FloatsFrom; i < f_.Children.size() && !SlotEmpty(slot); ++i) {
    const TBasicFrame& child = *f_.Children[i];
    if (FlowsOverText(child) || IsInline(child.PageObject) || IsFieldFrame(child)) continue;
    TFrameRect l, r;
    SplitAround(slot, child.Bounds, l, r);
    slot = (X >= l.Right || l.Width() < minSlot) ? r : l;
  }
  if (slot.Right > 0 && LineEmpty && slot.Width() < minSlot)
    X = slot.Right;
  else
    X = std::max(X, slot.Left);
  slot.Left = X;
  slot.Right = std::max(X, slot.Right);
  return slot;
}

TFrameRect TTextLayout::FrameSlot(int32_t x, int32_t y, int32_t height, bool useMargins) const {
  if (LineEmpty) x = 0;
  TFrameRect slot = useMargins ? TFrameRect{LeftMargin(), y, RightMargin(), y + height}
                               : TFrameRect{0, y, f_.LineWidth, y + height};
  for (std::size_t i = FloatsFrom; i < f_.Children.size() && !SlotEmpty(slot); ++i) {
    const TBasicFrame& child = *f_.Children[i];
    if (FlowsOverText(child)) continue;
    TFrameRect l, r;
    SplitAround(slot, child.Bounds, l, r);
    slot = x < l.Right ? l : r;
  }
  slot.Left = std::max(x, slot.Left);
  slot.Right = std::max(slot.Left, slot.Right);
  return slot;
}

int32_t TTextLayout::NextFloatEdge(int32_t a, int32_t b) const {
  int32_t atA = -1, atB = -1;
  for (std::size_t i = FloatsFrom; i < f_.Children.size(); ++i) {
    const TFrameRect& r = f_.Children[i]->Bounds;
    if (r.Top <= a && a < r.Bottom) atA = atA < 0 ? r.Bottom : std::min(atA, r.Bottom);
    if (r.Top <= b && b < r.Bottom) atB = atB < 0 ? r.Bottom : std::min(atB, r.Bottom);
  }
  if (atA >= 0 && atB >= 0) return std::max(atA, atB);
  if (atA >= 0) return atA;
  if (atB >= 0) return atB;
  return a + 1;
}

int32_t TTextLayout::ClearFloats(int32_t x, int32_t y, int32_t clear, int32_t minWidth) {
  if (clear == 0) {
    const int32_t w = std::min(minWidth, f_.LineWidth);
    while (w > 0 && y < FloatsBottom && FrameSlot(x, y, 1, true).Width() < w) y = NextFloatEdge(y, -1);
    return y;
  }
  for (std::size_t i = FloatsFrom; i < f_.Children.size(); ++i) y = std::max(y, f_.Children[i]->Bounds.Bottom);
  FloatsFrom = f_.Children.size();
  return y;
}

bool TTextLayout::GrowLine(int32_t ascent, int32_t descent, int32_t extra) {
  const bool hadHeight = line_.Ascent > 0 || line_.Descent > 0;
  const bool grew = ascent > line_.Ascent || descent > line_.Descent;
  line_.Ascent = std::max(line_.Ascent, ascent);
  line_.Descent = std::max(line_.Descent, descent);
  line_.ExtraDescent = std::max(line_.ExtraDescent, extra);
  if (hadHeight && grew && FloatsBottom >= Y + line_.Ascent + line_.Descent && LineFramesFrom < f_.Children.size()) {
    RestartLine();
    return true;
  }
  return false;
}

void TTextLayout::RestartLine() {
  X = 0;
  LineEmpty = true;
  PendingWidth = 0;
  Pos = PendingPos = LineStartPos;
  FirstSlotSearch = FirstLineOfParagraph;
  PendingTab = {};
  std::vector<std::unique_ptr<TBasicFrame>> back;
  while (f_.Children.size() > LineFramesFrom) {
    std::unique_ptr<TBasicFrame> child = std::move(f_.Children.back());
    f_.Children.pop_back();
    child->OffsetBy(-child->Bounds.Left, -child->Bounds.Top);
    back.insert(back.begin(), std::move(child));
  }
  for (auto& frame : Waiting) back.push_back(std::move(frame));
  Waiting = std::move(back);
  FloatsFrom = std::min(FloatsFrom, f_.Children.size());
  line_.Runs.clear();
}

void TTextLayout::StartLine(bool firstOfParagraph) {
  LineStartPos = Pos;
  LineEmpty = true;
  FirstLineOfParagraph = firstOfParagraph;
  PendingWidth = 0;
  lineTop_ = Y;
  if (firstOfParagraph) {
    FirstLineRightActive = f_.Format->FirstRightIndent > 0;
    RuleStartX = -1;
  }
  if (Y >= FloatsBottom) FloatsFrom = f_.Children.size();
  LineFramesFrom = f_.Children.size();
}

void TTextLayout::NewLineRecord() {
  line_ = TTextLine{};
  line_.Repetition = repetitionBase_ + LoopPass;
}

bool TTextLayout::NewLine(bool endOfParagraph) {
  const int32_t above = FirstLineOfParagraph ? v_.ScaleY(f_.Format->SpaceAbove) + ParaSpaceBefore : 0;
  const int32_t below = endOfParagraph ? v_.ScaleY(f_.Format->SpaceBelow) + ParaSpaceAfter : 0;
  if (PageBottom() < Y + line_.Ascent + line_.Descent + above + below && Y > LastPageBreak() &&
      line_.Ascent + line_.Descent + above + below <= v_.PageHeight()) {
    RestartLine();
    Y = lineTop_;
    PageBreak();
    return true;
  }
  line_.Top = Y;
  line_.Ascent += above;
  line_.Descent += below;
  for (std::size_t i = LineFramesFrom; i < f_.Children.size(); ++i) {
    TBasicFrame& frame = *f_.Children[i];
    const int32_t shift = line_.Ascent - frame.GetAscent();
    const auto* field = dynamic_cast<const THTMLField*>(frame.PageObject);
    if (field && (field->FieldOption & 1)) {
      frame.Bounds.Bottom += shift;
      frame.ClientRect.Bottom += shift;
    } else {
      frame.OffsetBy(0, shift);
    }
  }
  X = 0;
  Y += line_.Ascent + line_.Descent;
  if (line_.Ascent + line_.Descent > 0) f_.Lines.push_back(std::move(line_));
  NewLineRecord();
  while (!Waiting.empty() && PlaceFrame(Waiting.front(), true, false)) Waiting.erase(Waiting.begin());
  StartLine(endOfParagraph);
  return false;
}

// ---- Emitting ----

void TTextLayout::AddFill(int32_t x1, int32_t x2, int32_t objectIndex, const std::string& leader) {
  if (x1 >= x2) return;
  const auto* visible = dynamic_cast<const THTMLVisible*>(data_.Object(objectIndex));
  const bool colour = visible && v_.GetColor(visible->Attr.BackColor) != kNoColor;
  if (!colour && leader.empty()) return;
  TLineRun run;
  run.Kind = TLineRun::kFill;
  run.X = x1;
  run.X2 = x2;
  run.ObjectIndex = objectIndex;
  run.Leader = leader;
  line_.Runs.push_back(run);
}

void TTextLayout::Flush(int32_t& pendingPos, int32_t endPos) {
  if (pendingPos >= endPos) return;
  X = std::max(X, Slot.Left);
  const int32_t oldX = X;
  if (PendingTab.Position > 0 && (PendingTab.Kind & 7) != 0) {
    if ((PendingTab.Kind & 7) == 2)
      X = std::max(X, PendingTab.Position - PendingWidth / 2);
    else
      X = std::max(X, PendingTab.Position - PendingWidth);
    AddFill(oldX, X, PendingTab.ObjectIndex, PendingTab.Leader);
    PendingTab = {};
  } else if (PendingWidth > 0) {
    if (Alignment() == 1) X = std::max(X, Slot.Right - PendingWidth);
    if (Alignment() == 2) X = std::max(X, Slot.Left + (Slot.Width() - PendingWidth) / 2);
  }
  PendingWidth = 0;
  bool open = false;
  auto close = [&](int32_t at) {
    if (open) line_.Runs.back().EndPos = at;
    open = false;
  };
  auto openRun = [&]() {
    if (open) return;
    TLineRun run;
    run.X = X;
    run.StartPos = pendingPos;
    line_.Runs.push_back(run);
    open = true;
  };
  while (pendingPos < endPos) {
    const THTMLObject* object = ObjectAt(pendingPos);
    if (!object) break;
    if (PosOffset(pendingPos) >= object->Length()) {
      pendingPos = NextObjectPos(v_, pendingPos);
      continue;
    }
    const int32_t index = PosObject(pendingPos);
    if (IsFrameClass(object->ClassByte())) {
      close(pendingPos);
      if (IsInline(object) || object->ClassByte() == kClassField) {
        if (std::unique_ptr<TBasicFrame> frame = TakeWaiting(index)) {
          frame->OffsetBy(X - frame->Bounds.Left, Slot.Top - frame->Bounds.Top);
          if (auto* border = dynamic_cast<TBorderFrame*>(frame.get()))
            border->PageNumber = static_cast<int16_t>(f_.PageBreaks.size() + 1);
          const auto* frameObject = dynamic_cast<const THTMLFrame*>(object);
          X += (frameObject && frameObject->FrameOption == 1) ? 0 : frame->Bounds.Width();
          f_.Append(std::move(frame));
        }
      }
    } else if (object->ClassByte() == kClassGlyph) {
      openRun();
      const auto* glyph = static_cast<const THTMLGlyph*>(object);
      v_.Measure().SelectFont(glyph->Attr.Font, glyph->Attr.Style & 0x0F);
      X += GlyphSize(glyph->Glyph, v_.Measure().Metrics()).Width;
    } else if (IsTextObject(object)) {
      openRun();
      const auto* text = static_cast<const THTMLText*>(object);
      v_.Measure().SelectFont(text->Attr.Font, text->Attr.Style & 0x0F);
      if (text->Kind & kKindExpression) {
        X += v_.Measure().Extent(v_.VariableText(index)).Width;
        pendingPos = MakePos(index, 1);
        continue;
      }
      auto from = static_cast<std::size_t>(PosOffset(pendingPos));
      const std::size_t to = PosObject(endPos) == index ? static_cast<std::size_t>(PosOffset(endPos)) : text->Text.size();
      while (from < to && text->Text[from] == '\t') ++from;
      if (from < to) X += v_.Measure().Extent(std::string_view(text->Text).substr(from, to - from)).Width;
      pendingPos = MakePos(index, static_cast<int32_t>(to));
      continue;
    }
    if (TakesPlace(object)) pendingPos = MakePos(index, PosOffset(pendingPos) + 1);
    else pendingPos = NextObjectPos(v_, pendingPos);
  }
  close(endPos);
  if (X > oldX) LineEmpty = false;
  f_.ContentWidth = std::max(f_.ContentWidth, X);
}

TTabStop TTextLayout::NextTabStop(int32_t x, int32_t& position) const {
  TTabStop found{};
  position = 0;
  bool any = false;
  for (const TTabStop& stop : f_.Format->Tabs) {
    const int32_t at = stop.Position < 0 ? f_.LineWidth : v_.ScaleX(stop.Position);
    if (at > x) {
      found = stop;
      position = at;
      any = true;
      break;
    }
  }
  const int32_t indent = v_.ScaleX(std::max(f_.Format->FirstIndent, f_.Format->LeftIndent));
  if (x < indent && (!any || indent < position)) {
    position = indent;
  } else if (!any) {
    const int32_t w = v_.ScaleX(f_.Format->TabSpacing);
    position = w > 0 ? x + w - x % w : x;
  }
  return found;
}

// A tab in a left-aligned paragraph; true when a new line restarted.
bool TTextLayout::Tab(const THTMLObject* object, int32_t objectIndex) {
  TTabStop stop{};
  int32_t position = 0;
  std::string leader;
  if (const auto* tab = dynamic_cast<const THTMLTab*>(object)) {
    if ((tab->Stop.Kind & 7) == 4) {
      stop = NextTabStop(X, position);
      stop.Kind = static_cast<uint8_t>(stop.Kind & ~7);
    } else {
      stop = tab->Stop;
      position = stop.Position < 0 ? f_.LineWidth : v_.ScaleX(stop.Position);
      if ((stop.Kind & 0x80) && v_.HasOption(voShowStatusIndicators)) position -= v_.StatusIndicatorWidth();
    }
    leader = TabLeaderText(tab->Stop);
  } else {
    stop = NextTabStop(X, position);
    leader = TabLeaderText(stop);
  }
  if ((stop.Kind & 7) != 0) {
    PendingTab = {position, stop.Kind, objectIndex, leader};
    return false;
  }
  if (position < X) {
    if (NewLine(false)) return true;
    Slot = LineSlot(0, 0);
  }
  const int32_t oldX = X;
  X = position;
  if (v_.ScaleX(f_.Format->FirstRightIndent) < X) FirstLineRightActive = false;
  AddFill(oldX, X, objectIndex, leader);
  LineEmpty = false;
  return false;
}

void TTextLayout::AddRule(int32_t width, int32_t height, int32_t objectIndex, uint8_t alignment) {
  line_.Top = Y;
  TFrameRect slot = FrameSlot(0, Y, height, true);
  slot.Right = std::min(slot.Right, f_.LineWidth);
  if (slot.Left == LeftMargin()) slot.Left = 0;
  if (width < 0) {
    if (slot.Left == 0) slot.Left = -f_.GetInnerSpacing(TBorderFrame::kLeft);
    if (slot.Right == f_.LineWidth) slot.Right = f_.LineWidth + f_.GetInnerSpacing(TBorderFrame::kRight);
  }
  int32_t x1 = slot.Left, x2 = slot.Right;
  if (width > 0) {
    if (alignment == 1) {
      x1 = std::max(slot.Left, slot.Right - width);
    } else if (alignment == 2) {
      x1 = slot.Left + std::max(0, (slot.Width() - width) / 2);
      x2 = std::min(slot.Right, x1 + width);
    } else {
      x2 = std::min(slot.Right, slot.Left + width);
    }
  }
  TLineRun run;
  run.Kind = TLineRun::kRule;
  run.X = x1;
  run.X2 = x2;
  run.ObjectIndex = objectIndex;
  line_.Runs.push_back(run);
  f_.Lines.push_back(std::move(line_));
  Y += height;
  NewLineRecord();
}

// ---- Frames and pages ----

std::unique_ptr<TBasicFrame> TTextLayout::TakeWaiting(int32_t objectIndex) {
  for (auto it = Waiting.begin(); it != Waiting.end(); ++it) {
    if ((*it)->ObjectIndex != objectIndex) continue;
    std::unique_ptr<TBasicFrame> frame = std::move(*it);
    Waiting.erase(it);
    return frame;
  }
  return nullptr;
}

// A floating frame in a free slot: by its position kind, or at the slot's
// left when it is wider than a slot from margin to margin. On the page
// itself a frame below the page's end waits for the next page, unless it
// is taller than a page body: then it straddles the breaks it needs.
bool TTextLayout::PlaceInSlot(TBasicFrame& frame, const TFrameRect& slot) {
  const int32_t width = frame.Bounds.Width();
  if (!f_.Parent && slot.Bottom > PageBottom()) {
    if (frame.Bounds.Height() < BodyHeight()) return false;
    while (slot.Bottom > PageBottom()) f_.PageBreaks.push_back(LastPageBreak() + v_.PageHeight());
  }
  if (slot.Width() < width) {
    if (slot.Left != LeftMargin() || slot.Right != RightMargin()) return false;
    frame.OffsetBy(slot.Left - frame.Bounds.Left, slot.Top - frame.Bounds.Top);
    return true;
  }
  if (frame.Placement >= 4) return true;
  int32_t x = slot.Left;
  if (frame.Placement == 1) {
    x = slot.Right - width;
    if (x < slot.Left && !LineEmpty) return false;
  } else if (frame.Placement == 2) {
    x = (slot.Right - width) / 2;
    if (x < slot.Left && !LineEmpty) return false;
    x = std::max(x, slot.Left);
  }
  frame.OffsetBy(x - frame.Bounds.Left, slot.Top - frame.Bounds.Top);
  return true;
}

bool TTextLayout::PlaceFrame(std::unique_ptr<TBasicFrame>& frame, bool useMargins, bool force) {
  if (!force && (IsInline(frame->PageObject) || IsFieldFrame(*frame))) return false;
  int32_t startX = X, y = Y;
  const int32_t width = frame->Bounds.Width(), height = frame->Bounds.Height();
  bool placed = false;
  TFrameRect slot;
  for (int guard = 0; guard < 100000; ++guard) {
    if (frame->FixedLeft >= 0 && frame->FixedTop >= 0) {
      frame->OffsetBy(frame->FixedLeft - frame->Bounds.Left, frame->FixedTop - frame->Bounds.Top);
      placed = true;
    } else if (frame->FixedLeft >= 0) {
      if (frame->FixedLeft >= startX || LineEmpty) {
        slot = FrameSlot(frame->FixedLeft, y, height, useMargins);
        const bool fits = frame->FixedLeft >= slot.Left && frame->FixedLeft + width <= slot.Right;
        if (fits || ((frame->FixedLeft >= slot.Left || slot.Left == LeftMargin()) && slot.Right == RightMargin())) {
          frame->OffsetBy(frame->FixedLeft - frame->Bounds.Left, y - frame->Bounds.Top);
          placed = true;
        }
      }
    } else {
      frame->FixedTop = -1;
      slot = FrameSlot(startX, y, height, useMargins);
      placed = PlaceInSlot(*frame, slot);
    }
    if (placed || !LineEmpty) break;
    if (y >= FloatsBottom) break;  // nothing lower can free more room
    startX = 0;
    y = NextFloatEdge(y, y + 1);
  }
  if (!placed) return false;
  TBasicFrame& f = *frame;
  f_.ContentWidth = std::max(f_.ContentWidth, f.Bounds.Right);
  FloatsBottom = std::max(FloatsBottom, f.Bounds.Bottom);
  if (auto* border = dynamic_cast<TBorderFrame*>(&f)) border->PageNumber = static_cast<int16_t>(f_.PageBreaks.size() + 1);
  const bool spans = f.Bounds.Left - slot.Left <= kSpanTolerance && slot.Right - f.Bounds.Right <= kSpanTolerance;
  f_.Append(std::move(frame));
  if (spans && !FlowsOverText(f)) {
    X = 0;
    Y = ClearFloats(0, y, 4, 0);
  }
  return true;
}

bool TTextLayout::PlaceWaiting() {
  bool restarted = false, lineDone = false;
  for (int guard = 0; guard < 1000 && !Waiting.empty(); ++guard) {
    for (std::size_t i = 0; i < Waiting.size();) {
      if (PlaceFrame(Waiting[i], true, true)) Waiting.erase(Waiting.begin() + static_cast<std::ptrdiff_t>(i));
      else ++i;
    }
    if (Waiting.empty()) break;
    if (X > 0 && !lineDone) {
      lineDone = true;
      restarted = NewLine(false) || restarted;
    } else {
      PageBreak();
    }
  }
  return restarted;
}

void TTextLayout::PlaceFloating(int32_t objectIndex) {
  std::unique_ptr<TBasicFrame> frame = TakeWaiting(objectIndex);
  if (!frame) return;
  FirstSlotSearch = LineEmpty && FirstLineOfParagraph;
  if (!PlaceFrame(frame, true, false)) Waiting.push_back(std::move(frame));
}

bool TTextLayout::HasWaiting(int32_t objectIndex) const {
  return std::any_of(Waiting.begin(), Waiting.end(), [objectIndex](const auto& f) { return f->ObjectIndex == objectIndex; });
}

// Places a part, breaking pages until it fits (bounded: a part taller than
// a page straddles the breaks it needs).
void TTextLayout::PlacePart(std::unique_ptr<TBasicFrame>& part) {
  for (int guard = 0; guard < kMaxPageTries && part; ++guard) {
    if (PlaceFrame(part, true, true)) return;
    PageBreak();
  }
}

void TTextLayout::RepeatRows(int32_t objectIndex, const THTMLObject* object) {
  const auto* table = dynamic_cast<const THTMLTable*>(object);
  const bool expanding = table && table->Group >= 0 && !table->FixedRows;
  int32_t room = PageBottom() - Y;
  int32_t row = 0, rowCount = 0;
  for (int guard = 0; guard < kMaxPageTries; ++guard) {
    if (row > 0) {
      if (!expanding) {
        Y += v_.ScaleY(kPageGapUnits);
      } else {
        Y = ClearFloats(X, Y, 4, 0);
        PageBreak();
        room = PageBottom() - Y;
      }
    }
    std::unique_ptr<TBasicFrame> part = v_.BuildFrame({objectIndex, LoopPass, row, X}, &f_);
    auto* border = dynamic_cast<TBorderFrame*>(part.get());
    if (!border) break;
    part->Layout(0, room);
    rowCount = border->RowCount;
    const int32_t next = border->NextRow;
    if (part->Bounds.Bottom != 0) {
      X = 0;
      PlacePart(part);
      Y = std::max(Y, FloatsBottom);
      if (next <= row) break;  // a part that shows no further row ends the repetition
      row = next;
    } else {
      if (room >= BodyHeight()) break;  // not even a whole page holds it
      PageBreak();
      room = BodyHeight();
    }
    // After the first part, a part is made only for rows the group has.
    if (row >= rowCount) break;
  }
  PlaceWaiting();
  Y = ClearFloats(X, Y, 4, 0);
  StartLine(true);
}

int32_t TTextLayout::LastPageBreak() const { return f_.PageBreaks.empty() ? 0 : f_.PageBreaks.back(); }

int32_t TTextLayout::PageBottom() const { return LastPageBreak() + v_.PageHeight(); }

int32_t TTextLayout::BodyHeight() const { return v_.PageHeight() - 2; }

void TTextLayout::PageGap() {
  TTextLine gap;
  gap.Top = Y;
  gap.Repetition = line_.Repetition;
  f_.Lines.push_back(gap);
  Y += v_.ScaleY(kPageGapUnits);
}

void TTextLayout::PageBreak() {
  if (v_.HasOption(voShowPageBreaks)) {
    if (!v_.HasOption(voPrinter)) PageGap();
    const int32_t at = std::max(Y, LastPageBreak() + v_.PageHeight());
    f_.PageBreaks.push_back(at);
    Y = at;
  } else {
    Y = std::max(FloatsBottom, Y) + v_.ScaleY(kPageGapUnits);
    PageGap();
    f_.PageBreaks.push_back(Y);
  }
  lineTop_ = Y;
}

void TTextLayout::StartLoop(int32_t objectIndex) {
  const auto* loop = static_cast<const THTMLLoop*>(data_.Object(objectIndex));
  LoopBody = MakePos(objectIndex + 1, 0);
  LoopEnd = MakePos(loop->EndIndex, 0);
  LoopPass = 0;
  LoopCount = ParseCount(v_.LoopCountText(objectIndex));
  if (loop->MaxCount > 0) LoopCount = std::min<int32_t>(LoopCount, loop->MaxCount);
  v_.SetActiveLoopGroups(objectIndex);
}

// A break object; true when a new line restarted.
bool TTextLayout::Break(const THTMLBreak& b, int32_t objectIndex) {
  if (b.BreakKind == 0 || b.BreakKind == 2 || b.BreakKind == 3) {
    if (NewLine(b.BreakKind == 0)) return true;
    LineStartPos = MakePos(NextObjectIndex(v_, objectIndex), 0);
  } else if (b.BreakKind == 1 && b.Clear == 4) {
    if (PlaceWaiting()) return true;
  }
  Y = ClearFloats(X, Y, b.Clear, v_.ScaleX(b.MinWidth));
  switch (b.BreakKind) {
    case 0:
      ParaSpaceBefore = v_.ScaleY(b.SpaceBefore);
      ParaSpaceAfter = v_.ScaleY(b.SpaceAfter);
      break;
    case 1:
      if (b.Clear == 4 && line_.Runs.empty()) {
        X = 0;
      } else if (NewLine(false)) {
        return true;
      }
      LineStartPos = MakePos(NextObjectIndex(v_, objectIndex), 0);
      Y += v_.ScaleY(b.Height);
      break;
    case 2:
      Y += v_.ScaleY(b.SpaceBefore);
      AddRule(v_.ScaleX(b.RuleWidth), v_.ScaleY(b.Height), objectIndex, b.Alignment);
      Y += v_.ScaleY(b.SpaceAfter);
      break;
    case 3: {
      const int32_t used = Y - LastPageBreak();
      if (b.Height > 0 && v_.ScaleY(b.Height) >= used) break;
      if (used > kLeastPageUse) PageBreak();
      break;
    }
    default:
      break;
  }
  return false;
}

// The object just consumed; true when the main loop must start over.
bool TTextLayout::DispatchObject(int32_t index, const THTMLObject* object) {
  if (object->Kind & kKindBreaksWord) Flush(PendingPos, WordStartPos);
  switch (object->ClassByte()) {
    case kClassDataFrame:
    case kClassGraph:
    case kClassGraphic:
    case kClassScrollBar:
      if (!IsInline(object)) PlaceFloating(index);
      break;
    case kClassTextFrame:
    case kClassTable:
      if (IsInline(object)) break;
      if (HasWaiting(index)) {
        PlaceFloating(index);
        break;
      }
      // Not built while gathering: a row-bound frame printed in parts.
      if (PlaceWaiting()) return true;
      Y = ClearFloats(X, Y, 4, 0);
      if (NewLine(true)) return true;
      RepeatRows(index, object);
      break;
    case kClassField: {
      if (GrowLine(WordAscent, WordDescent, WordExtra)) return true;
      std::unique_ptr<TBasicFrame> frame = TakeWaiting(index);
      if (!frame) break;
      if (Alignment() == 0 && frame->FixedLeft >= 0) {
        Flush(PendingPos, WordStartPos);
        if (!IsInline(object)) {
          if (frame->FixedLeft < X && NewLine(false)) {
            Waiting.insert(Waiting.begin(), std::move(frame));
            return true;
          }
          if (frame->FixedLeft < f_.LineWidth) X = frame->FixedLeft;
        }
        LineEmpty = false;
      }
      if (RuleStartX >= 0) {
        const auto* field = static_cast<const THTMLField*>(object);
        const int32_t fieldLeft = IsInline(object) ? X : frame->FixedLeft;
        TLineRun run;
        run.Kind = TLineRun::kFieldRule;
        run.X = RuleStartX;
        run.X2 = fieldLeft - (field->LabelWidth > 0 ? 0 : v_.ScaleX(field->Indent)) - RuleEndGap;
        line_.Runs.push_back(run);
      }
      RuleStartX = -1;
      Waiting.insert(Waiting.begin(), std::move(frame));
      break;
    }
    case kClassSection:
      if (PlaceWaiting()) return true;
      v_.SetSectionTop(index, Y);
      LineStartPos = MakePos(index + 1, 0);
      break;
    case kClassLoop:
      StartLoop(index);
      break;
    case kClassBreak:
      return Break(*static_cast<const THTMLBreak*>(object), index);
    default:
      break;
  }
  return false;
}

void TTextLayout::Run() {
  StartLine(true);
  while (Pos < f_.EndPos) {
    do {
      if (LoopEnd >= 0 && Pos >= LoopEnd) {
        ++LoopPass;
        if (LoopPass < LoopCount) {
          Pos = PendingPos = LoopBody;
        } else {
          LoopEnd = -1;
          LoopPass = 0;
          v_.ClearActiveLoopGroups();
        }
        line_.Repetition = repetitionBase_ + LoopPass;
      }
      WordStartPos = Pos;
      GatherWord();
    } while (LoopEnd >= 0 && Pos >= LoopEnd);
    if (Pos > f_.EndPos) break;

    Slot = LineSlot(WordAscent, WordDescent);
    while (FirstSlotSearch && WordWidth > 0 && Slot.Left == Slot.Right && Y < FloatsBottom) {
      Y = NextFloatEdge(Y, Y + WordAscent + WordDescent);
      X = 0;
      Slot = LineSlot(WordAscent, WordDescent);
    }
    FirstSlotSearch = false;

    // The non-text object GatherWord just consumed, if any.
    const THTMLObject* at = ObjectAt(MakePos(PosObject(Pos), 0));
    if (!(PosOffset(Pos) == 1 && TakesPlace(at))) at = nullptr;
    if (at && DispatchObject(PosObject(Pos), at)) continue;
    if (WordFirstChar == '.' && DecimalPending()) Flush(PendingPos, WordStartPos);

    if (at && at->ClassByte() == kClassLine) {
      if (GrowLine(WordAscent, WordDescent, WordExtra)) continue;
      Flush(PendingPos, WordStartPos);
      RuleStartX = X;
      RuleEndGap = v_.ScaleX(static_cast<const THTMLLine*>(at)->Gap);
    } else if (WordFirstChar == '\t' || (at && at->ClassByte() == kClassTab)) {
      if (GrowLine(WordAscent, WordDescent, WordExtra)) continue;
      Flush(PendingPos, WordStartPos);
      PendingPos = Pos;
      if (Alignment() == 0) {
        if (Tab(at, PosObject(Pos))) continue;
      } else if (NewLine(false)) {
        continue;
      }
    } else {
      bool restarted = false;
      while (Slot.Width() < PendingWidth + WordWidth || Slot.Right < X) {
        Flush(PendingPos, WordStartPos);
        X = Slot.Right;
        while (PendingPos < Pos) {
          const THTMLObject* object = ObjectAt(PendingPos);
          if (!IsTextObject(object) || (object->Kind & kKindExpression)) break;
          const auto* text = static_cast<const THTMLText*>(object);
          const int32_t off = PosOffset(PendingPos);
          if (off < text->Length() && text->Text[static_cast<std::size_t>(off)] == ' ') {
            PendingPos = MakePos(PosObject(PendingPos), off + 1);
          } else if (off >= text->Length()) {
            PendingPos = NextObjectPos(v_, PendingPos);
          } else {
            break;
          }
        }
        Slot = LineSlot(WordAscent, WordDescent);
        if (!SlotEmpty(Slot) && Slot.Right >= X && Slot.Width() > 0 && X < Slot.Right) continue;
        Pos = PendingPos;
        if (NewLine(false)) {
          restarted = true;
          break;
        }
        if (Pos < f_.EndPos) {
          WordStartPos = Pos;
          GatherWord();
        } else {
          WordWidth = 0;
        }
        Slot = LineSlot(WordAscent, WordDescent);
        if (Slot.Width() > kNarrowSlot) WordWidth = std::min(WordWidth, Slot.Width());
        if (GrowLine(WordAscent, WordDescent, WordExtra)) {
          restarted = true;
          break;
        }
        if (LineEmpty && PendingWidth == 0) break;  // an empty line takes the word whatever its width
      }
      if (restarted) continue;
      PendingWidth += WordWidth;
      GrowLine(WordAscent, WordDescent, WordExtra);
    }
    if (Pos >= f_.EndPos) {
      Flush(PendingPos, Pos);
      NewLine(true);
    }
  }
  Finish();
}

void TTextLayout::Finish() {
  const auto* object = dynamic_cast<const THTMLTextFrame*>(f_.PageObject);
  if (object && object->ScrollGroup >= 0) f_.SetRowOffset(f_.FirstRow, false);
  if (!line_.Runs.empty()) {
    Flush(PendingPos, f_.EndPos);
    NewLine(true);
  }
  PlaceWaiting();
  Y = ClearFloats(X, Y, 4, 0);
  f_.ContentHeight = Y;
  if (!hasWidth_) f_.LineWidth = f_.ContentWidth;
  const int32_t left = f_.GetInset(TBorderFrame::kLeft), top = f_.GetInset(TBorderFrame::kTop);
  f_.Bounds = {0, 0, left + f_.LineWidth + f_.GetInset(TBorderFrame::kRight),
               top + f_.ContentHeight + f_.GetInset(TBorderFrame::kBottom)};
  f_.ClientRect = {left, top, left + f_.LineWidth, top + f_.ContentHeight};
}
