/*
 * Checks the collection classes: growth, index errors, who frees the items, sorted insertion and
 * look-up, and the byte format they save and load. Filer makes a stream from given bytes, or an
 * empty one to save into, and StreamBytes gives back what was written, so formats are compared
 * byte by byte. Items that count their own destruction show what a list has freed, while IntList
 * only borrows the integers it sorts. The sparse string tests build their input with SparseStream,
 * whose count can disagree with its items, and compare the table read whole with the one answered
 * from its bytes.
 */
#include "framework/collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/array1d.h"
#include "framework/sparsestrings.h"
#include "framework/storedstrings.h"
#include "framework/tests/filertestutil.h"

namespace {

// Counts destructions so tests can see which items a collection freed.
struct Tracked : TObject {
  explicit Tracked(int* deaths) : deaths_(deaths) {}
  ~Tracked() override { ++*deaths_; }
  // Points to the test's own counter, which must therefore outlive the object.
  int* deaths_;
};

// The counterpart of Tracked for lists that own records: it has no TObject base, and its string
// makes a skipped destructor lose memory as well as a count.
struct TrackedRecord {
  int* deaths;
  std::string text;
  ~TrackedRecord() { ++*deaths; }
};

// Integers in a non-owning sorted collection, so tests can use plain ints.
class IntList : public TSortedOnIntegerCollection {
 public:
  explicit IntList(uint8_t duplicates) {
    // The items are locals or vector elements of the test, which a list must not free.
    SetOwnership(kOwnsNothing);
    SetDuplicates(duplicates);
  }
  int Value(int32_t index) { return *static_cast<int*>(At(index)); }
};

// Only EListError is caught, so an error of another type leaves the helper and fails the test.
void ExpectListError(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error, expected " << message;
  } catch (const EListError& e) {
    EXPECT_EQ(e.what(), message);
  }
}

// The plain format is one ownership byte and a four-byte count, low byte first; a sorted list puts
// its duplicates byte in front, giving six bytes.
TEST(CollectionTest, FreshCollectionsSaveTheirFewBytes) {
  auto filer = Filer();
  TKBCollection plain;
  plain.Save(*filer);
  EXPECT_EQ(StreamBytes(*filer), (Bytes{0x01, 0, 0, 0, 0}));

  auto sortedFiler = Filer();
  TSortedOnIntegerCollection sorted;
  sorted.Save(*sortedFiler);
  EXPECT_EQ(StreamBytes(*sortedFiler), (Bytes{0x00, 0x01, 0, 0, 0, 0}));
}

// The base class reads the count but no items, so a stored 3 becomes three null entries.
TEST(CollectionTest, BaseLoadGivesNilEntriesThatSavePacksAway) {
  auto filer = Filer({0x01, 3, 0, 0, 0});
  TKBCollection list;
  list.Load(*filer);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Capacity(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.At(i), nullptr);

  auto out = Filer();
  list.Save(*out);
  EXPECT_EQ(StreamBytes(*out), (Bytes{0x01, 0, 0, 0, 0}));
  // Save packs the list itself, not a copy, so the null entries are gone from memory too.
  EXPECT_EQ(list.Count(), 0);
}

// How items are freed is the list's own: a stored byte that says otherwise
// is refused before any item is read, and the list keeps its ownership.
TEST(CollectionTest, LoadRefusesAStoredOwnershipOtherThanTheListsOwn) {
  struct Case {
    uint8_t own;
    uint8_t stored;
  } cases[] = {{kOwnsObjects, kOwnsRecords},
               {kOwnsObjects, kOwnsNothing},
               {kOwnsRecords, kOwnsObjects},
               {kOwnsNothing, kOwnsObjects},
               {kOwnsRecords, 0xFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "own " << int(c.own) << ", stored " << int(c.stored));
    // The count of 1 shows that the refusal comes early: an accepted load would leave one entry.
    auto plainFiler = Filer({c.stored, 1, 0, 0, 0});
    TKBCollection plain;
    plain.SetOwnership(c.own);
    EXPECT_THROW(plain.Load(*plainFiler), EReadError);
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_EQ(plain.Ownership(), c.own);

    // Here the ownership byte is second, behind the duplicates byte.
    auto sortedFiler = Filer({kDuplicatesAllow, c.stored, 0, 0, 0, 0});
    TSortedOnIntegerCollection sorted;
    sorted.SetOwnership(c.own);
    EXPECT_THROW(sorted.Load(*sortedFiler), EReadError);
    EXPECT_EQ(sorted.Ownership(), c.own);
  }
}

