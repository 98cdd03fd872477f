// The schedule layout: numbered lines with their values in up to three
// columns, page headers and footers, repeated groups over a table's rows,
// text lines, boxes and labels.
#include <algorithm>
#include <cmath>

#include "app/lib/entry/entrylayout.h"
#include "app/print/schedule/qt/rsirender.h"
#include "app/print/schedule/qt/rsivalues.h"
#include "framework/eval/mask.h"

namespace {

// Design units of the schedule layout.
constexpr std::int32_t kHeaderHeight = 325;
constexpr std::int32_t kFooterHeight = 70;
constexpr std::int32_t kRowHeight = 70;
constexpr std::int32_t kDoubleRowHeight = 140;
constexpr std::int32_t kRoomForRow = 140;  // a row needs this much above the page bottom
constexpr std::int32_t kTwoColumnWidth = 1000;
constexpr std::int32_t kThreeColumnWidth = 700;
constexpr std::int32_t kWrapLeft = 220;
constexpr std::int32_t kBoxContentOffset = 45;

// Flags a value element keeps of its schedule element; the first element of
// a field group also keeps its "@" mark and large line code.
constexpr std::uint16_t kValueFlagsKept = 0x1E94;
// One bit more than the value mask: text lines also keep 0x0008.
constexpr std::uint16_t kTextFlagsKept = 0x1E9C;
constexpr std::uint16_t kFirstElementFlags = kRSIAtMark | kRSILargeLineCode;

// The group number that stands for the copy number of the page.
constexpr std::int16_t kCopyNumberGroup = -2;
// Extra: show a zero only when the page's copy mode is single (3), or only
// once an earlier line since the last separator has a value (4).
constexpr std::uint8_t kExtraZeroUntilContent = 4;
constexpr char kPictureBlank = '_';
constexpr std::uint16_t kTextLineDigits = 3;

// Tests ranges of the numeric type codes, so renumbering the codes changes which elements a failed
// condition suppresses. Types outside both ranges are handled even while the condition is false.
bool ActsOnlyUnderCondition(std::uint8_t type) {
  return type <= kRSIExpressionLine || (type >= kRSIColumnCount && type <= kRSIPageBreak);
}

}  // namespace

// Walks the elements once, in order. A condition stays in force until the next condition element
// replaces it, and column, digit and break elements change the state that later lines are placed
// with.
void TRSIRender::LayoutSchedule(const TRSIValues& values) {
  // Not part of TScheduleState, so the reset in Build does not reach it.
  copyMode_ = 0;
  ScheduleNewPage();
  schedule_.ColumnCount = kMaxColumns;
  ScheduleSelectColumn(0);
  const std::vector<TRSIElement>& elements = formData_->Elements;
  std::size_t i = 0;
  while (i < elements.size()) {
    const TRSIElement& element = elements[i];
    if (element.ElementType == kRSICondition) {
      // A condition element without text ends the previous condition by setting it back to true.
      schedule_.Condition = element.Text.empty() || values.Condition(element.Text);
      ++i;
      continue;
    }
    if (ActsOnlyUnderCondition(element.ElementType) && !schedule_.Condition) {
      ++i;
      continue;
    }
    switch (element.ElementType) {
      case kRSIFieldLine:
      // The group takes in several elements and answers the next index itself; continue goes to
      // the while loop and so skips the increment below.
      case kRSITableLine: i = ScheduleFieldGroup(values, i); continue;
      case kRSITextLine:
      case kRSIExpressionLine: ScheduleTextLine(values, element); break;
      case kRSIColumnCount:
        // The state holds three columns: a count outside 1 to 3 is damage.
        schedule_.ColumnCount = std::clamp<int>(element.PN(1), 1, kMaxColumns);
        // Recomputes Left and Right for the new width. The column positions stay, so the layout
        // goes on at column 0's present height.
        ScheduleSelectColumn(0);
        break;
      case kRSILineDigits: schedule_.Digits = static_cast<std::uint16_t>(element.PN(1)); break;
      case kRSIBox: ScheduleBox(element); break;
      case kRSILabel: ScheduleLabel(element); break;
      case kRSIEmbeddedPage: ScheduleEmbeddedPage(values, element); break;
      case kRSIColumnBreak:
        if (schedule_.Column + 1 < schedule_.ColumnCount) {
          ScheduleSelectColumn(schedule_.Column + 1);
        } else {
          // total_ has to move first, because the new header, footer and column positions are all
          // placed from it.
          total_ += pageHeight_;
          ScheduleNewPage();
          ScheduleSelectColumn(0);
        }
        // Keeps the next marked or repeated group from adding its own blank row right after the
        // break.
        schedule_.AfterBreak = true;
        break;
      case kRSIPageBreak:
        total_ += pageHeight_;
        ScheduleNewPage();
        ScheduleSelectColumn(0);
        schedule_.AfterBreak = true;
        break;
      default: break;
    }
    ++i;
  }
}

