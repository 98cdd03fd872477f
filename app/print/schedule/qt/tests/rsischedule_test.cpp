// The schedule layout: repeated groups, table lines, zero handling and
// separator rows, checked through the print list.
#include <gtest/gtest.h>

#include "app/print/schedule/qt/testing/rsitesting.h"

namespace {

// The group whose rows the repeated and table lines run over; tests with plain field lines read
// group 1 instead.
constexpr int16_t kTable = 3;
// Height of one schedule row in layout units. Expected positions are built from it, mostly as
// offsets from the 325 units where a column's rows start.
constexpr int32_t kRow = 70;

// Each test fills the fake client, builds a page of elements and reads the resulting print list
// back through Values() or OfKind().
class RSISchedule : public RSIRenderTest {
 protected:
  // Gathers numbers, dates and texts kind by kind, then orders them down the page, so an index
  // follows the order of the lines. The sort is not stable: values at the same Top, as in
  // neighbouring columns, come in no fixed order, and a test with several columns must sort again
  // by another key.
  std::vector<const TRSIPrintElement*> Values() const {
    std::vector<const TRSIPrintElement*> values;
    for (std::uint8_t kind : {kRSIKindNumber, kRSIKindDate, kRSIKindText})
      for (const TRSIPrintElement* e : OfKind(kind)) values.push_back(e);
    std::sort(values.begin(), values.end(), [](auto* a, auto* b) { return a->Rect.Top < b->Rect.Top; });
    return values;
  }
};

// Two repeated lines over three rows give six values: the number of copy j lies at index 2j and
// its text at 2j + 1.
TEST_F(RSISchedule, RepeatedGroupNumbersEachRowAndClosesWithAStar) {
  client.RowCounts[kTable] = 3;
  for (int16_t row = 0; row < 3; ++row) {
    // Amounts are stored multiplied by kAmountScale, so row 0 reads back as 1 and row 2 as 3.
    client.Group(kTable, row).Numbers[0] = (row + 1) * kAmountScale;
    client.Group(kTable, row).Texts[1] = "Asset " + std::to_string(row + 1);
  }
  const std::string text =
      PdfText(Page(kRSILayoutSchedule, {FieldLine(200, MakeQReference(kTable, 0, 0, 0, kQRefNumber), kRSIRepeatRows),
                                        FieldLine(200, MakeQReference(kTable, 0, 0, 1, kQRefText), kRSIRepeatRows)}));
  // In "2. 2" the first figure is the copy number and the second the row's value. The star follows
  // the last text of the last copy.
  for (const char* drawn : {"[ 200 ] 1. 1", "2. 2", "3. 3", "Asset 3 *"})
    EXPECT_NE(SingleBlanks(text).find(drawn), std::string::npos) << drawn << "\n" << text;
  const auto values = Values();
  ASSERT_EQ(values.size(), 6u);
  for (int j = 0; j < 3; ++j) {
    const TRSIPrintElement& lead = *values[2 * j];
    const TRSIPrintElement& second = *values[2 * j + 1];
    EXPECT_EQ(lead.CopyNumber, j + 1);
    EXPECT_EQ(lead.Value, j + 1);
    EXPECT_EQ(second.Text, "Asset " + std::to_string(j + 1));
    EXPECT_EQ(lead.LineCode, j == 0 ? 200 : 0);  // the line code only on the first copy
    EXPECT_EQ(second.Rect.Top, lead.Rect.Top + kRow);
    // With the group starting at 395, copy 1 has its lines at 395 and 465. One blank row is left
    // at 535, so copy 2 starts at 605, which is 465 + 2 * 70.
    if (j > 0) {
      EXPECT_EQ(lead.Rect.Top, values[2 * j - 1]->Rect.Top + 2 * kRow) << "a blank row after each copy";
    }
    // Only the last line of the last copy carries the star; no leading line does, not even in that
    // copy.
    EXPECT_EQ((second.Flags & kRSIClosingStar) != 0, j == 2);
    EXPECT_EQ(lead.Flags & kRSIClosingStar, 0);
  }
  // The group starts one row down from the header (it is not after a break).
  EXPECT_EQ(values[0]->Rect.Top, 325 + kRow);
}

// The same element is built twice, first while the client reports no rows and then with two, so
// the difference comes from the row count alone.
TEST_F(RSISchedule, TableLineRepeatsOverUsedRowsOnlyAndTakesItsLineCodeFromAField) {
  TRSIElement line = FieldLine(0, MakeQReference(kTable, 0, 0, 1, kQRefNumber));
  line.ElementType = kRSITableLine;
  // The fixed line code given above is 0; the printed one is read from field 4 of each row, while
  // the line's value comes from field 1.
  line.SetLineCodeField(4);
  Build(Page(kRSILayoutSchedule, {line}));
  EXPECT_TRUE(Values().empty()) << "a table without rows prints nothing";

  client.RowCounts[kTable] = 2;
  // The extra 6000 stands for six tenths of a unit. The code must be rounded and not cut off,
  // which would give 1234.
  client.Group(kTable, 0).Numbers[4] = 1234 * kAmountScale + 6000;  // 1234.6 rounds to 1235
  client.Group(kTable, 1).Numbers[4] = 99 * kAmountScale;
  Build(Page(kRSILayoutSchedule, {line}));
  const auto values = Values();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0]->LineCode, 1235);
  EXPECT_EQ(values[1]->LineCode, 99);
}

