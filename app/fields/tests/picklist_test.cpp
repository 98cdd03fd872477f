/*
 * Checks the pick list's helpers on plain data, with no dialog open. Filtering turns the typed
 * text into upper-case words and answers the indexes of the matching items; the other helpers work
 * on rows, captions and codes. Each expected index counts from 0 in the list that its test passes
 * in.
 */
#include "app/fields/picklist.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/stringlist.h"

namespace {

// Rows 0 and 1 hold both "tax" and "rate", row 2 only "tax" and row 3 only "rate", so the cases
// can tell one matching word from all of them.
const std::vector<TPickItem> kItems = {
    {"Basic rate tax", 10}, {"Higher RATE TAX band", 2}, {"Tax credit", 5}, {"Rate of interest", 7}};

TEST(PickListFilter, ListsTheItemsHoldingEveryWordInAnyCase) {
  struct Case {
    const char* keywords;
    std::vector<std::size_t> listed;
  };
  const Case cases[] = {
      {"tax, rate", {0, 1}},  {" tax, rate", {0, 1}}, {"tax;;rate ,", {0, 1}}, {"", {0, 1, 2, 3}},
      {" ,; ", {0, 1, 2, 3}}, {"TAX", {0, 1, 2}},     {"rate interest", {3}},  {"tax interest", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterPickItems(kItems, c.keywords), c.listed) << '"' << c.keywords << '"';
}

TEST(PickListFilter, KeywordsAreSplitWithoutEmptyWords) {
  EXPECT_EQ(SplitKeywords(" tax,, rate;x"), (std::vector<std::string>{"TAX", "RATE", "X"}));
  EXPECT_TRUE(SplitKeywords(" ;, ").empty());
}

TEST(PickListSort, CodesCompareAsNumbersAndDescriptionsWithoutCase) {
  const TPickItem two{"b", 2}, ten{"A", 10}, same{"a", 3};
  // As text "10" would come before "2"; as numbers 2 comes first.
  EXPECT_LT(ComparePickRows(two, ten, TPickColumn::Code), 0);
  EXPECT_GT(ComparePickRows(ten, two, TPickColumn::Code), 0);
  EXPECT_GT(ComparePickRows(two, ten, TPickColumn::Description), 0);
  EXPECT_EQ(ComparePickRows(ten, same, TPickColumn::Description), 0);
}

TEST(PickListCode, PreselectionSearchesFromTheLastRow) {
  const std::vector<std::string> captions = {"10", "2", "5", "2"};
  // "2" stands in rows 1 and 3, and the later one wins.
  EXPECT_EQ(PreselectedRow(captions, "2"), 3);
  EXPECT_EQ(PreselectedRow(captions, "10"), 0);
  EXPECT_EQ(PreselectedRow(captions, "7"), -1);
  EXPECT_EQ(PreselectedRow({}, ""), -1);
}

TEST(PickListCode, AnswersTheSelectedRowOrTheOnlyOne) {
  EXPECT_EQ(ChosenCode({"10", "2"}, 1), "2");
  EXPECT_EQ(ChosenCode({"10", "2"}, -1), "");
  EXPECT_EQ(ChosenCode({"5"}, -1), "5");
  EXPECT_EQ(ChosenCode({}, -1), "");
}

TEST(PickListItems, TakeTheObjectOfEachStringAsItsCode) {
  TStringList list;
  // The pointer carries the number itself and is never followed.
  list.AddObject("Basic", reinterpret_cast<void*>(std::intptr_t{10}));
  list.AddObject("Negative", reinterpret_cast<void*>(std::intptr_t{-3}));
  const std::vector<TPickItem> items = PickItemsOf(list);
  // Stops the test here on a wrong size, before the items are indexed.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Description, "Basic");
  EXPECT_EQ(PickCaption(items[0]), "10");
  EXPECT_EQ(PickCaption(items[1]), "-3");
}

}  // namespace
