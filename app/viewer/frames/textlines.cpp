// A text layout's lines: slots between floating frames, line growth and
// restarts, new lines, and the runs, fills, tabs and rules emitted on them.
#include "app/viewer/frames/textlayout.h"

#include <algorithm>

#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/textflow.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

// ---- Lines and slots ----

int32_t TTextLayout::Alignment() const { return (hasWidth_ || f_.Format->RightIndent > 0) ? f_.Format->Alignment : 0; }

// The smaller indent is the leftmost edge that a line of the paragraph can have, also when its
// first line hangs out to the left.
int32_t TTextLayout::LeftMargin() const { return v_.ScaleX(std::min(f_.Format->FirstIndent, f_.Format->LeftIndent)); }

int32_t TTextLayout::RightMargin() const {
  const int16_t indent = f_.Format->RightIndent;
  // A positive indent is a position from the left edge, while zero or a negative one is counted
  // back from the line's width: 500 wide with a scaled -20 gives 480.
  return indent > 0 ? v_.ScaleX(indent) : f_.LineWidth + v_.ScaleX(indent);
}

int32_t TTextLayout::LineRight() const {
  // The first line's own right end holds until Tab moves past it and switches the flag off.
  if (FirstLineRightActive && f_.Format->FirstRightIndent > 0) return v_.ScaleX(f_.Format->FirstRightIndent);
  return RightMargin();
}

int32_t TTextLayout::HalfLine() const { return (LineRight() - LeftMargin()) / 2; }

int32_t TTextLayout::MinSlot() const {
  const int32_t own = f_.Format->MinLineWidth > 0 ? v_.ScaleX(f_.Format->MinLineWidth) : v_.DefaultMinSlot();
  // For a minimum of 80 and 100 between the margins, 50 is used, so a narrow frame can still take
  // text.
  return std::min(own, HalfLine());
}

// The minimum slot is never more than half the line, so a width of at least
// that is settled without it: the viewer's default minimum costs it a
// measuring of its fonts, asked for only when a narrower width needs it.
bool TTextLayout::BelowMinSlot(int32_t width) const { return width < HalfLine() && width < MinSlot(); }

TFrameRect TTextLayout::LineSlot(int32_t ascent, int32_t descent) {
  // Besides returning the slot, this moves X to its start, so a call changes the state of the
  // line.
  const int32_t lineRight = LineRight();
  const int16_t rawIndent = FirstLineOfParagraph ? f_.Format->FirstIndent : f_.Format->LeftIndent;
  // A negative indent is counted from the right edge and keeps at least 100 units from it: in a
  // width of 500, a scaled 30 still gives 400.
  const int32_t indent = rawIndent >= 0 ? v_.ScaleX(rawIndent) : f_.LineWidth - std::max(v_.ScaleX(-rawIndent), 100);
  // The indent unless the minimum slot does not fit right of it:
  // min(indent, max(0, lineRight - MinSlot())).
  const int32_t left = (indent <= 0 || !BelowMinSlot(lineRight - indent)) ? indent : std::max(0, lineRight - MinSlot());
  // The slot is as high as the line would be with the word on it, so a floating frame that only
  // its lower part would touch counts as well.
  TFrameRect slot{left, Y, lineRight, Y + std::max(ascent, line_.Ascent) + std::max(descent, line_.Descent)};
  for (std::size_t i = FloatsFrom; i < f_.Children.size() && !textflow::SlotEmpty(slot); ++i) {
    const TBasicFrame& child = *f_.Children[i];
    if (textflow::FlowsOverText(child) || textflow::IsInline(child.PageObject) || textflow::IsFieldFrame(child)) {
      continue;
    }
    TFrameRect l, r;
    textflow::SplitAround(slot, child.Bounds, l, r);
    // The part left of the frame is preferred, unless X has passed it or it is too narrow for
    // text. When it ends at 200, X 50 stays in it and X 200 goes on to the right part.
    slot = (X >= l.Right || BelowMinSlot(l.Width())) ? r : l;
  }
  // Too narrow a slot on an empty line is given out with no width at all, which tells Run to look
  // further down or to start a new line.
  if (slot.Right > 0 && LineEmpty && BelowMinSlot(slot.Width())) X = slot.Right;
  else X = std::max(X, slot.Left);
  slot.Left = X;
  slot.Right = std::max(X, slot.Right);
  return slot;
}