// Capacity goes from 0 to 4, doubles up to 32 and then rises by 16: the 33rd insert makes it 48
// and the 49th makes it 64. Null entries take a place like others.
TEST(CollectionTest, GrowthFromEmpty) {
  TKBCollection list;
  list.SetOwnership(kOwnsNothing);
  std::vector<int32_t> capacities;
  for (int i = 0; i < 64; ++i) {
    list.Insert(nullptr);
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{4, 8, 16, 32, 48, 64}));
}

TEST(CollectionTest, IndexChecksRaiseTheListError) {
  int deaths = 0;
  TKBCollection list;
  for (int i = 0; i < 3; ++i) list.Insert(ObjectItem(new Tracked(&deaths)));
  ExpectListError([&] { list.At(3); }, "List index out of bounds (3)");
  ExpectListError([&] { list.At(-1); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.PutAt(3, nullptr); }, "List index out of bounds (3)");
  ExpectListError([&] { list.DeleteAt(5); }, "List index out of bounds (5)");
  ExpectListError([&] { list.FreeAt(-2); }, "List index out of bounds (-2)");
  ExpectListError([&] { list.InsertAt(4, nullptr); }, "List index out of bounds (4)");
  // The message names the first index given, 1, although it is 3 that lies outside the list.
  ExpectListError([&] { list.Exchange(1, 3); }, "List index out of bounds (1)");
  // A capacity below the count of 3 would cut off entries. Refused capacities and counts are
  // reported with -1, not with the value asked for.
  ExpectListError([&] { list.SetCapacity(2); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.SetCapacity(TKBCollection::kMaxCount + 1); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.SetCount(-1); }, "List index out of bounds (-1)");
  ExpectListError([&] { list.SetCount(TKBCollection::kMaxCount + 1); }, "List index out of bounds (-1)");
  EXPECT_EQ(list.Count(), 3);
  // None of the refused calls may have freed or dropped an entry on the way.
  EXPECT_EQ(deaths, 0);
}

TEST(CollectionTest, EntryOperationsKeepOrderAndFreeOnlyWhenAsked) {
  int deaths = 0;
  // Made with new so that the test chooses when the list is destroyed and can count around it.
  auto* list = new TKBCollection;
  Tracked* a = new Tracked(&deaths);
  Tracked* b = new Tracked(&deaths);
  Tracked* c = new Tracked(&deaths);
  list->Insert(ObjectItem(a));
  list->Insert(ObjectItem(c));
  list->InsertAt(1, ObjectItem(b));
  EXPECT_EQ(list->IndexOf(ObjectItem(b)), 1);
  // The list goes from a, b, c to c, b, a; the next two calls then take c out and free b, leaving
  // only a.
  list->Exchange(0, 2);
  EXPECT_EQ(list->At(0), ObjectItem(c));
  list->DeleteAt(0);  // removed, not freed
  EXPECT_EQ(deaths, 0);
  list->FreeAt(0);  // b freed
  EXPECT_EQ(deaths, 1);
  list->SetCount(4);  // a, nil, nil, nil
  // c was removed without being freed, so it can go back in. The list is now a, null, c, null,
  // null, and packing leaves a, c in that order.
  list->InsertAt(2, ObjectItem(c));
  list->Pack();
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->At(0), ObjectItem(a));
  EXPECT_EQ(list->At(1), ObjectItem(c));
  list->SetCount(1);  // shrinking frees nothing
  EXPECT_EQ(deaths, 1);
  delete list;  // frees a only: c was cut off by SetCount
  EXPECT_EQ(deaths, 2);
  // Once cut off, c belongs to the test again.
  delete c;
}

