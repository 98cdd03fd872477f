/*
 * Checks that stored category, division and index lists load into the expected values and save
 * back to the same bytes. The tests build the stored form by hand, load it, look at the values and
 * compare the saved bytes with the ones they started from. Damaged input must raise EReadError and
 * leave the list empty.
 */
#include "framework/moduledef/formgroups.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/moduledef/tests/storedbytes.h"

namespace {

TEST(FormGroupsTest, CategoriesAndDivisionsRoundTrip) {
  StoredBytes categories;
  // Stored form: ownership byte 2, a 32-bit count of 2, then a name and its flags for each record.
  categories.U8(2).I32(2).Str("Core return").I32(9).Str("Employment").I32(0);
  TCategoryList categoryList;
  categoryList.Load(*categories.Reader());
  ASSERT_EQ(categoryList.Count(), 2);
  EXPECT_EQ(categoryList.Items(0)->Name, "Core return");
  EXPECT_EQ(categoryList.Items(0)->CategoryFlags, 9);
  auto writer = NewWriter();
  categoryList.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), categories.Bytes());

  StoredBytes divisions;
  divisions.U8(2).I32(1).Str("North").Raw({1, 2, 3, 4, 5, 6, 7, 8});
  TDivisionList divisionList;
  divisionList.Load(*divisions.Reader());
  ASSERT_EQ(divisionList.Count(), 1);
  EXPECT_EQ(divisionList.Items(0)->Data[7], 8);
  auto second = NewWriter();
  divisionList.Save(*second);
  EXPECT_EQ(WrittenBytes(*second), divisions.Bytes());

  // A stored ownership byte of "objects" is damage: the list of records
  // refuses it before reading anything.
  StoredBytes objects;
  objects.U8(1).I32(1).Str("Summary").I32(9);
  TCategoryList fromObjects;
  EXPECT_THROW(fromObjects.Load(*objects.Reader()), EReadError);
  EXPECT_EQ(fromObjects.Count(), 0);
}

TEST(FormGroupsTest, IndexListHoldsNumbersInOneBlockAndKeepsZero) {
  StoredBytes stored;
  stored.I32(4).I32(9).I32(0).I32(-1).I32(455);
  TIndexList list;
  list.Load(*stored.Reader());
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Value(0), 9);
  EXPECT_EQ(list.Value(1), 0);
  EXPECT_EQ(list.Value(2), -1);
  EXPECT_EQ(list.Value(3), 455);
  auto writer = NewWriter();
  list.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), stored.Bytes());

  // A count the bytes left cannot hold is refused before anything is added.
  StoredBytes cut;
  // The count claims three numbers, which take 12 bytes, but just 8 bytes follow it.
  cut.I32(3).I32(9).I32(11);
  TIndexList short_;
  EXPECT_THROW(short_.Load(*cut.Reader()), EReadError);
  EXPECT_EQ(short_.Count(), 0);
}

}  // namespace