// Places the header and footer of the page that starts at total_ and sets all the columns just
// below the header. At scale 1 with a page height of 2900, the first page's columns start at 325
// and its footer spans 2830 to 2900. The current column is left alone, so callers select column 0
// afterwards.
void TRSIRender::ScheduleNewPage() {
  TRSIPrintElement header;
  header.Kind = kRSIKindScheduleHeader;
  header.Rect = {0, total_, pageWidth_, total_ + ScaleY(kHeaderHeight)};
  printList_.Add(std::move(header));
  schedule_.Position.fill(total_ + ScaleY(kHeaderHeight));
  ++pageCount_;
  TRSIPrintElement footer;
  footer.Kind = kRSIKindScheduleFooter;
  footer.Rect = {0, PageBottom() - ScaleY(kFooterHeight), pageWidth_, PageBottom()};
  footer.Value = pageCount_;
  printList_.Add(std::move(footer));
}

// Sets the horizontal extent from the column count: at scale 1, column 1 of three spans 700 to
// 1400. Call it again after a change of ColumnCount, or lines keep the old width.
void TRSIRender::ScheduleSelectColumn(int column) {
  const std::int32_t width = schedule_.ColumnCount == 2   ? ScaleX(kTwoColumnWidth)
                             : schedule_.ColumnCount == 3 ? ScaleX(kThreeColumnWidth)
                                                          : pageWidth_;
  schedule_.Column = column;
  schedule_.Left = width * column;
  schedule_.Right = width * (column + 1);
}

// Takes device units, already scaled. Columns beyond the current count follow the current column,
// so that a later rise in the count starts them below what is already laid out: with one column
// moved to 395, columns 1 and 2 are at 395 too.
void TRSIRender::ScheduleMoveDown(std::int32_t units) {
  std::int32_t& position = schedule_.Position[static_cast<std::size_t>(schedule_.Column)];
  position += units;
  for (int c = schedule_.ColumnCount; c < kMaxColumns; ++c) schedule_.Position[static_cast<std::size_t>(c)] = position;
}

// The next column that still has room above the previous one's position;
// a new page past the last column.
void TRSIRender::ScheduleNextColumn() {
  // With column 0 full at 2800 and column 1 still at 325, column 1 is taken. A column at the same
  // height as the one before it is passed over.
  std::int32_t previous = schedule_.Position[static_cast<std::size_t>(schedule_.Column)];
  for (int c = schedule_.Column + 1; c < schedule_.ColumnCount; ++c) {
    const std::int32_t position = schedule_.Position[static_cast<std::size_t>(c)];
    if (position < previous) {
      ScheduleSelectColumn(c);
      return;
    }
    // The comparison moves along, so column 2 is judged against column 1, not against the column
    // being left.
    previous = position;
  }
  total_ += pageHeight_;
  ScheduleNewPage();
  ScheduleSelectColumn(0);
}