// A list of null entries left unstored, as a subclass makes one.
class UnstoredList : public TKBCollection {
 public:
  // Must be called while the list is still empty; with entries present it raises EListError.
  explicit UnstoredList(int32_t count) { SetUnstoredCount(count); }
};

TEST(CollectionTest, UnstoredNullEntriesReadNullAndAreStoredBeforeAnyChange) {
  int deaths = 0;
  UnstoredList list(1000);
  ASSERT_EQ(list.Count(), 1000);
  EXPECT_EQ(list.Capacity(), 0);  // no array of nulls
  EXPECT_EQ(list.At(0), nullptr);
  EXPECT_EQ(list.At(999), nullptr);
  ExpectListError([&] { list.At(1000); }, "List index out of bounds (1000)");
  // Each change sees every entry: the one put, then one inserted before it.
  Tracked* put = new Tracked(&deaths);
  list.PutAt(999, ObjectItem(put));
  // The put first turns the unstored entries into a real array of 1000 nulls.
  EXPECT_EQ(list.Capacity(), 1000);
  list.InsertAt(0, ObjectItem(new Tracked(&deaths)));
  ASSERT_EQ(list.Count(), 1001);
  // The insertion at 0 moved the item from 999 to 1000, so the nulls in between were really there
  // to be shifted.
  EXPECT_EQ(list.At(1000), ObjectItem(put));
  EXPECT_EQ(list.At(500), nullptr);
  list.Pack();
  EXPECT_EQ(list.Count(), 2);
  list.FreeAll();
  EXPECT_EQ(deaths, 2);

  // Left unstored, the entries free nothing and pack away; a list that is
  // not empty cannot be made one.
  UnstoredList unread(3);
  unread.FreeAll();
  EXPECT_EQ(unread.Count(), 0);
  UnstoredList packed(3);
  packed.Pack();
  EXPECT_EQ(packed.Count(), 0);
  // One null entry is enough to make the list non-empty, and the error then leaves the
  // constructor.
  struct Refused : TKBCollection {
    Refused() {
      Insert(nullptr);
      SetUnstoredCount(2);
    }
  };
  EXPECT_THROW(Refused(), EListError);
}

// The inner blocks end a list's life before the count is checked, so its destructor has done its
// freeing by then.
TEST(CollectionTest, OwnershipDecidesHowItemsAreFreed) {
  int deaths = 0;
  {
    TKBCollection objects;
    objects.Insert(ObjectItem(new Tracked(&deaths)));
    // A null entry in an owning list must be passed over when the items are freed.
    objects.Insert(nullptr);
  }
  EXPECT_EQ(deaths, 1);
  {
    TKBCollection records;
    records.SetOwnership(kOwnsRecords);
    records.Insert(NewRecord<TrackedRecord>(&deaths, std::string(100, 'r')));
    // Frees the records at once and gives the array back too, hence capacity 0; the destructor
    // that follows must not free them again.
    records.FreeAll();
    EXPECT_EQ(records.Count(), 0);
    EXPECT_EQ(records.Capacity(), 0);
  }
  EXPECT_EQ(deaths, 2);
  // Lives on the stack, so a list that freed it would be destroying memory it may not release.
  Tracked kept(&deaths);
  {
    TKBCollection borrowed;
    borrowed.SetOwnership(kOwnsNothing);
    borrowed.Insert(ObjectItem(&kept));
  }
  EXPECT_EQ(deaths, 2);
}

