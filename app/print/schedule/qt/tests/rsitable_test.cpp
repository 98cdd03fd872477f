// The table layout: slices of six columns with a total, lines left out at
// their defaults, cells by field type and slices moved whole to the next
// page.
#include <gtest/gtest.h>

#include <cstring>

#include "app/print/schedule/qt/rsitablecells.h"
#include "app/print/schedule/qt/testing/rsitesting.h"

namespace rsitable_test {

// The rows of this group become the table's columns.
constexpr int16_t kTable = 4;
// The total column reads this group. The layout does not add up the cells, so a test that wants a
// total must set it here.
constexpr int16_t kTotals = 5;

// PN 1 of a block names the group whose row count decides how many value columns, and so how many
// slices, the table gets.
TRSIElement Block(int16_t group, std::string title) {
  TRSIElement block = TextElement(kRSITableBlock, std::move(title));
  block.SetPN(1, group);
  return block;
}

// A line over the table's field Field, whose total is field Field of the
// totals group.
TRSIElement Line(int16_t field, std::uint8_t kind = kQRefNumber, std::uint16_t heightInLines = 1) {
  TRSIElement line;
  line.ElementType = kRSITableRow;
  // The parameter reference gives the cells, one for each row of the table group, and FieldRef
  // gives the total. Both use the same field index, so a test's field n and its total stay paired.
  line.SetParamsRef(MakeQReference(kTable, 0, 0, field, kind));
  line.FieldRef = MakeQReference(kTotals, 0, 0, field, kind);
  // For a table row this member holds a height in text lines and not a set of flag bits.
  line.Flags = heightInLines;
  return line;
}

// Shares the client and form set of the render fixture; a test defines fields in the form set,
// values in the client, and then compares whole lists of texts.
class RSITable : public RSIRenderTest {
 protected:
  // The texts keep the order in which OfKind gives them and are not sorted, so comparing with a
  // list also checks the order of slices and cells.
  std::vector<std::string> Texts(std::uint8_t kind) const {
    std::vector<std::string> texts;
    for (const TRSIPrintElement* e : OfKind(kind)) texts.push_back(e->Text);
    return texts;
  }
};

// Eight rows and the total make nine columns: rows 1 to 6 in the first slice, then 7, 8 and Total
// in the second. The title and the line's caption are repeated in each slice.
TEST_F(RSITable, EightRowsShowSixColumnsThenTheLastTwoAndTotal) {
  client.RowCounts[kTable] = 8;
  for (int16_t row = 0; row < 8; ++row) client.Group(kTable, row).Numbers[0] = (row + 1) * kAmountScale;
  client.Group(kTotals).Numbers[0] = 36 * kAmountScale;
  TFieldDictionaryItem* balance = formSet.AddField(MakeQReference(kTable, 0, 0, 0, kQRefNumber));
  balance->Description = "Opening balance";
  // Two decimals turn 1 into "1.00"; a field that sets none prints whole numbers, such as the "30"
  // in the next test.
  balance->Decimals = 2;
  Build(Page(kRSILayoutTable, {Block(kTable, "Class 8"), Line(0)}));
  EXPECT_EQ(Texts(kRSIKindColumnHeading), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "Total"}));
  EXPECT_EQ(Texts(kRSIKindBlockTitle), (std::vector<std::string>{"Class 8", "Class 8"}));
  EXPECT_EQ(Texts(kRSIKindCellText), (std::vector<std::string>{"Opening balance", "Opening balance"}));
  EXPECT_EQ(Texts(kRSIKindCellNumber),
            (std::vector<std::string>{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "36.00"}));
  // Index 6 is row 7, the first column of the second slice, and index 8 is Total. Two columns lie
  // between 675 and 1125, so a column is 225 wide.
  const auto headings = OfKind(kRSIKindColumnHeading);
  EXPECT_EQ(headings[6]->Rect.Left, 675);  // the second slice starts again in the first value column
  EXPECT_EQ(headings[8]->Rect.Left, 1125);
  EXPECT_GT(headings[6]->Rect.Top, headings[0]->Rect.Top);
}