// The room is a row of 70 plus the footer's 70. With the page bottom at 2900, a position of 2760
// still fits, its row ending at 2830 where the footer begins; 2761 moves on. Callers must read the
// position after this call, since column and page may have changed.
void TRSIRender::ScheduleBreakIfFull() {
  if (schedule_.Position[static_cast<std::size_t>(schedule_.Column)] + ScaleY(kRoomForRow) > PageBottom())
    ScheduleNextColumn();
}

// Wraps over the page width less 220 units on the left and never answers less than one row. With a
// line height of 40 at scale 1, one line gives 65 and is raised to 70, while two lines give 130.
std::int32_t TRSIRender::ScheduleWrappedHeight(const std::string& text) {
  const TRSIFontMeasurer measurer(fonts_, kRSIFontValue);
  const auto lines = static_cast<std::int32_t>(WrapTextLines(measurer, text, pageWidth_ - ScaleX(kWrapLeft)).size());
  return std::max(lines * (ScaleY(kRSIWrapLineGap) + fonts_.LineHeight(kRSIFontValue)), ScaleY(kRowHeight));
}

// A field line and the field lines after it with the same line code (or a
// single table line), repeated over the rows of its table where asked.
// Answers the index of the first element after the group.
std::size_t TRSIRender::ScheduleFieldGroup(const TRSIValues& values, std::size_t first) {
  const std::vector<TRSIElement>& elements = formData_->Elements;
  const TRSIElement& lead = elements[first];
  const bool fieldLine = lead.ElementType == kRSIFieldLine;
  std::size_t end = first + 1;
  while (fieldLine && end < elements.size() && elements[end].ElementType == kRSIFieldLine &&
         elements[end].P() == lead.P())
    ++end;

  // Settled once per pass, by the first field line whose form is not negative; kCopyNumberGroup is
  // -2 and cannot settle it. This precedes the ScheduleValue calls below, which read the mode for
  // the copy number.
  if (fieldLine && copyMode_ == 0 && lead.FieldRef.Form >= 0)
    copyMode_ = values.GroupCopyCount(lead.FieldRef.Form) > 1 ? 2 : 1;

  const bool repeated = (lead.Flags & kRSIRepeatRows) != 0;
  std::int32_t repetitions = 1;
  // A table line without used rows prints nothing, whereas a repeated field group prints at least
  // once, as a blank form.
  if (!fieldLine) repetitions = values.UsedRows(lead.FieldRef.Form, slip_);
  else if (repeated) repetitions = std::max(1, values.UsedRows(lead.FieldRef.Form, slip_));

  const std::size_t groupSize = end - first;
  for (std::int32_t j = 0; j < repetitions; ++j) {
    const bool lastRepetition = j == repetitions - 1;
    for (std::size_t k = first; k < end; ++k) {
      const TRSIElement& element = elements[k];
      const bool leading = k == first;
      TQReference ref = element.FieldRef;
      ref.Copy = static_cast<std::uint8_t>(slip_);
      // Within a field group only the elements with their own repeat flag follow the row; the
      // others show the same reference in every repetition.
      if ((element.Flags & kRSIRepeatRows) != 0 || !fieldLine) ref.Row = static_cast<std::int16_t>(j);
      // One blank row before the whole group, not before each repetition, and none where a break
      // or blank row has just been made.
      if (leading && j == 0 && (element.Flags & (kRSIAtMark | kRSIRepeatRows)) != 0 && !schedule_.AfterBreak)
        ScheduleMoveDown(ScaleY(kRowHeight));
      // Checked for each element, so a long group can continue in the next column or on the next
      // page.
      ScheduleBreakIfFull();

      TRSIPrintElement value = ScheduleValue(values, element, ref);
      value.LineDigits = schedule_.Digits;
      // Assigns the flags afresh, so the marks of the leading line and the closing star have to be
      // added after it.
      value.Flags = element.Flags & kValueFlagsKept;
      value.Extra = element.Extra;
      if (fieldLine && leading) {
        if (j == 0) {
          value.Flags |= element.Flags & kFirstElementFlags;
          value.LineCode = element.P();
        }
        if (repeated) value.CopyNumber = static_cast<std::uint16_t>(j + 1);
      }
      if (!fieldLine) {
        // A table line takes its line code from another field of the same row. The kind is forced
        // to number because the value's own reference may be text.
        TQReference codeRef = ref;
        codeRef.Field = element.LineCodeField();
        codeRef.Kind = kQRefNumber;
        value.LineCode = static_cast<std::int32_t>(std::lround(values.Number(codeRef)));
      }
      if (value.Value != 0 || !value.Text.empty()) schedule_.HasContent = true;
      // Runs after this line's own value was counted, so a line with a value changes its own mark
      // too. Without content since the last separator the mark stays 4.
      if (schedule_.HasContent && value.Extra == kExtraZeroUntilContent) value.Extra = kRSIExtraAlwaysShow;

      const std::int32_t top = schedule_.Position[static_cast<std::size_t>(schedule_.Column)];
      // A wrapped value uses the full page width whatever the current column is, and its height
      // depends on its text.
      if ((element.Flags & kRSIWrapped) != 0)
        value.Rect = {0, top, pageWidth_, top + ScheduleWrappedHeight(value.Text)};
      else
        value.Rect = {schedule_.Left, top, schedule_.Right,
                      top + ScaleY((element.Flags & kRSIDoubleHeight) != 0 ? kDoubleRowHeight : kRowHeight)};
      // Taken now because the value is moved into the print list before the position advances.
      const std::int32_t height = value.Rect.Height();

      const bool lastOfGroup = k + 1 == end;
      // The closing flags count whether they stand on the first or the last element of the group.
      const std::uint16_t closing =
          static_cast<std::uint16_t>((lead.Flags | element.Flags) & (kRSIRepeatRows | kRSISeparator));
      if (lastOfGroup && lastRepetition && (closing & kRSIRepeatRows) != 0) value.Flags |= kRSIClosingStar;
      printList_.Add(std::move(value));
      schedule_.AfterBreak = false;
      ScheduleMoveDown(height);
      // Groups of several lines get a blank row after every repetition, single lines only after
      // the last: three repetitions of a two-line group make three blank rows, of one line just
      // one. The blank row is as high as the group's last line.
      if (lastOfGroup && closing != 0 && (groupSize > 1 || lastRepetition)) {
        ScheduleMoveDown(height);  // a blank row after the copy
        schedule_.AfterBreak = true;
      }
      if (lastOfGroup && lastRepetition && (closing & kRSISeparator) != 0) ScheduleSeparator();
    }
  }
  return end;
}