// Traced through the lines: 1 is zero with nothing before it and stays blank, 2 shows 5, 3 and 4
// are zeros after content and show "0", the separator row follows, and 5 is blank again.
TEST_F(RSISchedule, ExtraFourShowsTheUnderlineUntilALineSinceTheSeparatorHasAValue) {
  client.Group(1).Numbers[1] = 5 * kAmountScale;
  const TQReference zero = MakeQReference(1, 0, 0, 0, kQRefNumber);
  const TQReference five = MakeQReference(1, 0, 0, 1, kQRefNumber);
  Build(Page(kRSILayoutSchedule, {FieldLine(1, zero, 0, 4), FieldLine(2, five, 0, 4), FieldLine(3, zero, 0, 4),
                                  FieldLine(4, zero, kRSISeparator, 4), FieldLine(5, zero, 0, 4)}));
  std::vector<std::string> shown;
  for (const TRSIPrintElement* value : Values())
    shown.push_back((value->Flags & kRSISeparator) != 0 ? "X" : render.ScheduleValueText(*value));
  // Line 4 has its own value shown (content before it), then the separator
  // row clears the page's content mark.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "5", "0", "0", "X", ""}));
}

TEST_F(RSISchedule, SeparatorFlagAddsTheRowOfXs) {
  Build(Page(kRSILayoutSchedule, {FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefNumber), kRSISeparator),
                                  FieldLine(2, MakeQReference(1, 0, 0, 1, kQRefNumber))}));
  const auto values = Values();
  ASSERT_EQ(values.size(), 3u);
  // Compared as a whole and not by bit: the separator row has no other flag, and it does not
  // inherit the line code of the line that asked for it.
  EXPECT_EQ(values[1]->Flags, kRSISeparator);
  EXPECT_EQ(values[1]->LineCode, 0);
  // The line, its blank row, the separator row, then the next line.
  EXPECT_EQ(values[1]->Rect.Top, values[0]->Rect.Top + 2 * kRow);
  EXPECT_EQ(values[2]->Rect.Top, values[1]->Rect.Top + kRow);
}

