#include "framework/moduledef/datastructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "framework/filer.h"
#include "framework/moduledef/combination.h"
#include "platform/testing/groupnames.h"

namespace {

using Bytes = std::vector<uint8_t>;

TDataStructureItem* NewGroup(const std::string& name, TDataStructureAttributes attributes,
                             const std::string& caption = "") {
  return NewRecord<TDataStructureItem>(name, caption, attributes);
}

// "ARA" copies of a page with 12 amounts; "SA100" a page with 85 choices,
// 78 texts and 132 amounts.
void FillSample(TDataStructure& structure) {
  structure.Insert(NewGroup("SA100", {0, 0, 0, 132, 78, 85}));
  structure.Insert(NewGroup("ARA", {kGroupHasCopies, 1, 8, 12, 0, 0}, "0"));
}

Bytes Save(TKBCollection& list) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  list.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

TEST(DataStructureTest, StoredLayoutAndRoundTrip) {
  TDataStructure structure;
  FillSample(structure);
  const Bytes bytes = Save(structure);
  const Bytes expectedStart = {0, 2, 2,   0,   0,   0,                    // Duplicates, Ownership, count
                               3, 0, 'A', 'R', 'A', 1,   0,   '0',        // Name, Caption
                               2, 1, 0,   8,   12,  0,   0,   0,   0, 0,  // Flags, GroupId, Marker, counts
                               5, 0, 'S', 'A', '1', '0', '0', 0,   0, 0, 0, 0, 0, 132, 0, 78, 0, 85, 0};
  EXPECT_EQ(bytes, expectedStart);

  TDataStructure loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  loaded.Load(filer);
  EXPECT_EQ(filer.Remaining(), 0);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Item(0)->Name, "ARA");
  EXPECT_EQ(loaded.Item(0)->Caption, "0");
  EXPECT_EQ(loaded.Item(0)->Attributes, (TDataStructureAttributes{2, 1, 8, 12, 0, 0}));
  EXPECT_EQ(loaded.IndexOfName("sa100"), 1);
  EXPECT_EQ(loaded.IndexOfName("SA101"), -1);
  EXPECT_EQ(Save(loaded), bytes);
}

TEST(DataStructureTest, ShortStreamRaisesAndKeepsWhatWasRead) {
  TDataStructure structure;
  FillSample(structure);
  Bytes bytes = Save(structure);
  bytes.resize(bytes.size() - 3);
  TDataStructure loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  EXPECT_THROW(loaded.Load(filer), EReadError);
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.Item(0)->Name, "ARA");
}

// A load into an empty structure lays its items side by side in one block;
// items inserted later, and those of a load that meets items, are records
// of their own. Each kind is freed as it was made (the sanitizer run
// checks), and the structure answers and saves alike either way.
TEST(DataStructureTest, ItemsALoadReadsLieInOneBlockAndOthersAreRecords) {
  TDataStructure structure;
  FillSample(structure);
  structure.Insert(NewGroup("SA101", {0, 0, 0, 4, 0, 0}, "a caption longer than a short string"));
  const Bytes bytes = Save(structure);

  TDataStructure loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  loaded.Load(filer);
  ASSERT_EQ(loaded.Count(), 3);
  for (int32_t i = 1; i < loaded.Count(); ++i)
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(loaded.Item(i)) - reinterpret_cast<std::uintptr_t>(loaded.Item(i - 1)),
              sizeof(TDataStructureItem));
  EXPECT_EQ(loaded.Item(2)->Caption, "a caption longer than a short string");
  EXPECT_EQ(Save(loaded), bytes);

  // A record inserted beside them, then one of each freed by position.
  loaded.Insert(NewGroup("SA102", {0, 0, 0, 1, 0, 0}));
  loaded.FreeAt(loaded.IndexOfName("SA102"));
  loaded.FreeAt(loaded.IndexOfName("ARA"));
  EXPECT_EQ(loaded.IndexOfName("SA100"), 0);
  EXPECT_EQ(loaded.IndexOfName("SA101"), 1);

  // A load into the two left reads its items as records.
  TKBFiler again(std::make_unique<TMemoryStream>(Save(loaded)));
  TDataStructure twice;
  FillSample(twice);
  twice.FreeAll();
  twice.Insert(NewGroup("ZZ", {}));
  twice.Load(again);
  ASSERT_EQ(twice.Count(), 3);
  EXPECT_EQ(twice.Item(2)->Name, "ZZ");
}