// Fills in only kind, value and formatting; the caller adds flags, line code and rectangle. The
// reference must already carry its row and copy.
TRSIPrintElement TRSIRender::ScheduleValue(const TRSIValues& values, const TRSIElement& element, TQReference ref) {
  TRSIPrintElement value;
  value.Kind = kRSIKindNumber;
  if (ref.Form == kCopyNumberGroup) {
    // Copies count from 1, so slip 0 shows 1; outside copy mode 2 the value stays 0.
    value.Value = copyMode_ == 2 ? slip_ + 1 : 0;
    return value;
  }
  switch (QRefValueKind(ref)) {
    case kQRefText: {
      value.Kind = kRSIKindText;
      if ((element.Flags & kRSIRawText) == 0) {
        value.Text = values.FormattedText(ref);
      } else if (element.Text2.empty()) {
        value.Text = values.FormattedText(ref);
      } else {
        const std::string raw = values.Text(ref);
        // Empty raw text skips the picture, so Text stays empty and the line does not count as
        // content.
        if (!raw.empty()) value.Text = ApplyPictureMask(raw, element.Text2, maskCharMap_, false, kPictureBlank);
      }
      break;
    }
    case kQRefChoice: {
      std::uint8_t choice = values.Choice(ref);
      // Done before the value is stored, so a choice of 2 also counts as zero for the content
      // test.
      if ((element.Flags & kRSIChoiceTwoAsZero) != 0 && choice == 2) choice = 0;
      value.Value = choice;
      if ((element.Flags & kRSITwoDigitChoice) != 0) value.ZeroPad = 2;
      break;
    }
    default: {
      const TFieldDictionaryItem* info = values.FieldInfo(ref);
      value.Value = values.Number(ref);
      // Dates are read as numbers like the rest; only the kind tells them apart.
      if (IsDateField(info)) value.Kind = kRSIKindDate;
      value.Decimals = DefinitionDecimals(info);
      break;
    }
  }
  return value;
}

