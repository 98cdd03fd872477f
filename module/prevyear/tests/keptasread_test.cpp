// Items kept as read: their values keep their places from clearing on, so
// the line the reader notes for each stays the value's, and a walk of items
// never cleared is refused rather than moving values already noted.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// A title, a named number between kept ones, and kept items of every type.
class TKeptFixture : public TTaxRecord<TKeptFixture> {
 public:
  explicit TKeptFixture(bool clear = true) {
    if (clear) Clear();
  }
  template <class V>
  void VisitItems(V& v) {
    TKeptItems kept(v, Kept);
    v.Title(Title, "[Kept]");
    kept.Numbers(2);
    v.Number(Named);
    kept.Integer(7);
    kept.ShortText();
    kept.Notes();
    kept.template NumbersInRow<2>();
  }

  double Named = 0;
  TKeptAsRead Kept;
};

constexpr char kFile[] =
    "[Kept]\n"
    "1.5\n"
    "2.5\n"
    "3.5\n"
    "4\n"
    "text\n"
    "a note\xFF\n"
    "5 6\n";

TEST(KeptAsReadTest, ClearingMakesEverySlotWithItsDefault) {
  TKeptFixture record;
  EXPECT_EQ(record.Title, "[Kept]");
  EXPECT_EQ(record.Kept.Numbers, (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(record.Kept.Integers, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(record.Kept.Texts, (std::vector<std::string>{""}));
  EXPECT_EQ(record.Kept.Notes.size(), 1u);
}

TEST(KeptAsReadTest, EachReadValueKeepsItsPlaceAndTheLineItWasReadFrom) {
  TKeptFixture record;
  TTaxFileReader F(kFile);
  record.Read(F, kVersion);
  EXPECT_EQ(record.Kept.Numbers, (std::vector<double>{1.5, 2.5, 5, 6}));
  EXPECT_EQ(record.Named, 3.5);
  EXPECT_EQ(record.Kept.Integers, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(record.Kept.Texts, (std::vector<std::string>{"text"}));
  EXPECT_EQ(Lines(record.Kept.Notes[0]), (std::vector<std::string>{"a note"}));

  const TTaxFileReader::TValueLines lines = F.TakeValueLines();
  const struct {
    const void* value;
    std::int64_t line;
  } cases[] = {
      {&record.Kept.Numbers[0], 2},  {&record.Kept.Numbers[1], 3}, {&record.Named, 4},
      {&record.Kept.Integers[0], 5}, {&record.Kept.Texts[0], 6},   {&record.Kept.Notes[0], 7},
      {&record.Kept.Numbers[2], 8},  {&record.Kept.Numbers[3], 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(lines.contains(c.value));
    EXPECT_EQ(lines.at(c.value), c.line);
  }
}

TEST(KeptAsReadTest, ReadingItemsNeverClearedIsRefused) {
  TKeptFixture record(false);
  TTaxFileReader F(kFile);
  EXPECT_THROW(record.Read(F, kVersion), std::logic_error);
}

}  // namespace