// A line is dropped only if all its cells and its total are at their defaults. Rate has 30 in both
// rows with a default of 30, and Unused is zero throughout, so both go; Kind stays because of
// "Car".
TEST_F(RSITable, LinesAtTheirDefaultsInEveryCellAreLeftOut) {
  client.RowCounts[kTable] = 2;
  TFieldDefault* rate = NewRecord<TFieldDefault>();
  rate->Field = MakeQReference(kTable, 0, 0, 1, kQRefNumber);
  rate->Amount = 30 * kAmountScale;
  formSet.FieldDefaults.Insert(rate);
  for (int16_t row = 0; row < 2; ++row) client.Group(kTable, row).Numbers[1] = 30 * kAmountScale;
  client.Group(kTable, 1).Texts[2] = "Car";
  formSet.AddField(MakeQReference(kTable, 0, 0, 1, kQRefNumber))->Description = "Rate";
  formSet.AddField(MakeQReference(kTable, 0, 0, 2, kQRefText))->Description = "Kind";
  formSet.AddField(MakeQReference(kTable, 0, 0, 3, kQRefNumber))->Description = "Unused";
  Build(Page(kRSILayoutTable, {Block(kTable, "Assets"), Line(1), Line(2, kQRefText), Line(3)}));
  // The caption comes first, then the cells of rows 1 and 2 and the total. Empty cells of a kept
  // line still appear in the list.
  EXPECT_EQ(Texts(kRSIKindCellText), (std::vector<std::string>{"Kind", "", "Car", ""}));

  // One cell off its default keeps the line; the total is compared with 0.
  client.Group(kTotals).Numbers[1] = 60 * kAmountScale;
  Build(Page(kRSILayoutTable, {Block(kTable, "Assets"), Line(1)}));
  EXPECT_EQ(Texts(kRSIKindCellText), (std::vector<std::string>{"Rate"}));
  EXPECT_EQ(Texts(kRSIKindCellNumber), (std::vector<std::string>{"30", "30", "60"}));
}

// One line for each way of showing a value: a choice list, a date, an amount with thousands, and a
// yes/no choice without a definition.
TEST_F(RSITable, CellsShowByTheFieldsType) {
  formSet.AddGroups(kTotals + 1);
  client.RowCounts[kTable] = 1;
  TFieldDictionaryItem* code = formSet.AddField(MakeQReference(kTable, 0, 0, 0, kQRefNumber));
  code->ValueKind = kArgChoice;
  // Each entry is a number byte, its caption and a zero byte, so value 2 finds "Declining". The
  // length must be given because the text contains zero bytes, and the literal is split because
  // the D after \x02 would otherwise be read as another hex digit.
  code->FormatText = std::string(
      "\x01"
      "Straight line\0\x02"
      "Declining\0\0",
      27);
  // The key is copied as six characters without a terminator. Leading zeros are dropped in print,
  // so "0001.3" shows as "1.3".
  std::memcpy(code->LineKey.Code, "0001.3", 6);
  formSet.AddField(MakeQReference(kTable, 0, 0, 1, kQRefNumber))->ValueKind = kArgDate;
  TFieldDictionaryItem* amount = formSet.AddField(MakeQReference(kTable, 0, 0, 2, kQRefNumber));
  amount->DisplayFlags = kArgThousands;
  client.Group(kTable, 0).Numbers[0] = 2 * kAmountScale;
  // Dates are day numbers held as amounts; with day 0 at December 30, 1899, day 37986 is December
  // 31, 2003.
  client.Group(kTable, 0).Numbers[1] = 37986 * kAmountScale;
  client.Group(kTable, 0).Numbers[2] = -1234567 * kAmountScale;
  client.Group(kTable, 0).Choices[3] = 1;
  Build(Page(kRSILayoutTable, {Block(kTable, "Assets"), Line(0), Line(1), Line(2), Line(3, kQRefChoice)}));
  EXPECT_EQ(Texts(kRSIKindLineCode), (std::vector<std::string>{"1.3"}));
  // Captions and all cells not shown as numbers share this kind, so the test looks for single
  // texts and does not compare the whole list.
  const auto cells = Texts(kRSIKindCellText);
  EXPECT_NE(std::find(cells.begin(), cells.end(), "Declining"), cells.end());
  EXPECT_NE(std::find(cells.begin(), cells.end(), "December 31, 2003"), cells.end());
  EXPECT_NE(std::find(cells.begin(), cells.end(), "Yes"), cells.end());
  // A line without a definition is captioned by its reference.
  EXPECT_NE(std::find(cells.begin(), cells.end(), "G4.B[0,3]"), cells.end());
  // The row's cell, then the total column's (0 shows as an empty cell).
  EXPECT_EQ(Texts(kRSIKindCellNumber), (std::vector<std::string>{"(1,234,567)", ""}));
}