// Takes a row of its own, possibly in the next column, and clears HasContent, so lines that show
// zero only after content start afresh below it.
void TRSIRender::ScheduleSeparator() {
  ScheduleBreakIfFull();
  TRSIPrintElement separator;
  separator.Kind = kRSIKindNumber;
  separator.Flags = kRSISeparator;
  const std::int32_t top = schedule_.Position[static_cast<std::size_t>(schedule_.Column)];
  separator.Rect = {schedule_.Left, top, schedule_.Right, top + ScaleY(kRowHeight)};
  printList_.Add(std::move(separator));
  ScheduleMoveDown(ScaleY(kRowHeight));
  schedule_.HasContent = false;
}

void TRSIRender::ScheduleTextLine(const TRSIValues& values, const TRSIElement& element) {
  ScheduleBreakIfFull();
  TRSIPrintElement line;
  line.Kind = kRSIKindText;
  line.Flags = element.Flags & kTextFlagsKept;
  line.LineCode = element.P();
  line.LineDigits = kTextLineDigits;
  line.Extra = element.Extra;
  line.Text = element.ElementType == kRSITextLine ? element.Text : values.EvaluateText(element.Text);
  // Fixed text counts as content just as an evaluated text does.
  if (!line.Text.empty()) schedule_.HasContent = true;
  const std::int32_t top = schedule_.Position[static_cast<std::size_t>(schedule_.Column)];
  line.Rect = {schedule_.Left, top, schedule_.Right, top + ScaleY(kRowHeight)};
  printList_.Add(std::move(line));
  schedule_.AfterBreak = false;
  ScheduleMoveDown(ScaleY(kRowHeight));
  if ((element.Flags & kRSISeparator) != 0) {
    ScheduleSeparator();
    // Adds a blank row below the separator; AfterBreak then stops the next group from adding a
    // second one.
    ScheduleMoveDown(ScaleY(kRowHeight));
    schedule_.AfterBreak = true;
  }
}

// Coordinates count from the page top, not from the current position. The lines that follow go
// inside the box, starting 45 units below its top edge (a top of 1000 gives 1045), and keep its
// left and right edges until a column is selected again.
void TRSIRender::ScheduleBox(const TRSIElement& element) {
  TRSIPrintElement box;
  box.Kind = kRSIKindBox;
  box.Text = element.Text;
  box.Rect = {ScaleX(element.PN(1)), total_ + ScaleY(element.PN(2)), std::min(ScaleX(element.PN(3)), pageWidth_),
              total_ + ScaleY(element.PN(4))};
  printList_.Add(std::move(box));
  schedule_.Left = box.Rect.Left;
  schedule_.Right = ScaleX(element.PN(3));
  schedule_.Position[static_cast<std::size_t>(schedule_.Column)] = total_ + ScaleY(element.PN(2) + kBoxContentOffset);
}

// Placed freely from the page top and sized to its text. Neither the position nor HasContent
// changes, so the lines around it flow as if it were not there.
void TRSIRender::ScheduleLabel(const TRSIElement& element) {
  TRSIPrintElement label;
  label.Kind = kRSIKindLabel;
  label.Text = element.Text;
  const std::int32_t left = ScaleX(element.PN(1));
  const std::int32_t top = total_ + ScaleY(element.PN(2));
  label.Rect = {left, top, left + fonts_.TextWidth(kRSIFontValue, label.Text), top + fonts_.LineHeight(kRSIFontValue)};
  printList_.Add(std::move(label));
}