TFrameRect TTextLayout::FrameSlot(int32_t x, int32_t y, int32_t height, bool useMargins) const {
  // Unlike LineSlot this leaves X alone, sets no minimum width and lets inline frames and fields
  // take up room too.
  if (LineEmpty) x = 0;
  TFrameRect slot =
      useMargins ? TFrameRect{LeftMargin(), y, RightMargin(), y + height} : TFrameRect{0, y, f_.LineWidth, y + height};
  for (std::size_t i = FloatsFrom; i < f_.Children.size() && !textflow::SlotEmpty(slot); ++i) {
    const TBasicFrame& child = *f_.Children[i];
    if (textflow::FlowsOverText(child)) continue;
    TFrameRect l, r;
    textflow::SplitAround(slot, child.Bounds, l, r);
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
    // Of the frames crossing each height the one ending first counts, as the free room changes
    // there. If those at a end at 120 and 150 and the one at b at 180, the answer is 180.
    if (r.Top <= a && a < r.Bottom) atA = atA < 0 ? r.Bottom : std::min(atA, r.Bottom);
    if (r.Top <= b && b < r.Bottom) atB = atB < 0 ? r.Bottom : std::min(atB, r.Bottom);
  }
  if (atA >= 0 && atB >= 0) return std::max(atA, atB);
  if (atA >= 0) return atA;
  if (atB >= 0) return atB;
  // Without an edge to go to, one unit down still guarantees progress to the callers' loops.
  return a + 1;
}

int32_t TTextLayout::ClearFloats(int32_t x, int32_t y, int32_t clear, int32_t minWidth) {
  if (clear == 0) {
    // Capped at the line's width, since a wider demand could never be met, even below the floating
    // frames.
    const int32_t w = std::min(minWidth, f_.LineWidth);
    while (w > 0 && y < FloatsBottom && FrameSlot(x, y, 1, true).Width() < w) y = NextFloatEdge(y, -1);
    return y;
  }
  // Whatever nonzero value clear has, y goes below each frame still in play. Moving FloatsFrom to
  // the end then spares later slots from testing them again.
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
  // Runs already on the line got their slots at a smaller height. If frames placed during this
  // line reach down to its new bottom, those slots may no longer be free and the line is built
  // again.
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
  // The text is read again from the line's start, so whatever was gathered or flushed since then
  // must be undone below.
  Pos = PendingPos = LineStartPos;
  FirstSlotSearch = FirstLineOfParagraph;
  PendingTab = {};
  std::vector<std::unique_ptr<TBasicFrame>> back;
  while (f_.Children.size() > LineFramesFrom) {
    std::unique_ptr<TBasicFrame> child = std::move(f_.Children.back());
    f_.Children.pop_back();
    // Moved back to the origin, since each frame will be placed afresh from its unplaced position.
    child->OffsetBy(-child->Bounds.Left, -child->Bounds.Top);
    // Taken from the back and inserted at the front, the frames keep their order and come before
    // those that were already waiting.
    back.insert(back.begin(), std::move(child));
  }
  for (auto& frame : Waiting) back.push_back(std::move(frame));
  Waiting = std::move(back);
  // Children has become shorter, and FloatsFrom must not point past its end.
  FloatsFrom = std::min(FloatsFrom, f_.Children.size());
  // Only the runs go. Ascent and Descent stay, so the second pass asks for slots of the full
  // height at once and the same word doesn't make the line grow again.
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
    MarkParagraphStart();
  }
  // Below the lowest floating frame none can narrow a line any more, so slot searches start behind
  // them all.
  if (Y >= FloatsBottom) FloatsFrom = f_.Children.size();
  // Frames from this index on belong to the line being built: RestartLine takes them back and
  // NewLine sets them on the baseline.
  LineFramesFrom = f_.Children.size();
}

// Text from here on starts a paragraph of its own: after a paragraph's end,
// and after a frame that fills the width between paragraphs. Lines of
// spacing alone (a paragraph's space after it, ended before a frame) make
// no paragraph: the one before them stays the last.
void TTextLayout::MarkParagraphStart() {
  const auto printed = [this] {
    for (std::size_t i = paragraph_.Lines; i < f_.Lines.size(); ++i)
      if (!f_.Lines[i].Runs.empty()) return true;
    return false;
  };
  if (paragraph_.Pos >= 0 && f_.Lines.size() > paragraph_.Lines && printed()) lastParagraph_ = paragraph_;
  paragraph_ = {Pos,           Y, f_.Lines.size(), f_.Children.size(), f_.PageBreaks.size(), LoopPass, ParaSpaceBefore,
                ParaSpaceAfter};
}

void TTextLayout::NewLineRecord() {
  // The old record has usually been moved into Lines, so the next line needs a fresh one.
  line_ = TTextLine{};
  line_.Repetition = repetitionBase_ + LoopPass;
}