// The digits of the text fill the 9s of the picture in turn and its blanks are kept, so
// "123456789" becomes "123 456 789". An empty text must not leave the picture's blanks behind.
TEST_F(RSISchedule, RawTextsLieOnTheirPictureAndTheCopyReferenceNumbersTheSlip) {
  client.Group(1).Texts[0] = "123456789";
  client.CopyCounts[1] = 3;
  render.SetSlip(1);
  TRSIElement picture = FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefText), kRSIRawText);
  picture.Text2 = "999 999 999";
  TRSIElement emptyPicture = FieldLine(2, MakeQReference(1, 0, 0, 1, kQRefText), kRSIRawText);
  emptyPicture.Text2 = "999 999 999";
  Build(Page(kRSILayoutSchedule, {picture, emptyPicture, FieldLine(3, MakeQReference(-2, 0, 0, 0, kQRefNumber))}));
  const auto values = Values();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0]->Text, "123 456 789");
  EXPECT_EQ(values[1]->Text, "") << "an empty text stays empty";
  EXPECT_EQ(values[2]->Value, 2) << "slip 1 of a page with copies";
}

// Only a page and some text are asked for. The test fixes that none of the three layouts needs a
// client, not what they draw without one.
TEST_F(RSISchedule, WithoutAClientEveryLayoutBuildsAndDrawsEmptyValues) {
  render.SetClient(nullptr);
  const TQReference ref = MakeQReference(1, 0, 0, 0, kQRefNumber);
  TRSIElement block = TextElement(kRSITableBlock, "Assets");
  block.SetPN(1, -1);  // one row without a group
  TRSIElement row;
  row.ElementType = kRSITableRow;
  // One page for each layout, each with an element that would normally ask the client for a value,
  // a row count or an expression.
  const std::pair<std::uint8_t, std::vector<TRSIElement>> pages[] = {
      {kRSILayoutSchedule, {FieldLine(1, ref, kRSIRepeatRows), TextElement(kRSIExpressionLine, "1", 2)}},
      {kRSILayoutListing, {FieldLine(1, ref), TextElement(kRSIExpressionLine, "1", 2)}},
      {kRSILayoutTable, {block, row}}};
  for (const auto& [layout, elements] : pages) {
    const std::string text = PdfText(Page(layout, elements));
    EXPECT_GE(render.PageCount(), 1) << int(layout);
    EXPECT_FALSE(text.empty()) << int(layout);
  }
}

// A box's PN values 1 to 4 are its left, top, right and bottom; a label uses just the first two,
// as its position.
TEST_F(RSISchedule, BoxesSetTheColumnAndLabelsTakeTheirTextsSize) {
  TRSIElement box = TextElement(kRSIBox, "Part 1");
  box.SetPN(1, 100), box.SetPN(2, 600), box.SetPN(3, 2400), box.SetPN(4, 900);
  TRSIElement label = TextElement(kRSILabel, "Notes");
  label.SetPN(1, 50), label.SetPN(2, 1000);
  Build(Page(kRSILayoutSchedule, {box, TextElement(kRSITextLine, "inside", 1), label}));
  // The box's right edge of 2400 is cut to 2000, but the line inside keeps 2400. That line takes
  // the box's left edge and starts 45 units below its top, at 645.
  const TRSIPrintElement& drawn = *OfKind(kRSIKindBox).at(0);
  EXPECT_EQ(drawn.Rect, (TRect{100, 600, 2000, 900})) << "the right edge stops at the page width";
  const TRSIPrintElement& line = *Values().at(0);
  EXPECT_EQ(line.Rect, (TRect{100, 645, 2400, 645 + kRow}));
  const TRSIPrintElement& notes = *OfKind(kRSIKindLabel).at(0);
  EXPECT_EQ(notes.Rect.Left, 50);
  EXPECT_EQ(notes.Rect.Top, 1000);
  // The label has no width of its own; its rectangle is as wide as its text in the value font.
  EXPECT_EQ(notes.Rect.Width(), render.Fonts().TextWidth(kRSIFontValue, "Notes"));
}