// five1 and five2 have equal keys but different addresses, so comparing pointers shows which of
// the two a list holds.
TEST(SortedCollectionTest, DuplicatesModes) {
  int five1 = 5, three = 3, five2 = 5;
  {
    IntList allow(kDuplicatesAllow);
    allow.Insert(&five1);
    allow.Insert(&three);
    EXPECT_EQ(allow.Insert(&five2), 1);
    ASSERT_EQ(allow.Count(), 3);
    EXPECT_EQ(allow.At(0), &three);
    EXPECT_EQ(allow.At(1), &five2);  // a new equal key goes before the existing ones
    EXPECT_EQ(allow.At(2), &five1);
    int32_t index = -1;
    // Among equal keys the search gives the first position, which five2 holds, not that of the
    // item passed in.
    EXPECT_TRUE(allow.Search(&five1, index));
    EXPECT_EQ(index, 1);
  }
  {
    IntList ignore(kDuplicatesIgnore);
    ignore.Insert(&three);
    ignore.Insert(&five1);
    // The returned index is that of the entry already there, so a caller cannot tell from it that
    // the new item was not taken.
    EXPECT_EQ(ignore.Insert(&five2), 1);
    EXPECT_EQ(ignore.Count(), 2);
    EXPECT_EQ(ignore.At(1), &five1);
    EXPECT_EQ(ignore.IndexOf(&five2), 1);  // same key, not the same item
  }
  {
    IntList error(kDuplicatesError);
    error.Insert(&five1);
    ExpectListError([&] { error.Insert(&five2); }, "Duplicate Object index");
    EXPECT_EQ(error.Count(), 1);
  }
}

// A record whose key (read as an int at its address) comes first.
struct KeyedRecord {
  // Must stay the first member: the list reads an int at the item's address.
  int key;
  int* deaths;
  ~KeyedRecord() { ++*deaths; }
};

TEST(SortedCollectionTest, AnOwnedItemTheListDoesNotTakeIsFreed) {
  for (const uint8_t duplicates : {kDuplicatesIgnore, kDuplicatesError}) {
    SCOPED_TRACE(static_cast<int>(duplicates));
    int deaths = 0;
    {
      IntList list(duplicates);
      // Replaces the borrowing that IntList sets up, as these records are handed over to the list.
      list.SetOwnership(kOwnsRecords);
      EXPECT_EQ(list.Insert(MakeRecord<KeyedRecord>(5, &deaths)), 0);
      // Key 3 goes in front, so the first 5 moves to index 1, the index the ignored insert below
      // returns.
      EXPECT_EQ(list.Insert(MakeRecord<KeyedRecord>(3, &deaths)), 0);
      if (duplicates == kDuplicatesIgnore) {
        EXPECT_EQ(list.Insert(MakeRecord<KeyedRecord>(5, &deaths)), 1);
      } else {
        ExpectListError([&] { list.Insert(MakeRecord<KeyedRecord>(5, &deaths)); }, "Duplicate Object index");
      }
      EXPECT_EQ(list.Count(), 2);
      EXPECT_EQ(deaths, 1) << "the second 5 is freed, the entered ones are kept";
    }
    // The two kept records are freed with the list, on top of the one that was refused.
    EXPECT_EQ(deaths, 3);
  }
}

