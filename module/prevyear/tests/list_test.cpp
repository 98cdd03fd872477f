// Lists of records: the blank item of a new list, counts and their limits.
#include <gtest/gtest.h>

#include <string>

#include "framework/collection.h"
#include "framework/errors.h"
#include "module/prevyear/subcontractor.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(TaxListTest, ANewListHoldsOneClearedItemAsCurrent) {
  TSubContractorList list;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.CurrentIndex, 0);
  EXPECT_EQ(list.Current, &list.Items(0));
  EXPECT_EQ(list.Current->Title, "[Subcontractor]");
  EXPECT_THROW(list.Items(1), EListError);
}

TEST(TaxListTest, ACountOfOneReplacesTheBlankItem) {
  TaxFileWriter w;
  w.Line("1");
  w.SubContractor(5);
  TSubContractorList list;
  ReadBack(w, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Current, &list.Items(0));
  EXPECT_EQ(IntegerItem(*list.Current, 1), IntAt(5, 1));
  EXPECT_EQ(TextItem(*list.Current, 2), TextAt(5, 2));
  EXPECT_EQ(NumberItem(*list.Current, 3), NumAt(5, 3));
}

// The user reads what is missing, not an index.
TEST(TaxListTest, ACountBelowOneEndsTheReadSayingAnEntryIsMissing) {
  for (const char* count : {"0", "-3"}) {
    TTaxFileReader F(std::string(count) + "\n[Subcontractor]\n1\nx\n2\n");
    TSubContractorList list;
    try {
      list.Read(F, kVersion);
      ADD_FAILURE() << "count '" << count << "' read";
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), "The list's count is " + std::string(count) + ": it needs at least one entry");
    }
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Current, nullptr);
  }
  // An empty count line is passed over as the token rule does, and the
  // title after it is no count.
  TTaxFileReader F("\n[Subcontractor]\n1\nx\n2\n");
  TSubContractorList list;
  EXPECT_THROW(list.Read(F, kVersion), EListError);
  EXPECT_EQ(F.LastLine(), 2);
  EXPECT_EQ(list.Count(), 0);
}

TEST(TaxListTest, ACountBeyondTheLinesLeftIsCorruptData) {
  TaxFileWriter w;
  w.Line("2000000");
  for (int i = 0; i < 10; ++i) w.Line("[Subcontractor]");
  TTaxFileReader F(w.Bytes());
  TSubContractorList list;
  EXPECT_THROW(list.Read(F, kVersion), ECorruptData);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(F.LinesLeft(), 10) << "items were read";
}

}  // namespace
