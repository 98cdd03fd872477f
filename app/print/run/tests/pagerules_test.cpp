// The print run's page decisions: ranges, groups, merging, odd and even
// pages, four per page, booklets and blank pages.
#include "app/print/run/pagerules.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/lib/printer/devicemode.h"
#include "app/lib/printer/kbprinter.h"
#include "framework/object.h"

namespace {

// Records the page calls as text: "N" new page, "E" end page, "p<page>@<pos>"
// and "W" after a page that carries the watermark.
class RecordingSink : public TPageSink {
 public:
  void NewPage() override { calls += "N "; }
  void PrintPage(std::int32_t page, int position, const std::string& watermark) override {
    calls += "p" + std::to_string(page + 1) + "@" + std::to_string(position) + (watermark.empty() ? " " : "W ");
  }
  void EndPage() override { calls += "E "; }
  bool Aborted() override { return false; }
  std::string calls;
};

TEST(PageRangeMask, BitsFromToInclusiveAndEmptyWhenReversed) {
  struct Case {
    std::int16_t from, to;
    std::optional<std::int32_t> mask;
  };
  // From 1 to 2 sets bits 1 and 2, which is 2 + 4 = 6. Bit 31 alone is the sign bit, hence the
  // cast. Bits 32 and 33 wrap to 0 and 1, giving 3, and 0 to 40 covers all 32 bits, giving -1.
  const std::vector<Case> cases = {
      {1, 2, 6},   {0, 0, 1}, {2, 1, std::nullopt}, {31, 31, static_cast<std::int32_t>(0x80000000U)},
      {32, 33, 3},  // bit numbers modulo 32
      {0, 40, -1}};
  for (const Case& c : cases) EXPECT_EQ(PageRangeMask(c.from, c.to), c.mask) << c.from << ".." << c.to;
}

class GroupTest : public ::testing::Test {
 protected:
  void Add(std::int16_t printSet, std::int32_t form, std::int32_t mask, std::uint8_t flags = 0,
           std::uint8_t rangeKind = kPageRangeMask) {
    auto* item = NewRecord<TPrintItem>();
    item->PrintSet = printSet;
    item->FormNumber = form;
    item->PageMask = mask;
    item->Flags = flags;
    item->PageRangeKind = rangeKind;
    item->Sequence = static_cast<std::int16_t>(list.Count());
    list.Insert(item);
  }
  // The masks printed, item by item, as the run walks the list.
  std::vector<std::int32_t> Walk() {
    std::vector<std::int32_t> masks;
    // MergeFollowing moves i on past the items it folds in. If it did not, the folded 6 of the
    // rising test would show up again after the 7.
    for (std::int32_t i = 0; i < list.Count(); ++i) masks.push_back(MergeFollowing(list, i).PageMask);
    return masks;
  }
  TPrintList list;
};

TEST_F(GroupTest, RisingMasksOfOneFormFoldIntoOne) {
  Add(0, 10, 1);
  Add(0, 10, 6);
  EXPECT_EQ(Walk(), (std::vector<std::int32_t>{7}));
  EXPECT_EQ(list.Item(0)->PageMask, 1) << "the list keeps its own masks";
}

TEST_F(GroupTest, FallingMasksOtherFormsAndNewGroupsPrintApart) {
  Add(0, 10, 6);
  Add(0, 10, 1);                    // smaller mask
  Add(0, 11, 8);                    // another form
  Add(0, 11, 16, kPrintDuplex);     // other flags: a new group
  Add(1, 11, 32, kPrintDuplex);     // another print set
  Add(1, 11, 64, kPrintDuplex, 0);  // no range
  EXPECT_EQ(Walk(), (std::vector<std::int32_t>{6, 1, 8, 16, 32, 64}));
  std::vector<bool> starts;
  // Runs from -1 to Count, one past either end, where the answer is true. Of the six items, 1, 2
  // and 5 start no group: a smaller mask, another form or a missing range does not break one.
  for (std::int32_t i = -1; i <= list.Count(); ++i) starts.push_back(StartsNewGroup(list, i));
  EXPECT_EQ(starts, (std::vector<bool>{true, true, false, false, true, true, false, true}));
}

TEST(PageRun, EvenPagesOfThreePrintPageTwoAndNeedOneBlank) {
  // Pages 1 and 3 are fronts and page 2 is the back of the first sheet. The second sheet has no
  // back page of its own, so the even pass owes it a blank; with four pages it owes none.
  TPageWalk walk{kEvenPages};
  RecordingSink sink;
  PrintPageRun(walk, 3, 0, "DRAFT", sink);
  EXPECT_EQ(sink.calls, "N p2@0W E ");
  EXPECT_TRUE(NeedsEvenPagesBlank(walk.PageChoice, walk.PageCounter));

  TPageWalk four{kEvenPages};
  PrintPageRun(four, 4, 0, "", sink);
  EXPECT_FALSE(NeedsEvenPagesBlank(four.PageChoice, four.PageCounter));
}

TEST(PageRun, MaskAndOddChoiceCountEveryPage) {
  TPageWalk walk{kOddPages};
  RecordingSink sink;
  PrintPageRun(walk, 5, 0b10110, "", sink);  // pages 2, 3 and 5 in the mask
  EXPECT_EQ(sink.calls, "N p3@0 E N p5@0 E ");
  // Pages 1 to 5 move the counter from 1 to 6 although three of them stay unprinted: 1 and 4 are
  // outside the mask, and 2 is even.
  EXPECT_EQ(walk.PageCounter, 6);
  EXPECT_TRUE(walk.Printed);
  // The count follows the mask and takes no account of the odd choice; with range kind 0 the mask
  // is ignored and the five pages count.
  EXPECT_EQ(PagesInMask(5, kPageRangeMask, 0b10110), 3);
  EXPECT_EQ(PagesInMask(5, 0, 0b10110), 5);
}

TEST(PageRun, FourPerPageFillsQuartersWithoutWatermarkOrPageChoice) {
  TPageWalk walk{kEvenPages, 1, 1};
  RecordingSink sink;
  PrintPageRun(walk, 5, 0, "DRAFT", sink);
  // The even choice and the watermark have no effect here: odd pages print and no call ends in W.
  // Page 5 opens a second sheet without an E, which leaves closing it to the caller.
  EXPECT_EQ(sink.calls, "N p1@1 p2@2 p3@3 p4@4 E N p5@1 ");
  EXPECT_EQ(walk.Quarter, 2) << "the second sheet stays open for the next page";
}

TEST(Booklet, FivePagesOnFourSides) {
  // Two folded sheets offer eight places. Page 1 would share its side with page 8, page 2 with 7
  // and page 3 with 6; with five pages those places stay empty, and 4 and 5 share the last side.
  const std::vector<std::vector<std::pair<int, int>>> expected = {
      {{1, 2}}, {{2, 1}}, {{3, 2}}, {{4, 1}, {5, 2}}};  // (page from 1, position)
  const auto sides = BookletSides(5);
  ASSERT_EQ(sides.size(), expected.size());
  for (std::size_t s = 0; s < sides.size(); ++s) {
    std::vector<std::pair<int, int>> got;
    for (const TBookletPlace& place : sides[s]) got.emplace_back(place.Page + 1, place.Position);
    EXPECT_EQ(got, expected[s]) << "side " << s;
  }
  TPageWalk walk{kEvenPages};
  RecordingSink sink;
  PrintBooklet(walk, 5, sink);
  EXPECT_EQ(sink.calls, "N p1@2 E N p2@1 E N p3@2 E N p4@1 p5@2 E ");
  EXPECT_EQ(walk.PageCounter, 1) << "a booklet does not advance the page counter";
  EXPECT_TRUE(BookletSides(0).empty());
}

TEST(BlankPages, DuplexSheetBlankOnlyAtAnOddPageOfADuplexPrinter) {
  struct Case {
    unsigned capabilities;
    int duplex, page;
    bool blank;
  };
  // A blank takes three things together: a duplex printer, a duplex mode and an odd page, whose
  // back the next page would otherwise take. Page 2 already fills a back.
  const std::vector<Case> cases = {{pcDuplex, kDuplexVertical, 3, true},
                                   {pcDuplex, kDuplexHorizontal, 1, true},
                                   {pcDuplex, kDuplexVertical, 2, false},
                                   {pcDuplex, kSimplex, 3, false},
                                   {pcCopies, kDuplexVertical, 3, false}};
  for (const Case& c : cases)
    EXPECT_EQ(NeedsDuplexSheetBlank(c.capabilities, c.duplex, c.page), c.blank) << c.duplex << " " << c.page;
}

}  // namespace