bool TTextLayout::NewLine(bool endOfParagraph) {
  // Space above is for a paragraph's first line and space below for its last; a paragraph of one
  // line gets both.
  const int32_t above = FirstLineOfParagraph ? v_.ScaleY(f_.Format->SpaceAbove) + ParaSpaceBefore : 0;
  const int32_t below = endOfParagraph ? v_.ScaleY(f_.Format->SpaceBelow) + ParaSpaceAfter : 0;
  // A line that does not fit the rest of the page moves to the next one,
  // unless it began at the top of this page's body: it would meet the same
  // frames above it there and move on for ever, so it runs past the break.
  if (PageBottom() < Y + line_.Ascent + line_.Descent + above + below && lineTop_ > bodyTop_ &&
      line_.Ascent + line_.Descent + above + below <= v_.PageHeight()) {
    // The line's frames are taken back before the page ends, so they move to the next page along
    // with its text.
    RestartLine();
    Y = lineTop_;
    PageBreak();
    return true;
  }
  line_.Top = Y;
  // Spacing becomes part of the line's own height, so tops follow one another without separate
  // gaps and the baseline moves down with it: an ascent of 12 with 6 above becomes 18.
  line_.Ascent += above;
  line_.Descent += below;
  // Fields and inline frames stand on the line's baseline; a floating frame
  // placed while the line was built keeps its place (moving it by the line's
  // ascent less its own would lift a tall table over the text above it).
  for (std::size_t i = LineFramesFrom; i < f_.Children.size(); ++i) {
    TBasicFrame& frame = *f_.Children[i];
    const auto* field = dynamic_cast<const THTMLField*>(frame.PageObject);
    if (!field && !textflow::IsInline(frame.PageObject)) continue;
    // Flush set the frame's top at the slot's top; with a line ascent of 18 and its own of 10 it
    // has to go 8 lower.
    const int32_t shift = line_.Ascent - frame.GetAscent();
    // With this bit set the field keeps its top and grows down by the shift instead of moving.
    if (field && (field->FieldOption & 1)) {
      frame.Bounds.Bottom += shift;
      frame.ClientRect.Bottom += shift;
    } else {
      frame.OffsetBy(0, shift);
    }
  }
  X = 0;
  Y += line_.Ascent + line_.Descent;
  // A line without runs is kept as long as it has height, as for spacing; one without height is
  // dropped.
  if (line_.Ascent + line_.Descent > 0) f_.Lines.push_back(std::move(line_));
  NewLineRecord();
  while (!Waiting.empty() && PlaceFrame(Waiting.front(), true, false)) Waiting.erase(Waiting.begin());
  // Comes after the waiting frames are placed, so they count as older than the new line and a
  // restart doesn't pull them back.
  StartLine(endOfParagraph);
  return false;
}

// ---- Emitting ----