// A stored count beyond what the bytes can hold reserves no more than they
// can: the load stops at the damage with the items before it.
TEST(DataStructureTest, ACountBeyondTheBytesIsRefusedWithTheItemsBefore) {
  TDataStructure structure;
  FillSample(structure);
  for (const int32_t count : {3, 1000, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    Bytes bytes = Save(structure);
    bytes[2] = static_cast<uint8_t>(count);
    bytes[3] = static_cast<uint8_t>(count >> 8);
    bytes[4] = static_cast<uint8_t>(count >> 16);
    bytes[5] = static_cast<uint8_t>(count >> 24);
    TDataStructure loaded;
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    EXPECT_THROW(loaded.Load(filer), EReadError);
    EXPECT_LE(loaded.Count(), 2);
  }
}

// Group numbers are positions in name order under the fixed collation.
TEST(DataStructureTest, GroupNumbersOfTheReturnsGroups) {
  std::vector<std::string> names(kGroupNames.begin(), kGroupNames.end());
  std::shuffle(names.begin(), names.end(), std::mt19937(2003));
  TDataStructure structure;
  for (const std::string& name : names) structure.Insert(NewGroup(name, {}));
  ASSERT_EQ(structure.Count(), 151);
  for (int32_t i = 0; i < structure.Count(); ++i) {
    EXPECT_EQ(structure.Item(i)->Name, kGroupNames[static_cast<std::size_t>(i)]) << i;
  }
  const std::vector<std::pair<std::string, int32_t>> expected = {{"IR124", 4},    {"SA100", 28},     {"SA101", 66},
                                                                 {"SA103", 79},   {"SA103L", 80},    {"SA104", 81},
                                                                 {"SAInfo", 149}, {"SASummary", 150}};
  for (const auto& [name, number] : expected) EXPECT_EQ(structure.IndexOfName(name), number) << name;
}

TEST(DataStructureTest, ChecksumCoversNamesAndAttributesFromTheLastItem) {
  TDataStructure structure;
  FillSample(structure);
  // The reflected CRC-32 of "SA100", its block, "ARA", its block, not inverted.
  EXPECT_EQ(structure.GetChecksum(), 0x4E7B1EC7u);

  const uint32_t original = structure.GetChecksum();
  TDataStructure recaptioned;
  FillSample(recaptioned);
  recaptioned.Item(0)->Caption = "SA100[0]";
  EXPECT_EQ(recaptioned.GetChecksum(), original);

  TDataStructure recounted;
  FillSample(recounted);
  recounted.Item(1)->Attributes.ChoiceCount = 86;
  EXPECT_NE(recounted.GetChecksum(), original);
}

TEST(DataStructureTest, ChecksumIsKeptUntilTheItemsChange) {
  TDataStructure structure;
  FillSample(structure);
  const uint32_t first = structure.GetChecksum();
  structure.Item(0)->Attributes.NumberCount = 13;  // behind the cache's back
  EXPECT_EQ(structure.GetChecksum(), first);
  structure.FreeAll();
  EXPECT_EQ(structure.GetChecksum(), 0xFFFFFFFFu);  // the CRC of nothing is its start
  FillSample(structure);
  EXPECT_EQ(structure.GetChecksum(), first);
}

// Chooses the last four attribute bytes (TextCount, ChoiceCount) of the
// first item so that the whole CRC becomes 0xFFFFFFFF.
void ForceChecksumToMark(TDataStructure& structure) {
  uint32_t crc = 0xFFFFFFFF;
  for (int32_t i = structure.Count() - 1; i >= 0; --i) {
    const TDataStructureItem& item = *structure.Item(i);
    for (char c : item.Name) crc = CRC32Update(static_cast<uint8_t>(c), crc);
    uint8_t block[kDataStructureAttributeBytes];
    PackAttributes(item.Attributes, block);
    for (int b = 0; b < (i == 0 ? 6 : 10); ++b) crc = CRC32Update(block[b], crc);
  }
  // Four table indexes whose entries combine to the target, found from the
  // top byte down; then the bytes that lead the CRC to those indexes.
  auto entry = [](uint8_t index) { return CRC32Update(index, 0); };
  uint8_t indexes[4];
  uint32_t target = 0xFFFFFFFF;
  for (int k = 3; k >= 0; --k) {
    int j = 0;
    while ((entry(static_cast<uint8_t>(j)) >> 24) != (target >> 24)) ++j;
    indexes[k] = static_cast<uint8_t>(j);
    target = (target ^ entry(indexes[k])) << 8;
  }
  uint8_t tail[4];
  for (int k = 0; k < 4; ++k) {
    tail[k] = static_cast<uint8_t>((crc ^ indexes[k]) & 0xFF);
    crc = CRC32Update(tail[k], crc);
  }
  ASSERT_EQ(crc, 0xFFFFFFFFu);
  TDataStructureAttributes& attributes = structure.Item(0)->Attributes;
  attributes.TextCount = static_cast<int16_t>(tail[0] | (tail[1] << 8));
  attributes.ChoiceCount = static_cast<int16_t>(tail[2] | (tail[3] << 8));
}

TEST(DataStructureTest, ChecksumEqualToTheMarkIsComputedOnEveryCall) {
  TDataStructure structure;
  FillSample(structure);
  ForceChecksumToMark(structure);
  EXPECT_EQ(structure.GetChecksum(), 0xFFFFFFFFu);
  EXPECT_EQ(structure.GetChecksum(), 0xFFFFFFFFu);
  structure.Item(1)->Attributes.Marker = 1;  // nothing was cached, so this shows
  EXPECT_NE(structure.GetChecksum(), 0xFFFFFFFFu);
}

TEST(DataStructureTest, LoadingDropsAChecksumTakenBefore) {
  TDataStructure source;
  FillSample(source);
  const Bytes bytes = Save(source);
  TDataStructure structure;
  const uint32_t empty = structure.GetChecksum();
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  structure.Load(filer);
  EXPECT_NE(structure.GetChecksum(), empty);
  EXPECT_EQ(structure.GetChecksum(), source.GetChecksum());
}

// ---- combinations ----

TEST(CombinationListTest, StoredLayoutAndRoundTrip) {
  TCombinationList list;
  list.Insert(
      NewRecord<TCombinationGroup>(uint8_t{1}, std::vector<TXRef>{{4, 11, 0}, {5, 300, -2}}, TGroupIDList{28, 150}));
  list.Insert(NewRecord<TCombinationGroup>(uint8_t{0}, std::vector<TXRef>{}, TGroupIDList{}));
  const Bytes bytes = Save(list);
  const Bytes expected = {2, 2, 0, 0,  0,  // Ownership, count
                          1, 2, 4, 11, 0, 0, 0, 5, 44, 1, 0xFE, 0xFF, 2, 28, 0, 150, 0, 0, 0, 0};
  EXPECT_EQ(bytes, expected);

  TCombinationList loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  loaded.Load(filer);
  EXPECT_EQ(filer.Remaining(), 0);
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.Item(0)->Shared, 1);
  EXPECT_EQ(loaded.Item(0)->Links, (std::vector<TXRef>{{4, 11, 0}, {5, 300, -2}}));
  EXPECT_EQ(loaded.Item(0)->GroupIds, (TGroupIDList{28, 150}));
  EXPECT_TRUE(loaded.Item(1)->Links.empty());
  EXPECT_EQ(Save(loaded), bytes);

  // The groups the load read lie side by side; one inserted later is a
  // record of its own, and each is freed as it was made.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(loaded.Item(1)) - reinterpret_cast<std::uintptr_t>(loaded.Item(0)),
            sizeof(TCombinationGroup));
  loaded.Insert(NewRecord<TCombinationGroup>(uint8_t{0}, std::vector<TXRef>{{4, 1, 1}}, TGroupIDList{3}));
  loaded.FreeAt(0);
  loaded.FreeAt(1);
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_TRUE(loaded.Item(0)->Links.empty());
}

TEST(CombinationListTest, CountsBeyondTheBytesAndListsBeyondACountByteAreRefused) {
  // A link count of 200 with four bytes left.
  TCombinationList loaded;
  TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 200, 4, 1, 0, 0}));
  EXPECT_THROW(loaded.Load(filer), EReadError);

  TCombinationList list;
  list.Insert(NewRecord<TCombinationGroup>(uint8_t{0}, std::vector<TXRef>{}, TGroupIDList(256, 1)));
  TKBFiler out(std::make_unique<TMemoryStream>());
  EXPECT_THROW(list.Save(out), EWriteError);
}

}  // namespace