namespace {

TEST(SingleFormList, CopiesOfTheRangeAndNothingForAnEmptyRange) {
  TFormPrintRequest request;
  request.FormNumber = 11;
  request.Copy = 2;
  request.ViewFlags = kPrintDuplex;
  request.PageFrom = 1;
  request.PageTo = 2;
  request.Copies = 3;
  std::unique_ptr<TPrintList> list(SingleFormList(nullptr, request));
  ASSERT_EQ(list->Count(), 3);
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    // SingleFormList adds the sequences as 3, 2, 1, yet the list reads them back as 1, 2, 3.
    EXPECT_EQ(list->Item(i)->Sequence, i + 1);
    EXPECT_EQ(list->Item(i)->PageMask, 6);
    EXPECT_EQ(list->Item(i)->Copy, 2);
    EXPECT_EQ(list->Item(i)->Flags, kPrintDuplex);
  }
  TFormPrintRequest backwards = request;
  backwards.PageFrom = 2;
  backwards.PageTo = 1;
  EXPECT_EQ(std::unique_ptr<TPrintList>(SingleFormList(nullptr, backwards))->Count(), 0);
  TFormPrintRequest none = request;
  none.Copies = 0;
  EXPECT_EQ(std::unique_ptr<TPrintList>(SingleFormList(nullptr, none))->Count(), 0);
}

}  // namespace
