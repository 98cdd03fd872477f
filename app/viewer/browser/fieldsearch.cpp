/*
 * Chooses the frame the focus moves to by scanning the page's frame list and comparing page
 * rectangles. The searches keep no state and change no frame. The geometric ones replace their
 * best candidate only on a strictly better score, so on a full tie the frame earlier in the matrix
 * wins. NextInOrder and NearestVertical with stepRadio treat a radio group as one stop, relying on
 * InSameRadioGroup and SelectedMember; the other geometric searches return the member they hit.
 */
#include "app/viewer/browser/fieldsearch.h"

#include <algorithm>

#include "app/viewer/frames/fieldframe.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr uint8_t kRadioFieldA = 9, kRadioFieldB = 10;
constexpr uint8_t kPlainBoxStyle = 1;
constexpr uint8_t kStandAloneCheck = 1u << 3;
// Added to the distance rather than used to exclude: a frame 10 away in another column scores
// 65546 and loses to one 500 away in this column, yet still wins when nothing else is left.
constexpr int32_t kOtherColumnPenalty = 65536;

// Negative when the ranges are apart: 0..10 against 15..20 gives 10 - 15 = -5. Ranges that only
// touch give 0, so callers that need real overlap test for more than 0.
int32_t Overlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1) { return std::min(a1, b1) - std::max(a0, b0); }

// The overlap of a candidate with the reference; a candidate covered whole
// counts as the reference's full extent.
int32_t CountedOverlap(int32_t r0, int32_t r1, int32_t c0, int32_t c1) {
  const int32_t overlap = Overlap(r0, r1, c0, c1);
  // With a reference of 0..100, a candidate at 20..40 is covered whole and counts 100, the same as
  // one as wide as the reference; a candidate at 50..200 counts only 50. A narrow field thus does
  // not lose for being narrow.
  return overlap >= c1 - c0 ? r1 - r0 : overlap;
}

TFrameRect ParentRect(const TBasicFrame* frame) { return frame->Parent ? frame->Parent->GetPageRect() : TFrameRect{}; }

// With key row 2 of group 5, a frame of group 5 in row 3 is skipped, while frames of other groups
// stay in the search whatever their row.
bool SkippedByRowKey(const TBasicFrame* frame, TRowKey key) {
  return key.Row >= 0 && FieldGroupOf(frame) == key.Group && frame->GetRow() != key.Row;
}

int32_t PlaceOf(const TCursorMatrix& matrix, const TBasicFrame* frame) {
  auto it = std::find(matrix.begin(), matrix.end(), frame);
  return it == matrix.end() ? -1 : static_cast<int32_t>(it - matrix.begin());
}

}  // namespace

bool IsRadioMember(const TBasicFrame* frame) {
  const auto* check = dynamic_cast<const TCheckFrame*>(frame);
  if (!check) return false;
  const THTMLField& field = check->Field();
  const uint8_t type = field.Definition.FieldType;
  return (type == kRadioFieldA || type == kRadioFieldB) && field.BoxStyle != kPlainBoxStyle &&
         !(field.Definition.Flags & kStandAloneCheck);
}

// The static casts rely on IsRadioMember having proved that both are check frames. A member also
// counts as being in the same group as itself, so callers exclude the frame where that matters.
bool InSameRadioGroup(const TBasicFrame* a, const TBasicFrame* b) {
  if (!a || !b || !IsRadioMember(a) || !IsRadioMember(b)) return false;
  return static_cast<const TCheckFrame*>(a)->FieldRef == static_cast<const TCheckFrame*>(b)->FieldRef;
}

// A ticked member that cannot take the focus is passed over, so the given frame can come back
// although another is ticked. A null frame comes back as null.
TBasicFrame* SelectedMember(const TCursorMatrix& matrix, TBasicFrame* frame) {
  if (!IsRadioMember(frame)) return frame;
  for (TBasicFrame* member : matrix)
    if (InSameRadioGroup(member, frame) && static_cast<TCheckFrame*>(member)->Ticked && member->CanFocus())
      return member;
  return frame;
}

