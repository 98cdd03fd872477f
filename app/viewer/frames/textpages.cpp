// A text layout's frames and pages: placing floating frames, waiting
// frames, parts of row-bound frames, page breaks and gaps.
#include "app/viewer/frames/textlayout.h"

#include <algorithm>
#include <utility>

#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/textflow.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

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
  if (!force && (textflow::IsInline(frame->PageObject) || textflow::IsFieldFrame(*frame))) return false;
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
  if (auto* border = dynamic_cast<TBorderFrame*>(&f)) border->PageNumber = CurrentPage();
  const bool spans =
      f.Bounds.Left - slot.Left <= textflow::kSpanTolerance && slot.Right - f.Bounds.Right <= textflow::kSpanTolerance;
  f_.Append(std::move(frame));
  if (spans && !textflow::FlowsOverText(f)) {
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

// A table or text frame standing between paragraphs. One that does not fit
// what is left of the page starts the next page, taking the short paragraph
// just above it (its heading) along, so nothing that follows it in the page
// is drawn before it. On screen, where the page breaks are not shown, the
// same holds with a page gap for the break: a block left waiting would be
// placed after the content that follows it, or would pull the blocks placed
// before it in its line down with it. True when the layout starts over from
// the heading.
bool TTextLayout::PlaceBlock(int32_t objectIndex) {
  std::unique_ptr<TBasicFrame> frame = TakeWaiting(objectIndex);
  if (!frame) return false;
  FirstSlotSearch = LineEmpty && FirstLineOfParagraph;
  const bool pageTooShort = Y + frame->Bounds.Height() > PageBottom();
  if (PlaceFrame(frame, true, false)) {
    if (LineEmpty) MarkParagraphStart();
    return false;
  }
  if (!LineEmpty || !pageTooShort) {
    Waiting.push_back(std::move(frame));
    return false;
  }
  // Laid out again from the heading, the frame is built anew where it is met.
  if (KeepHeadingWithNext()) return true;
  PageBreak();
  PlacePart(frame);
  if (frame) Waiting.push_back(std::move(frame));
  MarkParagraphStart();
  return false;
}

// Before a frame that moves to the next page: when the paragraph just above
// it is short, stands on this page below other content, and nothing was
// placed after it, its lines are taken back and the layout starts over from
// it at the top of the next page. True when it did.
bool TTextLayout::KeepHeadingWithNext() {
  const TParagraphStart& heading = lastParagraph_;
  if (heading.Pos < 0 || heading.LoopPass != LoopPass || heading.Pages != f_.PageBreaks.size()) return false;
  if (heading.Top <= bodyTop_ || f_.Children.size() != heading.Children) return false;
  if (paragraph_.Lines != f_.Lines.size() || f_.Lines.size() - heading.Lines > textflow::kKeepWithNextLines) {
    return false;
  }
  f_.Lines.resize(heading.Lines);
  NewLineRecord();
  Pos = PendingPos = LineStartPos = heading.Pos;
  ParaSpaceBefore = heading.SpaceBefore;
  ParaSpaceAfter = heading.SpaceAfter;
  PendingTab = {};
  X = 0;
  Y = heading.Top;
  lastParagraph_ = {};
  PageBreak();
  StartLine(true);
  return true;
}

bool TTextLayout::HasWaiting(int32_t objectIndex) const {
  return std::any_of(Waiting.begin(), Waiting.end(),
                     [objectIndex](const auto& f) { return f->ObjectIndex == objectIndex; });
}

// Places a part, breaking pages until it fits (bounded: a part taller than
// a page straddles the breaks it needs).
void TTextLayout::PlacePart(std::unique_ptr<TBasicFrame>& part) {
  for (int guard = 0; guard < textflow::kMaxPageTries && part; ++guard) {
    if (PlaceFrame(part, true, true)) return;
    PageBreak();
  }
}

namespace {

// Room for every row left: the part of a table whose next row is taller
// than a page.
constexpr int32_t kWholeTable = INT32_MAX / 2;

}  // namespace

bool TTextLayout::RepeatRows(int32_t objectIndex, const THTMLObject* object) {
  const auto* table = dynamic_cast<const THTMLTable*>(object);
  // A part of a growing table, or of a table printed row by row, ends where
  // the page does: the next part starts the next page.
  const bool byRows = textflow::PrintsRowByRow(object);
  const bool expanding = (table && table->Group >= 0 && !table->FixedRows) || byRows;
  int32_t room = table && table->FreshPage() ? BodyHeight() : PageBottom() - Y;
  int32_t row = 0, rowCount = 0;
  bool again = false;  // the part is made again where it stands
  for (int guard = 0; guard < textflow::kMaxPageTries; ++guard) {
    const bool samePlace = std::exchange(again, false);
    if (row > 0 && !samePlace) {
      if (!expanding) {
        Y += v_.ScaleY(textflow::kPageGapUnits);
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
      // A row taller than a page body stands across the breaks it needs.
      if (byRows && room >= BodyHeight() && room < kWholeTable) {
        room = kWholeTable;
        again = true;
        continue;
      }
      if (room >= BodyHeight()) break;  // not even a whole page holds it
      if (row == 0 && v_.HasOption(voShowPageBreaks) && KeepHeadingWithNext()) return true;
      PageBreak();
      room = BodyHeight();
    }
    // A part is made only for rows the group has, and a single-part table
    // makes one.
    if (row >= rowCount || (table && table->SinglePart())) break;
  }
  PlaceWaiting();
  Y = ClearFloats(X, Y, 4, 0);
  StartLine(true);
  return false;
}

int32_t TTextLayout::LastPageBreak() const { return f_.PageBreaks.empty() ? 0 : f_.PageBreaks.back(); }

int16_t TTextLayout::CurrentPage() const {
  const TBasicFrame* root = &f_;
  while (root->Parent) root = root->Parent;
  const auto* page = dynamic_cast<const TTextFrame*>(root);
  return static_cast<int16_t>((page ? page->PageBreaks.size() : f_.PageBreaks.size()) + 1);
}

int32_t TTextLayout::PageBottom() const {
  return LastPageBreak() + v_.PageHeight() - (footer_ ? footer_->Bounds.Height() : 0);
}

// A page's height less its header (with 2 pixels below it, 2 without one)
// and its footer.
int32_t TTextLayout::BodyHeight() const {
  auto& self = const_cast<TTextLayout&>(*this);
  const int32_t header = f_.HeaderIndex > 0 ? self.RunningHeight(f_.HeaderIndex) : 0;
  const int32_t footer = footer_              ? footer_->Bounds.Height()
                         : f_.FooterIndex > 0 ? self.RunningHeight(f_.FooterIndex)
                                              : 0;
  return v_.PageHeight() - header - 2 - footer;
}

// ---- Running headers and footers ----

std::unique_ptr<TBasicFrame> TTextLayout::BuildRunning(int32_t objectIndex) {
  std::unique_ptr<TBasicFrame> frame = v_.BuildFrame({objectIndex, LoopPass, 0, 0}, &f_);
  if (frame) frame->Layout(0, 0);
  return frame;
}

int32_t TTextLayout::RunningHeight(int32_t objectIndex) {
  std::unique_ptr<TBasicFrame> frame = BuildRunning(objectIndex);
  return frame ? frame->Bounds.Height() : 0;
}

// A header or footer met in the flow. A footer is kept for the end of each
// page when pages are shown; a header stands where it is met only at the
// top of a page, and at the top of every later page.
void TTextLayout::RunningFrame(int32_t objectIndex, uint8_t role) {
  if (role == kFrameRoleFooter) {
    if ((f_.FooterIndex < objectIndex || LoopPass > 0) && v_.HasOption(voShowPageBreaks)) {
      f_.FooterIndex = objectIndex;
      footer_ = BuildRunning(objectIndex);
    }
  } else if (role == kFrameRoleHeader) {
    f_.HeaderIndex = objectIndex;
    if (Y == LastPageBreak()) PlaceHeader();
  }
}

// A header with nothing to show (on screen, where the texts the print run
// gives it take no room) leaves the page where it was.
void TTextLayout::PlaceHeader() {
  std::unique_ptr<TBasicFrame> header = BuildRunning(f_.HeaderIndex);
  if (!header) return;
  TBasicFrame* placed = header.get();
  if (PlaceFrame(header, true, true) && placed->Bounds.Height() > 0) Y = placed->Bounds.Bottom + 1;
  lineTop_ = bodyTop_ = Y;
}

// The waiting footer at the page's end, below every line of the page.
void TTextLayout::PlaceFooter() {
  if (!footer_) return;
  const int32_t bottom = PageBottom();
  std::unique_ptr<TBasicFrame> footer = std::move(footer_);
  Y = bottom;
  X = 0;
  PlaceFrame(footer, false, true);
}

void TTextLayout::PageGap() {
  TTextLine gap;
  gap.Top = Y;
  gap.Repetition = line_.Repetition;
  f_.Lines.push_back(gap);
  Y += v_.ScaleY(textflow::kPageGapUnits);
}

void TTextLayout::PageBreak() {
  if (v_.HasOption(voShowPageBreaks)) {
    PlaceFooter();
    if (!v_.HasOption(voPrinter)) PageGap();
    const int32_t at = std::max(Y, LastPageBreak() + v_.PageHeight());
    f_.PageBreaks.push_back(at);
    Y = at;
    if (f_.HeaderIndex > 0) PlaceHeader();
    if (f_.FooterIndex > 0) footer_ = BuildRunning(f_.FooterIndex);
  } else {
    Y = std::max(FloatsBottom, Y) + v_.ScaleY(textflow::kPageGapUnits);
    PageGap();
    f_.PageBreaks.push_back(Y);
  }
  lineTop_ = bodyTop_ = Y;
}

void TTextLayout::StartLoop(int32_t objectIndex) {
  const auto* loop = static_cast<const THTMLLoop*>(data_.Object(objectIndex));
  LoopBody = MakePos(objectIndex + 1, 0);
  LoopEnd = MakePos(loop->EndIndex, 0);
  LoopPass = 0;
  LoopCount = textflow::ParseCount(v_.LoopCountText(objectIndex));
  if (loop->MaxCount > 0) LoopCount = std::min<int32_t>(LoopCount, loop->MaxCount);
  v_.SetActiveLoopGroups(objectIndex);
}
