// A text layout: its start, the gathering of words, the main loop with
// the dispatch of the objects met, breaks, loops and its end.
#include "app/viewer/frames/textlayout.h"

#include <algorithm>

#include "app/viewer/frames/glyphs.h"
#include "app/viewer/frames/textflow.h"
#include "app/viewer/frames/textposition.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

TTextLayout::TTextLayout(TTextFrame& frame, int32_t width, int32_t height)
    : f_(frame), v_(*frame.Viewer), data_(frame.Viewer->Data()), height_(height) {
  if (width == 0) width = f_.GetContentWidth(0);
  // With no usable width the lines run on up to kNoWidth, and Finish then shrinks LineWidth to the
  // widest content. hasWidth_ keeps the two cases apart, for Alignment too.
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
  // Index carries the repetition above the object number: 23 in a page of 10 objects is repetition
  // 2. Lines are stamped with it so that GetObjectRect can tell the copies apart.
  repetitionBase_ = f_.Index < 0 ? 0 : f_.Index / f_.ObjectCount();
  endObject_ = PosObject(f_.EndPos);
  Pos = LineStartPos = PendingPos = f_.StartPos;
  line_.Repetition = repetitionBase_;
  f_.FormatIndex = PosObject(Pos);
  const THTMLObject* first = ObjectAt(Pos);
  f_.Format = dynamic_cast<const THTMLFormat*>(first);
  // Margins, alignment and spacing read Format without a null check, so content that doesn't start
  // with a format gets an empty one.
  if (!f_.Format) f_.Format = &textflow::EmptyFormat();
  f_.PageBreaks.clear();
}

TTextLayout::~TTextLayout() = default;

const THTMLObject* TTextLayout::ObjectAt(int32_t pos) const {
  const int32_t index = PosObject(pos);
  return index < data_.Count() ? data_.Object(index) : nullptr;
}

bool TTextLayout::IsTextObject(const THTMLObject* object) const { return object && object->ClassByte() == kClassText; }

bool TTextLayout::TakesPlace(const THTMLObject* object) const {
  // Such an object counts as one position in the flow. Text is left out because ScanPiece moves
  // Pos through its characters.
  return object && (object->Kind & kKindTakesPlace) != 0 && !IsTextObject(object);
}

// ---- Words ----