TBasicFrame* NextInOrder(const TCursorMatrix& matrix, TBasicFrame* frame, TSearchDirection direction, bool wrap) {
  const int32_t n = static_cast<int32_t>(matrix.size());
  if (n == 0) return nullptr;
  if (direction == sdSelf) return SelectedMember(matrix, frame);
  int32_t place = frame ? PlaceOf(matrix, frame) : -1;
  // From the last place a forward search reaches index 0 only by wrapping, so without wrap it
  // finds nothing; a backward search goes on to the place before the last.
  if (place < 0) place = n - 1;
  const int32_t step = direction == sdForward ? 1 : -1;
  int32_t wraps = 0;
  for (int32_t i = place, tries = 0; tries <= 2 * n; ++tries) {
    i += step;
    if (i >= n || i < 0) i = i < 0 ? n - 1 : 0, ++wraps;
    // The second wrap ends the search before the tries limit does. With 4 frames, forward from
    // place 2 tries 3, 0, 1, 2, 3 and then gives up.
    if (wraps >= 2 || (wraps > 0 && !wrap)) return nullptr;
    TBasicFrame* candidate = matrix[static_cast<std::size_t>(i)];
    // The frame itself is not excluded, so a wrapping search on a page with one focusable frame
    // returns that frame. Other members of its radio group are passed over.
    if ((frame && candidate != frame && InSameRadioGroup(candidate, frame)) || !candidate->CanFocus()) continue;
    return SelectedMember(matrix, candidate);
  }
  return nullptr;
}

// Each round finds the nearest frame from the current position. If that is a member of the
// reference's group, the next round starts there: down from the first of three stacked buttons
// goes through the second and third to the field below them.
TBasicFrame* NearestVertical(const TCursorMatrix& matrix, TBasicFrame* reference, bool down, bool stepRadio,
                             TRowKey key) {
  TBasicFrame* from = reference;
  // The limit ends the search even when frames of no height at one position keep leading to each
  // other.
  for (std::size_t rounds = 0; rounds <= matrix.size(); ++rounds) {
    const TFrameRect r = from->GetPageRect();
    TBasicFrame* best = nullptr;
    int32_t bestDistance = 0, bestOverlap = 0;
    for (TBasicFrame* candidate : matrix) {
      if (candidate == from || !candidate->CanFocus() || SkippedByRowKey(candidate, key)) continue;
      const TFrameRect c = candidate->GetPageRect();
      int32_t distance = down ? c.Top - r.Bottom : r.Top - c.Bottom;
      // Only frames wholly beyond the edge count. For a reference ending at 120, a top at 118
      // gives -2 and is skipped, while a top at 120 gives 0 and is allowed.
      if (distance < 0) continue;
      if (candidate->Parent != from->Parent) {
        const TFrameRect p = ParentRect(from), q = ParentRect(candidate);
        if (Overlap(p.Left, p.Right, q.Left, q.Right) <= 0) distance += kOtherColumnPenalty;
      }
      const int32_t overlap = CountedOverlap(r.Left, r.Right, c.Left, c.Right);
      if (!best || distance < bestDistance || (distance == bestDistance && overlap > bestOverlap))
        best = candidate, bestDistance = distance, bestOverlap = overlap;
    }
    if (!stepRadio) return best;
    if (best && InSameRadioGroup(best, reference)) {
      from = best;
      continue;
    }
    return best ? SelectedMember(matrix, best) : nullptr;
  }
  return nullptr;
}