// The first build, at the default page height, only measures a slice. The second uses a height
// that cuts the second slice in half, which must move it as a whole.
TEST_F(RSITable, SliceRunningPastThePageMovesWholeBelowTheNextHeader) {
  client.RowCounts[kTable] = 7;  // two slices
  // Every cell gets a value other than zero; otherwise the lines would be left out as being at
  // their defaults and the slices would have no height to speak of.
  for (int16_t field = 0; field < 8; ++field)
    for (int16_t row = 0; row < 7; ++row) client.Group(kTable, row).Numbers[field] = kAmountScale;
  std::vector<TRSIElement> elements = {Block(kTable, "Assets")};
  for (int16_t field = 0; field < 8; ++field) elements.push_back(Line(field));
  Build(Page(kRSILayoutTable, std::move(elements)));
  // The distance from one title to the next is the full height of a slice, including any gap after
  // it.
  const std::int32_t sliceHeight =
      OfKind(kRSIKindBlockTitle).at(1)->Rect.Top - OfKind(kRSIKindBlockTitle).at(0)->Rect.Top;
  // A page that holds the first slice and only part of the second.
  render.SetPageHeight(170 + sliceHeight + sliceHeight / 2);
  // The form data stays in the renderer, so building again after the new page height lays out the
  // same elements.
  render.Build(&device_);
  ASSERT_EQ(render.PageCount(), 2);
  const auto titles = OfKind(kRSIKindBlockTitle);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(PageOf(*titles[0]), 1);
  // Pages lie below one another in one coordinate system, so page 2 starts at one page height. The
  // title comes after the 170 units of the header and one title line.
  const std::int32_t pageTop = render.PageHeight();
  const std::int32_t titleLine = render.Fonts().LineHeight(kRSIFontTableTitle);
  EXPECT_EQ(titles[1]->Rect.Top, pageTop + 170 + titleLine);
  int onSecondPage = 0;
  // Six of the seven rows are in the first slice. The second has row 7 and Total, two cells for
  // each of eight lines, so 16 cells must lie on page 2.
  for (const TRSIPrintElement* cell : OfKind(kRSIKindCellNumber)) {
    if (cell->Rect.Top > titles[1]->Rect.Top) {
      EXPECT_EQ(PageOf(*cell), 2);
      ++onSecondPage;
    }
  }
  EXPECT_EQ(onSecondPage, 8 * 2) << "the second slice's rows 7 and Total of eight lines";
  EXPECT_EQ(OfKind(kRSIKindTableHeader).size(), 2u);
}

}  // namespace rsitable_test

namespace rsitable_test {

// Checks the drawn text and not the print list, so it covers the path through painting as well.
TEST_F(RSITable, DrawnTableCarriesHeaderTitlesHeadingsAndCells) {
  // Day 37986 is December 31, 2003; the header's year 2003 is taken from this period end.
  client.PeriodEnd = 37986;
  client.RowCounts[kTable] = 2;
  client.Group(kTable, 0).Numbers[0] = 1500 * kAmountScale;
  client.Group(kTable, 1).Numbers[0] = 250 * kAmountScale;
  client.Group(kTotals).Numbers[0] = 1750 * kAmountScale;
  TFieldDictionaryItem* item = formSet.AddField(MakeQReference(kTable, 0, 0, 0, kQRefNumber));
  // Too long for one line of a caption cell, so the test looks just for its first word.
  item->Description = "Undepreciated capital cost at the start of the year";
  item->DisplayFlags = kArgThousands;
  std::memcpy(item->LineKey.Code, "000201", 6);
  const std::string text = PdfText(Page(kRSILayoutTable, {Block(kTable, "Class 10 vehicles"), Line(0)}));
  for (const char* expected : {"2003 Capital cost allowance", "NAME:", "Maple Leaf Holdings Ltd", "SIN:", "123 456 789",
                               "Class 10 vehicles", "Total", "201", "1,500", "1,750", "Undepreciated"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

}  // namespace rsitable_test
