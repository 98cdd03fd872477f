// The listing layout: line codes and their page groups, copies, blanks in
// texts and the header lines.
#include <gtest/gtest.h>

#include "app/print/schedule/qt/rsilisting.h"
#include "app/print/schedule/qt/testing/rsitesting.h"

namespace {

class RSIListing : public RSIRenderTest {
 protected:
  // Leaves out the page headers, so tests can index the remaining elements by their order in the
  // list whatever the number of pages.
  std::vector<const TRSIPrintElement*> Lines() const {
    std::vector<const TRSIPrintElement*> lines;
    const TRSIPrintList& list = render.PrintList();
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (list[i].Kind != kRSIKindListHeader) lines.push_back(&list[i]);
    return lines;
  }
};

TEST_F(RSIListing, ALineInAnotherMillionStartsANewPageEvenOnTheFirst) {
  client.Group(1).Numbers[0] = kAmountScale;
  const TQReference ref = MakeQReference(1, 0, 0, 0, kQRefNumber);
  // A printed code is the element's code times 1000 plus a counter from 1. Codes 1000 and 1001
  // become 1000001 and 1001001, both in the first million, while 2000 becomes 2000001 and needs
  // another page.
  Build(Page(kRSILayoutListing, {FieldLine(1000, ref), FieldLine(1001, ref), FieldLine(2000, ref)}));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->LineCode, 1000001);
  // Page 1 belongs to the codes below one million, so the first line already moves on to page 2.
  EXPECT_EQ(PageOf(*lines[0]), 2) << "page 1 keeps only its header";
  EXPECT_EQ(PageOf(*lines[1]), 2);
  EXPECT_EQ(PageOf(*lines[2]), 3);
  EXPECT_EQ(render.PageCount(), 3);
  // The first line of a page starts 290 units below its top, here that of the second page at 2700.
  EXPECT_EQ(lines[0]->Rect.Top, 2700 + 290);
}

TEST_F(RSIListing, FieldLinesRepeatPerCopyAndDropEmptyValuesUnlessExtraIsZero) {
  formSet.AddGroups(3, /*multiCopyGroup=*/2);
  client.CopyCounts[2] = 3;
  client.Group(2).Numbers[0] = 7 * kAmountScale;  // the test client keeps one group for every copy
  client.RowCounts[1] = 2;
  client.Group(1, 1).Numbers[0] = 4 * kAmountScale;
  Build(Page(kRSILayoutListing, {FieldLine(5, MakeQReference(2, 0, 0, 0, kQRefNumber)),
                                 FieldLine(6, MakeQReference(1, 0, 0, 0, kQRefNumber), kRSIRepeatRows, 1),
                                 FieldLine(7, MakeQReference(0, 0, 0, 0, kQRefNumber), 0, 1)}));
  std::vector<std::int32_t> codes;
  for (const TRSIPrintElement* line : Lines()) codes.push_back(line->LineCode);
  // Row 0 of group 1 is 0 with Extra 1: dropped; so is line 7.
  EXPECT_EQ(codes, (std::vector<std::int32_t>{5001, 5002, 5003, 6002}));
}

TEST_F(RSIListing, TextsCollapseBlankRunsAndTakeTheirPrefix) {
  client.Group(1).Texts[0] = "Maple   Leaf  Holdings";
  const TQReference text = MakeQReference(1, 0, 0, 0, kQRefText);
  TRSIElement prefixed = FieldLine(3, text, kRSIHasText);
  prefixed.Text = "Name:";
  Build(Page(kRSILayoutListing, {FieldLine(2, text), prefixed, TextElement(kRSITextLine, "Heading", 9)}));
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // Three blanks shrink to two, and two stay two.
  EXPECT_EQ(lines[0]->Text, "Maple  Leaf  Holdings");
  EXPECT_EQ(lines[1]->Text, "Name:  Maple  Leaf  Holdings");
  EXPECT_EQ(lines[2]->LineCode, 9001);
  // The printed form is "##", the code padded to nine digits, five blanks and the text.
  EXPECT_EQ(ListingLineText(lines[1]->LineCode, lines[1]->Text), "##000003001     Name:  Maple  Leaf  Holdings");
  // Each run of blanks becomes exactly two, so single blanks grow as well, including those at the
  // start and the end.
  EXPECT_EQ(CollapseBlankRuns(" a b    c "), "  a  b  c  ");
}

TEST_F(RSIListing, HeaderHasItsFourLines) {
  client.PeriodEnd = 37986;
  client.Fields[u"AT1Can"] = "123456789";
  // Longer than the page line takes: 60 characters are given and 52 are expected back.
  client.Fields[u"AT1LegalName"] = std::string(60, 'N');
  // A page without elements still gets its header.
  Build(Page(kRSILayoutListing, {}));
  const auto headers = OfKind(kRSIKindListHeader);
  ASSERT_EQ(headers.size(), 1u);
  const auto lines = render.ListingHeaderLines(*headers[0]);
  EXPECT_EQ(lines[0], "##AT1  RETURN  AND  SCHEDULE  INFORMATION");
  EXPECT_EQ(lines[1], "##CAN     123456789");
  EXPECT_EQ(lines[2], "##TYE     20031231");
  EXPECT_EQ(lines[3], "##PAGE     1  of  1  " + std::string(52, 'N'));
  // No Build follows this change, so the header lines must read the period end when they are asked
  // for; 0 leaves the date empty.
  client.PeriodEnd = 0;
  EXPECT_EQ(render.ListingHeaderLines(*headers[0])[2], "##TYE     ");
}

}  // namespace

namespace {

TEST_F(RSIListing, DrawnLinesCarryTheirCodesAndValues) {
  // Stored as -12345000. The listing marks a negative amount with "**" and does not group its
  // digits, hence "**1234.50".
  client.Group(1).Numbers[0] = -1234 * kAmountScale - 5000;  // -1,234.50
  client.Group(1).Numbers[1] = 37986 * kAmountScale;
  client.Group(1).Texts[0] = "Maple Leaf";
  formSet.AddField(MakeQReference(1, 0, 0, 0, kQRefNumber))->Decimals = 2;
  // The date kind makes 37986 print as 20031231; without it the value would be formatted as an
  // amount.
  formSet.AddField(MakeQReference(1, 0, 0, 1, kQRefNumber))->ValueKind = kArgDate;
  const std::string text =
      PdfText(Page(kRSILayoutListing, {FieldLine(1, MakeQReference(1, 0, 0, 0, kQRefNumber)),
                                       FieldLine(2, MakeQReference(1, 0, 0, 1, kQRefNumber)),
                                       FieldLine(3, MakeQReference(1, 0, 0, 0, kQRefText)),
                                       FieldLine(4, MakeQReference(1, 0, 0, 2, kQRefNumber), kRSINotApplicable, 1)}));
  for (const char* expected : {"##AT1  RETURN  AND  SCHEDULE  INFORMATION", "##000001001     **1234.50",
                               "##000002001     20031231", "##000003001     Maple Leaf", "##PAGE     1  of  1"})
    EXPECT_NE(SingleBlanks(text).find(SingleBlanks(expected)), std::string::npos) << expected << "\n" << text;
  // Field 2 was never set and reads as 0. The line is dropped even though it carries
  // kRSINotApplicable.
  EXPECT_EQ(text.find("##000004001"), std::string::npos) << "a zero with Extra 1 is dropped";
}

}  // namespace