// Ranks the other way round from NearestVertical: the larger shared height wins first, and the gap
// only breaks ties.
TBasicFrame* NearestHorizontal(const TCursorMatrix& matrix, TBasicFrame* reference, bool right) {
  const TFrameRect r = reference->GetPageRect();
  TBasicFrame* best = nullptr;
  int32_t bestOverlap = 0, bestGap = 0;
  for (TBasicFrame* candidate : matrix) {
    if (candidate == reference || !candidate->CanFocus()) continue;
    const TFrameRect c = candidate->GetPageRect();
    const int32_t gap = right ? c.Left - r.Right : r.Left - c.Right;
    if (gap < 0) continue;
    const int32_t overlap = Overlap(r.Top, r.Bottom, c.Top, c.Bottom);
    if (candidate->Parent == reference->Parent) {
      if (overlap <= 0) continue;
    } else {
      const TFrameRect p = ParentRect(reference), q = ParentRect(candidate);
      // Under another parent it is enough that the two parents share some height. The candidate's
      // own overlap may then be zero or negative, which ranks it behind frames truly level with
      // the reference.
      if (Overlap(p.Top, p.Bottom, q.Top, q.Bottom) <= 0) continue;
    }
    if (!best || overlap > bestOverlap || (overlap == bestOverlap && gap < bestGap))
      best = candidate, bestOverlap = overlap, bestGap = gap;
  }
  return best;
}

TBasicFrame* NearestBelow(const TCursorMatrix& matrix, int32_t y, const TFrameRect& within, int32_t viewHeight) {
  TBasicFrame* best = nullptr;
  int32_t bestDistance = 0, bestOverlap = 0, bestLeft = 0;
  for (TBasicFrame* candidate : matrix) {
    if (!candidate->CanFocus()) continue;
    const TFrameRect c = candidate->GetPageRect();
    // The bottom must fit too: with y 100 and a view height of 400, a frame ending at 499 is
    // allowed and one ending at 500 is not.
    if (c.Top < y || c.Bottom >= y + viewHeight) continue;
    const int32_t distance = c.Top - y;
    const int32_t overlap = Overlap(within.Left, within.Right, c.Left, c.Right);
    if (!best || distance < bestDistance ||
        (distance == bestDistance && (overlap > bestOverlap || (overlap == bestOverlap && c.Left < bestLeft))))
      best = candidate, bestDistance = distance, bestOverlap = overlap, bestLeft = c.Left;
  }
  return best;
}

// Equal distances go to the wider overlap and then to the frame reaching farther right, where
// NearestBelow prefers the one farther left.
TBasicFrame* NearestAbove(const TCursorMatrix& matrix, const TFrameRect& rect) {
  TBasicFrame* best = nullptr;
  int32_t bestDistance = 0, bestOverlap = 0, bestRight = 0;
  for (TBasicFrame* candidate : matrix) {
    if (!candidate->CanFocus()) continue;
    const TFrameRect c = candidate->GetPageRect();
    if (c.Bottom > rect.Bottom || c.Top < rect.Top) continue;
    const int32_t distance = rect.Bottom - c.Bottom;
    const int32_t overlap = Overlap(rect.Left, rect.Right, c.Left, c.Right);
    if (!best || distance < bestDistance ||
        (distance == bestDistance && (overlap > bestOverlap || (overlap == bestOverlap && c.Right > bestRight))))
      best = candidate, bestDistance = distance, bestOverlap = overlap, bestRight = c.Right;
  }
  return best;
}

// The walk starts at the parent, so a scrolling border frame is never its own answer, and the
// innermost one wins when they are nested.
TBorderFrame* ScrollFrameOf(TBasicFrame* frame) {
  for (TBasicFrame* p = frame ? frame->Parent : nullptr; p; p = p->Parent) {
    auto* border = dynamic_cast<TBorderFrame*>(p);
    if (border && border->ScrollGroup >= 0) return border;
  }
  return nullptr;
}

int32_t FieldGroupOf(const TBasicFrame* frame) {
  const auto* field = dynamic_cast<const TBasicFieldFrame*>(frame);
  return field ? field->FieldRef.Form : -1;
}