// A missing key gets the place where it would keep the order: 25 falls between 20 and 30 at index
// 2, and 99 gets 3, the count.
TEST(SortedCollectionTest, SearchGivesTheInsertionPositionWhenNotFound) {
  std::vector<int> values{10, 20, 30};
  IntList list(kDuplicatesIgnore);
  for (int& v : values) list.Insert(&v);
  struct Case {
    int key;
    bool found;
    int32_t index;
  } cases[] = {{5, false, 0}, {10, true, 0}, {25, false, 2}, {30, true, 2}, {99, false, 3}};
  for (const auto& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(list.Search(&c.key, index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
}

TEST(SortedCollectionTest, SortOrdersEntriesByKey) {
  // A fixed seed gives the same values in each run. They lie from -25 to 24, so 200 of them must
  // contain equal keys.
  std::mt19937 random(42);
  std::vector<int> values(200);
  for (int& v : values) v = static_cast<int>(random() % 50) - 25;
  IntList list(kDuplicatesAllow);
  // The base class call skips the sorted placement and leaves the order to Sort.
  for (int& v : values) list.TKBCollection::Insert(&v);  // appended unsorted
  list.Sort();
  std::vector<int> sorted;
  for (int i = 0; i < list.Count(); ++i) sorted.push_back(list.Value(i));
  // Sorted only after the list was read out: the list points into this vector, so sorting it
  // earlier would put values in order under the pointers and prove nothing about Sort.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(sorted, values);
}

TEST(SortedCollectionTest, CurrencyKeysCompareAsSigned64Bit) {
  // The low 32 bits of all three values are zero, so a comparison of those alone would find them
  // equal, and an unsigned one would put the negative value last.
  int64_t big = int64_t{1} << 40, negative = -(int64_t{1} << 40), zero = 0;
  TSortedOnCurrencyCollection list;
  list.SetOwnership(kOwnsNothing);
  list.Insert(&big);
  list.Insert(&zero);
  list.Insert(&negative);
  EXPECT_EQ(list.At(0), &negative);
  EXPECT_EQ(list.At(2), &big);
}

TEST(SortedCollectionTest, StringKeysAreCaseInsensitive) {
  std::string upper = "ABC", other = "abd", lookup = "abc", accented = "\xC9t\xE9";  // "Été"
  TSortedOnStringCollection list;
  list.SetOwnership(kOwnsNothing);
  list.Insert(&other);
  list.Insert(&upper);
  list.Insert(&accented);
  EXPECT_EQ(list.At(0), &upper);
  int32_t index = -1;
  EXPECT_TRUE(list.Search(&lookup, index));
  EXPECT_EQ(index, 0);
  std::string accentedLower = "\xE9t\xE9";
  // The capital and small accented letters, bytes 0xC9 and 0xE9, count as the same letter, so case
  // folding here reaches beyond ASCII.
  EXPECT_TRUE(list.Search(&accentedLower, index));
}

// ---- Load of item-reading collections ----

Bytes SparseStream(int32_t count, const std::vector<std::pair<int32_t, std::string>>& items) {
  auto filer = Filer();
  filer->WriteUInt8(kDuplicatesIgnore);
  filer->WriteUInt8(kOwnsRecords);
  filer->WriteInt32(count);
  for (const auto& [key, text] : items) {
    filer->WriteInt32(key);
    filer->WriteString(text);
  }
  return StreamBytes(*filer);
}

// An empty text means no entry: setting it removes the key, and reading an absent key gives it
// back.
TEST(SparseStringsTest, SetGetAndRemove) {
  TSparseStrings map;
  map.SetString(7, "seven");
  map.SetString(2, "two");
  map.SetString(9, "");  // nothing to remove, nothing added
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(map.GetString(7), "seven");
  map.SetString(7, "SEVEN");
  EXPECT_EQ(map.GetString(7), "SEVEN");
  map.SetString(7, "");
  EXPECT_EQ(map.GetString(7), "");
  EXPECT_EQ(map.Count(), 1);
  // This look-up goes by position, not by key; position 1 lies past the single entry left and
  // gives an empty text.
  EXPECT_EQ(TSparseStrings::GetCollectionString(map, 0), "two");
  EXPECT_EQ(TSparseStrings::GetCollectionString(map, 1), "");
}

TEST(SparseStringsTest, SavesItsFormatAndLoadsItBack) {
  TSparseStrings map;
  map.SetString(300, "b");
  // Set second but saved first, since the entries are kept in key order.
  map.SetString(-1, "a");
  auto filer = Filer();
  map.Save(*filer);
  EXPECT_EQ(StreamBytes(*filer), SparseStream(2, {{-1, "a"}, {300, "b"}}));

  // Loaded items come first, ahead of what the list already held.
  TSparseStrings loaded;
  loaded.SetString(1000, "kept");
  // Saving left the position at the end, so the stream has to be rewound before it is read.
  filer->SetPosition(0);
  loaded.Load(*filer);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(TSparseStrings::GetCollectionString(loaded, 0), "a");
  EXPECT_EQ(TSparseStrings::GetCollectionString(loaded, 1), "b");
  EXPECT_EQ(TSparseStrings::GetCollectionString(loaded, 2), "kept");
}

TEST(SparseStringsTest, LoadStoppedByAnErrorKeepsWhatWasRead) {
  Bytes bytes = SparseStream(3, {{1, "one"}, {2, "two"}});
  // One byte of a four-byte key: the read fails within the third item, and the two before it stay.
  bytes.push_back(0x03);  // third key cut short
  auto filer = Filer(bytes);
  TSparseStrings map;
  EXPECT_THROW(map.Load(*filer), EReadError);
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(map.GetString(2), "two");
}

TEST(SparseStringsTest, HostileCountsAreRefusedBeforeReserving) {
  struct Case {
    const char* name;
    int32_t count;
    int items;
  } cases[] = {{"count beyond the limit, no items", 0x7FFFFFFF, 0},
               {"count at the limit, one item", TKBCollection::kMaxCount, 1},
               {"count far beyond the bytes left", 1000, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int32_t, std::string>> items;
    for (int i = 0; i < c.items; ++i) items.emplace_back(i, "x");
    auto filer = Filer(SparseStream(c.count, items));
    TSparseStrings map;
    EXPECT_THROW(map.Load(*filer), EReadError);
    // Four is the first step of growth, so a list that took in one item may have it, but not one
    // that reserved space for the stored count.
    EXPECT_LE(map.Capacity(), 4);  // nothing was reserved on the stored count
    EXPECT_LE(map.Count(), 1);
  }
}

// A table read in place answers every key as the same table read whole,
// whatever order and duplicates mode it was stored with.
TEST(StoredSparseStringsTest, AnswersEveryKeyAsTheTableReadWhole) {
  const struct {
    const char* name;
    uint8_t duplicates;
    std::vector<std::pair<int32_t, std::string>> items;
  } cases[] = {
      {"sorted", kDuplicatesIgnore, {{-5, "minus five"}, {0, ""}, {7, "seven"}, {300, "a longer text, stored"}}},
      {"stored out of order", kDuplicatesIgnore, {{9, "nine"}, {2, "two"}, {5, "five"}, {1, "one"}, {7, "seven"}}},
      {"equal keys, first kept", kDuplicatesAllow, {{1, "a"}, {3, "first"}, {3, "second"}, {3, "third"}, {8, "b"}}},
      {"equal keys, any kept", kDuplicatesIgnore, {{1, "a"}, {3, "first"}, {3, "second"}, {8, "b"}}},
      {"one entry", kDuplicatesIgnore, {{INT32_MIN, "lowest"}}},
      {"none", kDuplicatesIgnore, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = SparseStream(static_cast<int32_t>(c.items.size()), c.items);
    // SparseStream writes the ignoring mode, so the case's own mode is put over the first byte.
    bytes[0] = c.duplicates;
    TSparseStrings whole;
    // The temporary filer lasts until the end of this statement, by which time the load is
    // finished.
    whole.Load(*Filer(bytes));
    TStoredSparseStrings stored;
    stored.Take(bytes);
    ASSERT_EQ(stored.Count(), whole.Count());
    // Fixed probes at both ends of the key range, plus two small keys. The neighbours added below
    // are worked out in 64 bits because one less than INT32_MIN does not fit an int32.
    std::vector<int32_t> keys = {INT32_MIN, INT32_MAX, -1, 4};
    // Each key and its neighbours, those an int32 holds.
    for (const auto& item : c.items)
      for (const int64_t key : {int64_t{item.first} - 1, int64_t{item.first}, int64_t{item.first} + 1})
        if (key >= INT32_MIN && key <= INT32_MAX) keys.push_back(static_cast<int32_t>(key));
    // Absent keys are compared as well: a look-up that landed on a neighbouring entry would return
    // its text where the whole table gives an empty one.
    for (int32_t key : keys) EXPECT_EQ(stored.GetString(key), whole.GetString(key)) << key;
  }
}

TEST(StoredSparseStringsTest, RefusesWhatAWholeReadRefuses) {
  const Bytes good = SparseStream(2, {{1, "one"}, {2, "two"}});
  Bytes foreignOwnership = good;
  // The second byte is the ownership; the table's own is kOwnsRecords.
  foreignOwnership[1] = kOwnsObjects;
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"no bytes", {}},
      {"cut in the count", Bytes(good.begin(), good.begin() + 4)},
      {"cut in a key", Bytes(good.begin(), good.end() - 6)},
      {"cut in the last text", Bytes(good.begin(), good.end() - 1)},
      {"a foreign ownership byte", foreignOwnership},
      {"a count beyond the limit", SparseStream(0x7FFFFFFF, {})},
      {"a count far beyond the bytes left", SparseStream(1000, {{0, "x"}, {1, "x"}})},
      {"a count one too high", SparseStream(3, {{1, "one"}, {2, "two"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both classes get the same bytes and must raise the same error, so reading in place accepts
    // no table that the full load turns down.
    TSparseStrings whole;
    EXPECT_THROW(whole.Load(*Filer(c.bytes)), EReadError);
    TStoredSparseStrings stored;
    EXPECT_THROW(stored.Take(c.bytes), EReadError);
    EXPECT_LE(stored.Capacity(), 4);  // nothing reserved on a refused count
  }
}

TEST(CollectionTest, BaseLoadRefusesACountBeyondTheLimit) {
  auto filer = Filer({0x01, 0x00, 0x00, 0x00, 0x08});  // 134,217,728
  TKBCollection list;
  EXPECT_THROW(list.Load(*filer), EReadError);
  // No capacity at all shows that the count was checked before any memory was taken for it.
  EXPECT_EQ(list.Capacity(), 0);
}

// By default an index outside the array reads as 0; with Tolerant off the same indexes raise the
// list error.
TEST(OneDArrayTest, TolerantGetAndBounds) {
  T1DArray array;
  array.SetLength(3);
  array.Values()[2] = 42;
  EXPECT_EQ(array.Get(2), 42);
  EXPECT_EQ(array.Get(3), 0);
  EXPECT_EQ(array.Get(-1), 0);
  array.Tolerant = false;
  ExpectListError([&] { array.Get(3); }, "List index out of bounds (3)");
  ExpectListError([&] { array.Get(-1); }, "List index out of bounds (-1)");
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
}

TEST(OneDArrayTest, LoadChecksTheCountAgainstTheBytesLeft) {
  T1DArray array;
  array.Values() = {1, -2, 0x01020304};
  auto filer = Filer();
  array.Save(*filer);
  // A four-byte count, then four bytes per value, low byte first: -2 is stored as FE FF FF FF.
  EXPECT_EQ(StreamBytes(*filer), (Bytes{3, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
  filer->SetPosition(0);
  T1DArray loaded;
  loaded.Load(*filer);
  EXPECT_EQ(loaded.Values(), array.Values());

  // Three counts that cannot hold: 0x7FFFFFFF with four bytes left, -1 with none, and 2 where
  // eight bytes are needed but four remain.
  for (Bytes bad :
       {Bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{2, 0, 0, 0, 1, 0, 0, 0}}) {
    auto badFiler = Filer(bad);
    T1DArray target;
    EXPECT_THROW(target.Load(*badFiler), EReadError);
    // A refused load leaves the array empty, not sized to the stored count.
    EXPECT_EQ(target.Count(), 0);
  }
}

}  // namespace