void TTextLayout::ScanPiece(const THTMLObject* object, std::string& piece) {
  const auto* text = static_cast<const THTMLText*>(object);
  // An expression is a single position however long its value is, so it is taken whole and can't
  // be cut between characters.
  if (text->Kind & kKindExpression) {
    piece = v_.VariableText(PosObject(Pos));
    Pos = MakePos(PosObject(Pos), 1);
    return;
  }
  const std::string& s = text->Text;
  const auto a = static_cast<std::size_t>(PosOffset(Pos));
  std::size_t i = a;
  // A tab or a point at the start is a piece of its own. Otherwise leading spaces go with the word
  // and a hyphen closes it: "  well-known" gives "  well-" and then "known". A point inside a word
  // ends the piece only while a decimal tab is pending, so "12.50" then gives "12", "." and "50".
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
  // After a restarted line the frame may still be waiting from the first pass; it is used again
  // instead of being built and laid out twice.
  std::unique_ptr<TBasicFrame> frame = TakeWaiting(objectIndex);
  if (!frame) {
    frame = v_.BuildFrame({objectIndex, LoopPass, 0, X}, &f_);
    if (!frame) return;
    if (object->ClassByte() == kClassTable || object->ClassByte() == kClassField) {
      frame->Layout(0, 0);
    } else {
      // Frames other than tables and fields are fitted to the room left beside the floating frames
      // at the current place.
      const TFrameRect slot = FrameSlot(X, Y, 1, true);
      auto* border = dynamic_cast<TBorderFrame*>(frame.get());
      frame->Layout(border ? border->GetContentWidth(slot.Width()) : 0, 0);
    }
  }
  // A field fixed in both directions is placed at once, counted from the last page break, and
  // never waits. Y moves to its bottom at least, so the lines after it start lower.
  if (object->ClassByte() == kClassField && frame->FixedLeft >= 0 && frame->FixedTop >= 0) {
    frame->OffsetBy(frame->FixedLeft - frame->Bounds.Left, LastPageBreak() + frame->FixedTop - frame->Bounds.Top);
    FloatsBottom = std::max(FloatsBottom, frame->Bounds.Bottom);
    Y = std::max(Y, frame->Bounds.Bottom);
    f_.Append(std::move(frame));
    return;
  }
  // A frame standing in the line is measured like a piece of the word. Others add nothing here and
  // just wait until DispatchObject finds them a place.
  if (textflow::IsInline(object) || (object->ClassByte() == kClassField && frame->FixedTop < 0)) {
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
      // The format applies from the moment it is gathered, so the margins asked for the next slot
      // are already the new ones.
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
      // A tab adds neither width nor height here; Run recognises it by WordFirstChar and moves X
      // itself.
      if (WordFirstChar != '\t') {
        const TTextMetrics m = measure.Metrics();
        WordWidth += measure.Extent(piece).Width;
        // Raised text needs half as much room again above the baseline: a font ascent of 12 asks
        // for 18.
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
      if (textflow::IsFrameClass(object->ClassByte())) {
        const bool printing = v_.HasOption(voPrinter);
        const auto* textFrame = dynamic_cast<const THTMLTextFrame*>(object);
        const auto* table = dynamic_cast<const THTMLTable*>(object);
        const bool rowBound =
            table ? (table->Group >= 0 || table->ScrollGroup >= 0) : (textFrame && textFrame->ScrollGroup >= 0);
        // On the printed page a table of fixed rows is printed in parts too.
        const bool inParts =
            rowBound || (!f_.Parent && !textflow::IsInline(object) && textflow::PrintsRowByRow(object));
        // Frames left out here have no entry in Waiting. DispatchObject relies on that: it sends
        // running headers and footers to RunningFrame, and frames printed in parts to RepeatRows.
        if (!(inParts && printing) && textflow::RoleOf(object) == kFrameRoleBody) GatherFrame(index, object);
      }
      break;
  }
  return false;
}

void TTextLayout::GatherWord() {
  // Adds up pieces, possibly from several objects, until WordEnds finds a break. Pos ends behind
  // the word; callers keep its start in WordStartPos beforehand.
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
    // This leaves the offset at 1, the sign by which Run knows that an object was just consumed.
    if (TakesPlace(object)) Pos = MakePos(PosObject(Pos), PosOffset(Pos) + 1);
    // A word is cut only when it stands alone on an empty line, since otherwise a new line may
    // still hold it. Tabs and expressions have no characters to cut between.
    if (scanned && PendingWidth == 0 && LineEmpty && WordFirstChar != '\t' && !(object->Kind & kKindExpression)) {
      const TFrameRect slot = LineSlot(WordAscent, WordDescent);
      if (X < slot.Right && slot.Width() < WordWidth) {
        // Cut: keep the characters of the last piece that fit the empty line.
        const auto* text = static_cast<const THTMLText*>(object);
        const int32_t start = PosOffset(pieceStart);
        const std::string piece =
            text->Text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(PosOffset(Pos) - start));
        int32_t fitWidth = 0;
        // What earlier pieces took is subtracted first: in a slot of 100 with 30 gathered, the
        // last piece gets 70. Pos stops after the characters that fit, and the rest is gathered as
        // the next word.
        int32_t fit = v_.Measure().CharsThatFit(piece, slot.Width() - widthBefore, fitWidth);
        if (fit == 0 && widthBefore == 0)
          fit = 1, fitWidth = v_.Measure().Extent(piece.substr(0, 1)).Width;  // progress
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
  // Both sides of Pos are asked: first the character just consumed, then the one that follows,
  // which may be the first of the next object. So a word can run on across objects, for instance
  // where only the font changes.
  if (IsTextObject(object) && offset > 0 && object->IsWordBreak(offset - 1, mode)) return true;
  if (!IsTextObject(object) && offset > 0 && TakesPlace(object) && object->IsWordBreak(0, mode)) return true;
  if (offset < object->Length()) return object->IsWordBreakAt(offset, mode);
  const int32_t next = NextObjectIndex(v_, PosObject(Pos));
  if (next >= data_.Count() || MakePos(next, 0) >= f_.EndPos) return true;
  return data_.Object(next)->IsWordBreakAt(0, mode);
}

// A break object; true when a new line restarted.
bool TTextLayout::Break(const THTMLBreak& b, int32_t objectIndex) {
  if (b.BreakKind == 0 || b.BreakKind == 2 || b.BreakKind == 3) {
    if (NewLine(b.BreakKind == 0)) return true;
    // A restart of the line that follows goes back to LineStartPos, which must lie behind the
    // break or the break would be carried out again.
    LineStartPos = MakePos(NextObjectIndex(v_, objectIndex), 0);
  } else if (b.BreakKind == 1 && b.Clear == 4) {
    if (PlaceWaiting()) return true;
  }
  Y = ClearFloats(X, Y, b.Clear, v_.ScaleX(b.MinWidth));
  switch (b.BreakKind) {
    case 0:
      // Set after NewLine has closed the old paragraph, which still needed the previous values for
      // its space below.
      ParaSpaceBefore = v_.ScaleY(b.SpaceBefore);
      ParaSpaceAfter = v_.ScaleY(b.SpaceAfter);
      break;
    case 1:
      // With nothing on the line there is none to end, so clearing the floating frames adds no
      // empty line.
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
      // Height works as a threshold: with 200 given and 150 of the page used, the break does
      // nothing. With 100 given, the page ends if more than kLeastPageUse is used.
      if (b.Height > 0 && v_.ScaleY(b.Height) >= used) break;
      if (used > textflow::kLeastPageUse) PageBreak();
      break;
    }
    default: break;
  }
  return false;
}

// The object just consumed; true when the main loop must start over.
bool TTextLayout::DispatchObject(int32_t index, const THTMLObject* object) {
  // The words before the object become runs now, while X and the slot still belong to them.
  if (object->Kind & kKindBreaksWord) Flush(PendingPos, WordStartPos);
  switch (object->ClassByte()) {
    case kClassDataFrame:
    case kClassGraph:
    case kClassGraphic:
    case kClassScrollBar:
      // An inline frame stays in Waiting until Flush comes to its position in the text.
      if (!textflow::IsInline(object)) PlaceFloating(index);
      break;
    case kClassTextFrame:
    case kClassTable:
      if (textflow::IsInline(object)) break;
      if (const uint8_t role = textflow::RoleOf(object); role != kFrameRoleBody) {
        RunningFrame(index, role);
        break;
      }
      if (HasWaiting(index)) return PlaceBlock(index);
      // Not built while gathering: a row-bound frame printed in parts.
      if (PlaceWaiting()) return true;
      Y = ClearFloats(X, Y, 4, 0);
      if (NewLine(true)) return true;
      return RepeatRows(index, object);
    case kClassField: {
      // Growing comes before the frame is taken from Waiting, so a restart here finds it still
      // there.
      if (GrowLine(WordAscent, WordDescent, WordExtra)) return true;
      std::unique_ptr<TBasicFrame> frame = TakeWaiting(index);
      if (!frame) break;
      if (Alignment() == 0 && frame->FixedLeft >= 0) {
        Flush(PendingPos, WordStartPos);
        if (!textflow::IsInline(object)) {
          // The field's fixed place is already passed on this line, so it goes to the next.
          if (frame->FixedLeft < X && NewLine(false)) {
            // The frame is held by the local pointer alone at this point; without putting it back,
            // the restart would destroy it and have to build another.
            Waiting.insert(Waiting.begin(), std::move(frame));
            return true;
          }
          if (frame->FixedLeft < f_.LineWidth) X = frame->FixedLeft;
        }
        LineEmpty = false;
      }
      // A line object met earlier left its start in RuleStartX, and the field now gives the end.
      // From a field at 200 with a scaled indent of 10 and a gap of 5, the rule ends at 185, or at
      // 195 when the field has a label width.
      if (RuleStartX >= 0) {
        const auto* field = static_cast<const THTMLField*>(object);
        const int32_t fieldLeft = textflow::IsInline(object) ? X : frame->FixedLeft;
        TLineRun run;
        run.Kind = TLineRun::kFieldRule;
        run.X = RuleStartX;
        run.X2 = fieldLeft - (field->LabelWidth > 0 ? 0 : v_.ScaleX(field->Indent)) - RuleEndGap;
        line_.Runs.push_back(run);
      }
      RuleStartX = -1;
      // The field has only been looked at; Flush takes it out again and sets it on the line.
      Waiting.insert(Waiting.begin(), std::move(frame));
      break;
    }
    case kClassSection:
      if (PlaceWaiting()) return true;
      // Y is read after the waiting frames are placed, as placing them may move it.
      v_.SetSectionTop(index, Y);
      LineStartPos = MakePos(index + 1, 0);
      break;
    case kClassLoop: StartLoop(index); break;
    case kClassBreak: return Break(*static_cast<const THTMLBreak*>(object), index);
    default: break;
  }
  return false;
}

void TTextLayout::Run() {
  // Words are first only measured: PendingWidth sums those from PendingPos on, and Flush turns
  // them into runs once a tab, an object or the slot's end settles where they go. Steps that
  // return true have moved Pos back, so the round is dropped and gathering starts again from
  // there.
  StartLine(true);
  while (Pos < f_.EndPos) {
    do {
      // At the end of a loop's body the flow returns to its start while passes remain: with a
      // LoopCount of 3, pass 2 is the last. The outer do loop repeats this when GatherWord merely
      // ran into the body's end.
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
    // Where floating frames leave no room for the first word, Y steps down from edge to edge until
    // a slot opens or the last one is passed. No empty lines are made on the way.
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
    // Only the digits before the point are pending now, so they end at the stop and the point
    // begins there: with a stop at 100, "12" measuring 14 starts at 86.
    if (WordFirstChar == '.' && DecimalPending()) Flush(PendingPos, WordStartPos);

    if (at && at->ClassByte() == kClassLine) {
      if (GrowLine(WordAscent, WordDescent, WordExtra)) continue;
      Flush(PendingPos, WordStartPos);
      // Only the start is noted; the rule is drawn when the next field is dispatched.
      RuleStartX = X;
      RuleEndGap = v_.ScaleX(static_cast<const THTMLLine*>(at)->Gap);
    } else if (WordFirstChar == '\t' || (at && at->ClassByte() == kClassTab)) {
      if (GrowLine(WordAscent, WordDescent, WordExtra)) continue;
      Flush(PendingPos, WordStartPos);
      // The tab itself is stepped over, so it never becomes part of a text run.
      PendingPos = Pos;
      if (Alignment() == 0) {
        if (Tab(at, PosObject(Pos))) continue;
      } else if (NewLine(false)) {
        continue;
      }
    } else {
      bool restarted = false;
      while (Slot.Width() < PendingWidth + WordWidth || Slot.Right < X) {
        // The word doesn't fit: the words before it are set, the spaces in front of it dropped,
        // and the room right of the next floating frame tried before a new line is begun.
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
        if (!textflow::SlotEmpty(Slot) && Slot.Right >= X && Slot.Width() > 0 && X < Slot.Right) continue;
        // The new line must start behind the dropped spaces, because StartLine keeps Pos as the
        // place to restart from.
        Pos = PendingPos;
        if (NewLine(false)) {
          restarted = true;
          break;
        }
        if (Pos < f_.EndPos) {
          WordStartPos = Pos;
          // Gathered again because the line is empty now, which allows GatherWord to cut a word
          // that is too wide.
          GatherWord();
        } else {
          WordWidth = 0;
        }
        Slot = LineSlot(WordAscent, WordDescent);
        // A word still too wide counts as just filling the slot, so that the width test of the
        // loop lets it through.
        if (Slot.Width() > textflow::kNarrowSlot) WordWidth = std::min(WordWidth, Slot.Width());
        if (GrowLine(WordAscent, WordDescent, WordExtra)) {
          restarted = true;
          break;
        }
        if (LineEmpty && PendingWidth == 0) break;  // an empty line takes the word whatever its width
      }
      if (restarted) continue;
      PendingWidth += WordWidth;
      // The result can be ignored: a restart has already put Pos back and cleared PendingWidth, so
      // the next round simply begins the line again.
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
  PlaceFooter();
  // Waiting frames and the footer are placed by now, so the content height reaches below the
  // lowest floating frame too.
  Y = ClearFloats(X, Y, 4, 0);
  f_.ContentHeight = Y;
  if (!hasWidth_) f_.LineWidth = f_.ContentWidth;
  const int32_t left = f_.GetInset(TBorderFrame::kLeft), top = f_.GetInset(TBorderFrame::kTop);
  // With insets of 5, a line width of 200 and content 300 high, Bounds is 210 by 310 and
  // ClientRect runs from 5,5 to 205,305.
  f_.Bounds = {0, 0, left + f_.LineWidth + f_.GetInset(TBorderFrame::kRight),
               top + f_.ContentHeight + f_.GetInset(TBorderFrame::kBottom)};
  f_.ClientRect = {left, top, left + f_.LineWidth, top + f_.ContentHeight};
}