void TTextLayout::AddFill(int32_t x1, int32_t x2, int32_t objectIndex, const std::string& leader) {
  if (x1 >= x2) return;
  const auto* visible = dynamic_cast<const THTMLVisible*>(data_.Object(objectIndex));
  const bool colour = visible && v_.GetColor(visible->Attr.BackColor) != kNoColor;
  // An empty stretch needs a run only if there is something to paint in it.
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
  // The text after a tab is moved once its width is known: at a stop of 200, 60 units of text
  // start at 170 when centred and at 140 otherwise. Text too wide for the room stays at X and the
  // fill is left out.
  if (PendingTab.Position > 0 && (PendingTab.Kind & 7) != 0) {
    if ((PendingTab.Kind & 7) == 2) X = std::max(X, PendingTab.Position - PendingWidth / 2);
    else X = std::max(X, PendingTab.Position - PendingWidth);
    AddFill(oldX, X, PendingTab.ObjectIndex, PendingTab.Leader);
    PendingTab = {};
  } else if (PendingWidth > 0) {
    // In a slot from 0 to 300, text 100 wide starts at 200 when aligned right and at 100 when
    // centred.
    if (Alignment() == 1) X = std::max(X, Slot.Right - PendingWidth);
    if (Alignment() == 2) X = std::max(X, Slot.Left + (Slot.Width() - PendingWidth) / 2);
  }
  PendingWidth = 0;
  bool open = false;
  auto close = [&](int32_t at) {
    // Neighbouring text and glyphs share one run whatever their fonts; a frame ends it, because X
    // then jumps by the frame's width.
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
    if (textflow::IsFrameClass(object->ClassByte())) {
      close(pendingPos);
      if (textflow::IsInline(object) || object->ClassByte() == kClassField) {
        // A frame still waiting is set at X with its top at the slot's; NewLine lowers it to the
        // baseline when the line's ascent is final.
        if (std::unique_ptr<TBasicFrame> frame = TakeWaiting(index)) {
          frame->OffsetBy(X - frame->Bounds.Left, Slot.Top - frame->Bounds.Top);
          if (auto* border = dynamic_cast<TBorderFrame*>(frame.get())) border->PageNumber = CurrentPage();
          const auto* frameObject = dynamic_cast<const THTMLFrame*>(object);
          // With this option the frame takes no room and the text runs on over it.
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
      // Only the last object is cut at endPos; those before it are measured to their end. Tabs at
      // the front are skipped, as they have no width of their own.
      const std::size_t to =
          PosObject(endPos) == index ? static_cast<std::size_t>(PosOffset(endPos)) : text->Text.size();
      while (from < to && text->Text[from] == '\t') ++from;
      if (from < to) X += v_.Measure().Extent(std::string_view(text->Text).substr(from, to - from)).Width;
      pendingPos = MakePos(index, static_cast<int32_t>(to));
      continue;
    }
    if (TakesPlace(object)) pendingPos = MakePos(index, PosOffset(pendingPos) + 1);
    else pendingPos = NextObjectPos(v_, pendingPos);
  }
  close(endPos);
  // Content without width leaves the line empty, so a word that is too wide may still be cut on
  // it.
  if (X > oldX) LineEmpty = false;
  f_.ContentWidth = std::max(f_.ContentWidth, X);
}

TTabStop TTextLayout::NextTabStop(int32_t x, int32_t& position) const {
  TTabStop found{};
  position = 0;
  bool any = false;
  for (const TTabStop& stop : f_.Format->Tabs) {
    const int32_t at = stop.Position < 0 ? f_.LineWidth : v_.ScaleX(stop.Position);
    // The first stop right of x wins, so the stops are expected from left to right. A negative
    // position stands for the line's right end.
    if (at > x) {
      found = stop;
      position = at;
      any = true;
      break;
    }
  }
  const int32_t indent = v_.ScaleX(std::max(f_.Format->FirstIndent, f_.Format->LeftIndent));
  // The larger indent serves as a stop of its own when x is left of it and no set stop comes
  // sooner.
  if (x < indent && (!any || indent < position)) {
    position = indent;
  } else if (!any) {
    const int32_t w = v_.ScaleX(f_.Format->TabSpacing);
    // Goes to the next multiple of the spacing: with 40, an x of 50 gives 80 and an x of 80 gives
    // 120. Without spacing x stays where it is.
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
      // The stop's place comes from the format, but the text simply starts there: the alignment
      // bits are cleared and the others kept.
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
    // How far the text has to move depends on its width, which isn't gathered yet, so Flush
    // carries this out.
    PendingTab = {position, stop.Kind, objectIndex, leader};
    return false;
  }
  if (position < X) {
    if (NewLine(false)) return true;
    // The caller's slot belonged to the line just ended.
    Slot = LineSlot(0, 0);
  }
  const int32_t oldX = X;
  X = position;
  // Once past the first line's right end, the line may use the room up to the normal right margin.
  if (v_.ScaleX(f_.Format->FirstRightIndent) < X) FirstLineRightActive = false;
  AddFill(oldX, X, objectIndex, leader);
  LineEmpty = false;
  return false;
}

void TTextLayout::AddRule(int32_t width, int32_t height, int32_t objectIndex, uint8_t alignment) {
  line_.Top = Y;
  TFrameRect slot = FrameSlot(0, Y, height, true);
  slot.Right = std::min(slot.Right, f_.LineWidth);
  // A rule that isn't pushed aside by a floating frame starts at the frame's edge, not at the
  // paragraph's margin.
  if (slot.Left == LeftMargin()) slot.Left = 0;
  // A negative width lets the rule run out through the inner spacing on each side it reaches.
  if (width < 0) {
    if (slot.Left == 0) slot.Left = -f_.GetInnerSpacing(TBorderFrame::kLeft);
    if (slot.Right == f_.LineWidth) slot.Right = f_.LineWidth + f_.GetInnerSpacing(TBorderFrame::kRight);
  }
  int32_t x1 = slot.Left, x2 = slot.Right;
  if (width > 0) {
    // For a width of 100 in a slot from 0 to 400, the rule runs from 300 to 400, from 150 to 250
    // when centred, or else from 0 to 100.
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
  // Break has ended the text line beforehand, so this record holds the rule alone. It is stored
  // directly because NewLine would drop a line without height; the rule's height goes into Y
  // instead.
  f_.Lines.push_back(std::move(line_));
  Y += height;
  NewLineRecord();
}