// Forty times thirteen characters make a text of 520, long enough to need more than two lines even
// over the full page width.
TEST_F(RSISchedule, WrappedTextsSpanThePageAndGrowByTheirLines) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "depreciation ";
  client.Group(1).Texts[0] = longText;
  client.Group(1).Texts[1] = "short";
  Build(Page(kRSILayoutSchedule, {FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefText), kRSIWrapped),
                                  FieldLine(2, MakeQReference(1, 0, 0, 1, kQRefText), kRSIWrapped),
                                  FieldLine(3, MakeQReference(1, 0, 0, 1, kQRefText), kRSIDoubleHeight)}));
  const auto values = Values();
  ASSERT_EQ(values.size(), 3u);
  // Each wrapped line takes the font's line height and 25 units more, so a tall text's height must
  // divide evenly by this sum.
  const std::int32_t line = 25 + render.Fonts().LineHeight(kRSIFontValue);
  EXPECT_EQ(values[0]->Rect.Left, 0);
  EXPECT_EQ(values[0]->Rect.Right, 2000);
  EXPECT_GT(values[0]->Rect.Height(), 2 * line);
  EXPECT_EQ(values[0]->Rect.Height() % line, 0);
  // One line of text may be lower than a row. The height never falls below kRow, which keeps the
  // following line clear of it.
  EXPECT_EQ(values[1]->Rect.Height(), std::max(line, kRow)) << "at least one row";
  EXPECT_EQ(values[2]->Rect.Height(), 2 * kRow);
  EXPECT_EQ(values[2]->Rect.Right, 700) << "double height stays in its column";
}

// A condition governs the lines after it up to the next condition. ZERO evaluates to 0 and hides
// the first text; the empty condition lets lines print again.
TEST_F(RSISchedule, ConditionsSkipLinesAndAFailingExpressionRaises) {
  client.Evaluator.AddNumberVariable("ZERO", "", 0);
  Build(Page(kRSILayoutSchedule, {TextElement(kRSICondition, "ZERO"), TextElement(kRSITextLine, "hidden", 1),
                                  TextElement(kRSICondition, ""), TextElement(kRSITextLine, "shown", 2)}));
  const auto values = Values();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0]->Text, "shown");

  // The page is handed over outside EXPECT_THROW, so the test passes only if the unfinished
  // expression fails during Build and not while the page is being set.
  render.SetFormData(Page(kRSILayoutSchedule, {TextElement(kRSICondition, "1 +")}));
  EXPECT_THROW(render.Build(&device_), Exception);
}

// The page height is 325 + 350 + 139 = 814. The fifth row starts at 605 and needs 745, which fits;
// a sixth would start at 675 and need 815, one unit too many.
TEST_F(RSISchedule, RowsPastThePageBottomGoToTheNextColumnThenTheNextPage) {
  // A row needs 140 units above the page bottom: five rows fit in each column.
  render.SetPageHeight(325 + 5 * kRow + 139);
  std::vector<TRSIElement> lines;
  // Sixteen lines are three columns of five and one over, so just the last line reaches page 2.
  // The line codes 1 to 16 record the original order.
  for (int i = 1; i <= 16; ++i) lines.push_back(TextElement(kRSITextLine, "line", i));
  Build(Page(kRSILayoutSchedule, std::move(lines)));
  auto values = Values();
  ASSERT_EQ(values.size(), 16u);
  // Rows of different columns share the same Top, so the order from Values() is no use here. By
  // line code, values[i] is line i + 1.
  std::sort(values.begin(), values.end(), [](auto* a, auto* b) { return a->LineCode < b->LineCode; });
  EXPECT_EQ(render.PageCount(), 2);
  EXPECT_EQ(values[0]->Rect.Left, 0);
  EXPECT_EQ(values[5]->Rect.Left, 700);  // the second of three columns
  EXPECT_EQ(values[5]->Rect.Top, 325);
  EXPECT_EQ(values[10]->Rect.Left, 1400);
  EXPECT_EQ(PageOf(*values[14]), 1);
  EXPECT_EQ(PageOf(*values[15]), 2);
  EXPECT_EQ(values[15]->Rect.Left, 0);
  // Each page has its own footer, including the second with its single line.
  EXPECT_EQ(OfKind(kRSIKindScheduleFooter).size(), 2u);
}

}  // namespace
