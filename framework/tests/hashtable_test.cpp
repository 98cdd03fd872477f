/*
 * Exercises the prime-sized, open-addressed hash table and its node allocator through small
 * derived tables. These hold owned records, bare integers, counted objects, or entries built
 * inside allocator blocks. Each overrides methods the base calls back during Insert, Search, Load
 * and Save, so the tests can see placement, growth, freeing and stored bytes from outside. Where a
 * saved stream is read again, it must first be set back to position 0.
 */
#include "framework/hashtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/tests/filertestutil.h"

namespace {

// Divides by every number up to the square root, without using the table's own prime code. The
// 64-bit type keeps d * d from overflowing for large 32-bit sizes.
bool IsPrime(int64_t n) {
  if (n < 2) return false;
  for (int64_t d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

// A named record, stored as its name and an Int32, owned as a record.
struct Entry {
  std::string name;
  int32_t value = 0;
};

class EntryTable : public TKBHashTable {
 public:
  // Ownership is set before an item can go in, because NewRecord makes the items and the tests
  // never free them themselves.
  explicit EntryTable(int32_t requestedSize = 0) : TKBHashTable(requestedSize) { SetOwnership(kOwnsRecords); }

  Key KeyOf(void* item) override { return &static_cast<Entry*>(item)->name; }
  // Must read the fields in the order WriteItem writes them. The record is made after both reads,
  // so a stream that ends early raises before there is a record to free.
  void* ReadItem(TKBFiler& filer) override {
    std::string name = filer.ReadString();
    int32_t value = filer.ReadInt32();
    return NewRecord<Entry>(name, value);
  }
  void WriteItem(TKBFiler& filer, void* item) override {
    filer.WriteString(static_cast<Entry*>(item)->name);
    filer.WriteInt32(static_cast<Entry*>(item)->value);
  }

  void Add(const std::string& name, int32_t value = 0) { Insert(NewRecord<Entry>(name, value)); }
  // Search sets index on a miss too, so its result decides whether the slot holds the record.
  Entry* Find(const std::string& name) {
    int32_t index = 0;
    return Search(&name, index) ? static_cast<Entry*>(At(index)) : nullptr;
  }
};

// Integer keys whose hash is the key itself, to place items on chosen slots.
class SlotTable : public TKBHashTable {
 public:
  SlotTable() : TKBHashTable(0) {}
  // The items are addresses of ints and serve as their own keys. The tests use small values, so
  // the subtraction cannot overflow.
  int Compare(Key a, Key b) override { return *static_cast<const int*>(a) - *static_cast<const int*>(b); }
  int32_t Hash(Key key) override { return *static_cast<const int*>(key); }
};

// Counts live instances so the tests see what a table frees.
struct Tracked : TObject {
  explicit Tracked(std::string name, int* count) : key(std::move(name)), live(count) { ++*live; }
  ~Tracked() override { --*live; }
  std::string key;
  int* live;
};

class TrackedTable : public TKBHashTable {
 public:
  TrackedTable() : TKBHashTable(0) {}
  // Items go in through ObjectItem, so they must come back through ItemObject before a member of
  // Tracked is reached.
  Key KeyOf(void* item) override { return &ItemObject<Tracked>(item)->key; }
};

std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("Field" + std::to_string(i));
  return names;
}

TEST(NextPrimeSizeTest, GivesTheDocumentedSizes) {
  struct Case {
    int32_t request;
    int32_t size;
  };
  // 4489 is 67 * 67 and 16801801 is 4099 * 4099, so a division that stopped short of the square
  // root would take them for primes. The last two sizes are the request made odd, not primes: the
  // digits of 16801803 add up to 27, so 3 divides it.
  const Case cases[] = {
      {2, 2},
      {12, 13},
      {4096, 4099},
      {4099, 4099},
      {4100, 4111},
      {4489, 4493},
      {16801801, 16801819},
      {16801802, 16801803},
      {20000000, 20000001},
  };
  for (const Case& c : cases) EXPECT_EQ(TKBHashTable::NextPrimeSize(c.request), c.size) << c.request;
}

TEST(NextPrimeSizeTest, IsTheSmallestPrimeNotBelowTheRequest) {
  // Covers the stored primes and the trial division above them.
  for (int32_t n = 3; n <= 20000; ++n) {
    int32_t expected = n;
    while (!IsPrime(expected)) ++expected;
    ASSERT_EQ(TKBHashTable::NextPrimeSize(n), expected) << n;
  }
}

TEST(HashTableTest, SizeIsNeverBelowEleven) {
  for (int32_t request : {0, -7, 1, 2, 11}) EXPECT_EQ(TKBHashTable(request).Size(), 11) << request;
  EXPECT_EQ(TKBHashTable(12).Size(), 13);
}

TEST(HashTableTest, HashesTheUpperCaseWithTheElfHash) {
  TKBHashTable table(0);
  TStringHashTable exact(0);
  struct Case {
    std::string key;
    int32_t folded;
    int32_t exact;
  };
  // Each step multiplies the hash by 16 and adds the next byte. TOTAL runs 84, 1423, 22852,
  // 365697, 5851228. The exact table takes the bytes of "Total" as they are and ends at 5991036.
  const Case cases[] = {
      {"", 0, 0},
      {"A", 65, 65},
      {"a", 65, 97},
      {"Total", 5851228, 5991036},
      // Long enough for the top bits to fold back in.
      {"TaxableIncomeAfterAllowances", 256429507, 63350691},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.Hash(&c.key), c.folded) << c.key;
    EXPECT_EQ(exact.Hash(&c.key), c.exact) << c.key;
  }
  EXPECT_EQ(table.Hash(nullptr), 0);
  std::string lower = "\xE9t\xE9", upper = "\xC9T\xC9";  // été / ÉTÉ
  EXPECT_EQ(table.Hash(&lower), table.Hash(&upper));
  std::string longKey(5000, '\xFF');
  // The ELF hash clears its top four bits at every step, so a key of any length stays below 2 to
  // the power 28.
  EXPECT_LT(table.Hash(&longKey), 1 << 28);
}

TEST(HashTableTest, KeysDifferingInCaseAreOneKeyUnlessCaseSensitive) {
  // The test owns both strings and the tables borrow them, so the one refused by the first table
  // can still go into the second.
  auto total = std::make_unique<std::string>("Total");
  auto upper = std::make_unique<std::string>("TOTAL");

  TKBHashTable folded(0);
  folded.Insert(total.get());
  try {
    folded.Insert(upper.get());
    FAIL() << "duplicate accepted";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Duplicate Object index");
  }
  EXPECT_EQ(folded.Count(), 1);
  int32_t index = -2;
  std::string probe = "total";
  EXPECT_TRUE(folded.Search(&probe, index));
  EXPECT_EQ(folded.At(index), total.get());

  TStringHashTable exact(0);
  exact.Insert(total.get());
  exact.Insert(upper.get());
  EXPECT_EQ(exact.Count(), 2);
  EXPECT_FALSE(exact.Search(&probe, index));
  EXPECT_EQ(exact.At(index), nullptr);  // the empty slot where it would go
}

TEST(HashTableTest, GrowsOnceMoreThanHalfFull) {
  EntryTable table;
  const auto names = Names(200);
  // Five items in 11 slots are within half (5 * 4 = 20 against 11 * 2 = 22). The sixth makes 24,
  // so the table grows to 23 slots.
  for (int i = 0; i < 5; ++i) table.Add(names[i]);
  EXPECT_EQ(table.Size(), 11);
  table.Add(names[5]);
  EXPECT_EQ(table.Size(), 23);

  for (int i = 6; i < 200; ++i) {
    table.Add(names[i], i);
    ASSERT_LE(int64_t{table.Count()} * 4, int64_t{table.Size()} * 2);
  }
  EXPECT_EQ(table.Count(), 200);
  EXPECT_TRUE(IsPrime(table.Size()));
  // The first six were added with the default value 0, so the value check starts at the seventh. A
  // rebuild that misplaced a record would show here.
  for (int i = 6; i < 200; ++i) {
    ASSERT_NE(table.Find(names[i]), nullptr) << names[i];
    EXPECT_EQ(table.Find(names[i])->value, i);
  }
  EXPECT_EQ(table.Find("Field200"), nullptr);
}

TEST(HashTableTest, ShrinkingRebuildGrowsAgainAndKeepsEveryItem) {
  EntryTable table(1000);
  const auto names = Names(40);
  for (const auto& name : names) table.Add(name);
  EXPECT_EQ(table.Size(), 1009);

  table.SetSize(0);  // 11 slots cannot hold 40 items: the rebuild grows on
  EXPECT_EQ(table.Count(), 40);
  EXPECT_LE(table.Count() * 4, table.Size() * 2);
  for (const auto& name : names) EXPECT_NE(table.Find(name), nullptr) << name;
}

TEST(HashTableTest, ProbesForwardAndWrapsToSlotZero) {
  SlotTable table;            // 11 slots
  int keys[] = {10, 21, 32};  // all at home slot 10
  for (int& key : keys) table.Insert(&key);
  // Key 21 finds slot 10 taken and wraps to 0. Key 32 finds 10 and 0 taken and stops at 1.
  EXPECT_EQ(table.At(10), &keys[0]);
  EXPECT_EQ(table.At(0), &keys[1]);
  EXPECT_EQ(table.At(1), &keys[2]);

  int index = -2;
  int probe = 32;
  EXPECT_TRUE(table.Search(&probe, index));
  EXPECT_EQ(index, 1);
  // 43 also starts at slot 10 and passes three unequal keys before it meets the empty slot 2. An
  // empty slot is what ends a failed search, so the table must never fill up.
  probe = 43;
  EXPECT_FALSE(table.Search(&probe, index));
  EXPECT_EQ(index, 2);
}

TEST(HashTableTest, AnEmptyTableSizedAgainStillTakesItems) {
  // An empty table keeps no slot array; its slots read empty and the first
  // insertion makes them.
  SlotTable fresh;
  int index = -2;
  int probe = 21;
  EXPECT_FALSE(fresh.Search(&probe, index));
  EXPECT_EQ(index, 10);  // the home slot
  // The next prime from 100 is 101, so the valid slots become 0 to 100, and key 21 now has home
  // slot 21 instead of 10.
  fresh.SetSize(100);
  EXPECT_EQ(fresh.Size(), 101);
  EXPECT_EQ(fresh.At(100), nullptr);
  fresh.Insert(&probe);
  EXPECT_EQ(fresh.At(21), &probe);

  EntryTable table;
  for (const std::string& name : Names(20)) table.Add(name);
  table.Clear();
  table.SetSize(50);
  table.Add("again", 7);
  EXPECT_EQ(table.Count(), 1);
  ASSERT_NE(table.Find("AGAIN"), nullptr);
  EXPECT_EQ(table.Find("again")->value, 7);
  EXPECT_EQ(table.Find(Names(20)[3]), nullptr);
}

TEST(HashTableTest, AtChecksTheSlotIndex) {
  TKBHashTable table(0);
  EXPECT_EQ(table.At(10), nullptr);
  // Eleven slots run from 0 to 10, so these are the nearest indexes outside each end.
  for (int32_t bad : {11, -1}) {
    try {
      table.At(bad);
      FAIL() << bad;
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
}

TEST(HashTableTest, RefusesANilItem) {
  TKBHashTable table(0);
  // At returns nil for an empty slot, so a nil item could not be told from no item.
  EXPECT_THROW(table.Insert(nullptr), EListError);
  EXPECT_EQ(table.Count(), 0);
}

TEST(HashTableTest, FreesItemsByOwnership) {
  int live = 0;
  {
    TrackedTable owning;
    owning.SetOwnership(kOwnsObjects);
    for (const auto& name : Names(30)) owning.Insert(ObjectItem(new Tracked(name, &live)));
    EXPECT_EQ(live, 30);
    owning.Clear();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(owning.Count(), 0);
    for (int i = 0; i < owning.Size(); ++i) EXPECT_EQ(owning.At(i), nullptr);
    // Goes in after Clear to check that the ownership set at the start still holds; otherwise the
    // count would stay at 1.
    owning.Insert(ObjectItem(new Tracked("again", &live)));
  }
  EXPECT_EQ(live, 0);  // freed by the destructor

  // Lives on the stack, so a table that was not told to own its items must leave it alone. The
  // count stays 1 because kept is still in scope.
  Tracked kept("kept", &live);
  {
    TrackedTable borrowing;
    borrowing.Insert(ObjectItem(&kept));
  }
  EXPECT_EQ(live, 1);
}

TEST(HashTableTest, SaveAndLoadKeepSizeCountAndItems) {
  EntryTable table;
  const auto names = Names(50);
  for (int i = 0; i < 50; ++i) table.Add(names[i], i * 7);

  std::unique_ptr<TKBFiler> filer(NewFilerOver());
  table.Save(*filer);
  const Bytes saved = StreamBytes(*filer);
  ASSERT_GE(saved.size(), 8u);
  // The slot count is at byte 0 and the item count at byte 4, both little-endian. The items follow
  // from byte 8 in slot order, each starting with the length of its name.
  EXPECT_EQ(LoadLittleEndian<int32_t>(&saved[0]), table.Size());
  EXPECT_EQ(LoadLittleEndian<int32_t>(&saved[4]), 50);
  // The first stored item is the one in the lowest occupied slot.
  int first = 0;
  while (table.At(first) == nullptr) ++first;
  EXPECT_EQ(saved[8], static_cast<Entry*>(table.At(first))->name.size());

  EntryTable loaded;
  filer->SetPosition(0);
  loaded.Load(*filer);
  EXPECT_EQ(loaded.Size(), table.Size());
  EXPECT_EQ(loaded.Count(), 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(loaded.Find(names[i])->value, i * 7);

  std::unique_ptr<TKBFiler> again(NewFilerOver());
  loaded.Save(*again);
  EXPECT_EQ(StreamBytes(*again), saved);  // same insertion order, same slots
}

Bytes TableHeader(int32_t size, int32_t count) {
  Bytes bytes(8);
  StoreLittleEndian(size, &bytes[0]);
  StoreLittleEndian(count, &bytes[4]);
  return bytes;
}

TEST(HashTableTest, LoadRefusesCountsAndSizesTheStreamCannotBack) {
  const Bytes item = {1, 0, 'x', 5, 0, 0, 0};  // "x" with the value 5
  Bytes oneItem = TableHeader(11, 1);
  oneItem.insert(oneItem.end(), item.begin(), item.end());

  const Bytes hostile[] = {
      TableHeader(11, 0x7FFFFFFF),  // count far beyond the bytes left
      TableHeader(11, -1),          // negative count
      TableHeader(0x7FFFFFFF, 0),   // a slot array no item needs
      [&] {                         // a second item missing
        Bytes b = TableHeader(11, 2);
        // Skips the eight header bytes of oneItem, so a single item follows a count of two.
        b.insert(b.end(), oneItem.begin() + 8, oneItem.end());
        return b;
      }(),
      [&] {  // a duplicate key
        Bytes b = TableHeader(11, 2);
        for (int twice = 0; twice < 2; ++twice) b.insert(b.end(), item.begin(), item.end());
        return b;
      }(),
  };
  for (std::size_t i = 0; i < std::size(hostile); ++i) {
    EntryTable table;
    std::unique_ptr<TKBFiler> filer(NewFilerOver(hostile[i]));
    EXPECT_THROW(table.Load(*filer), Exception) << i;
    // The refusal must come before the stated size is taken over, or 0x7FFFFFFF would become the
    // size of a slot array.
    EXPECT_LE(table.Size(), 1000) << i;
  }

  Bytes tooShort = oneItem;
  // Leaves three of the value's four bytes, so the header and the name can be read and the last
  // read fails.
  tooShort.resize(tooShort.size() - 1);
  EntryTable table;
  std::unique_ptr<TKBFiler> filer(NewFilerOver(tooShort));
  EXPECT_THROW(table.Load(*filer), EReadError);

  EntryTable good;
  std::unique_ptr<TKBFiler> goodFiler(NewFilerOver(oneItem));
  good.Load(*goodFiler);
  EXPECT_EQ(good.Find("X")->value, 5);
}

TEST(HashTableTest, LoadTakesALargeStoredSizeWhenTheTableIsThatLarge) {
  // A table created large and lightly filled stores its large size.
  EntryTable big(16384);
  big.Add("Alpha");
  std::unique_ptr<TKBFiler> filer(NewFilerOver());
  big.Save(*filer);
  filer->SetPosition(0);
  // Made as large as the saved table, because one item alone does not account for 16411 slots.
  EntryTable loaded(16384);
  loaded.Load(*filer);
  EXPECT_EQ(loaded.Size(), 16411);
  EXPECT_NE(loaded.Find("alpha"), nullptr);
}

// A table whose items are nodes of its own allocator.
class NodeTable : public TKBHashTable {
 public:
  explicit NodeTable(std::vector<int32_t>* freedBlocks) : TKBHashTable(0) {
    auto allocator = std::make_unique<TNodeAllocator>(static_cast<int32_t>(sizeof(Entry)));
    // Receives the number of nodes used, not the block's capacity, so it destroys exactly the
    // entries that were built. To the allocator a block is raw memory, so the strings would
    // otherwise never be destroyed.
    allocator->OnFreeBlock = [freedBlocks](void* first, int32_t used) {
      freedBlocks->push_back(used);
      for (int32_t i = 0; i < used; ++i) (static_cast<Entry*>(first) + i)->~Entry();
    };
    AttachAllocator(std::move(allocator));
  }
  // Clears while the object is still a NodeTable, since virtual calls made from the base's
  // destructor no longer reach its overrides. After an explicit Clear, this second one must find
  // nothing to free.
  ~NodeTable() override { Clear(); }
  Key KeyOf(void* item) override { return &static_cast<Entry*>(item)->name; }
  void Add(const std::string& name) { Insert(new (AllocNode()) Entry{name, 0}); }
};

TEST(HashTableTest, ClearReleasesAnAttachedAllocatorWithItsNodes) {
  std::vector<int32_t> freedBlocks;
  // Where an Entry takes 40 bytes this gives 204 nodes to a block, and the three extra names then
  // open a second one.
  const int32_t perBlock = 8184 / static_cast<int32_t>(sizeof(Entry));
  {
    NodeTable table(&freedBlocks);
    for (const auto& name : Names(perBlock + 3)) table.Add(name);
    EXPECT_EQ(table.Allocator()->BlockCount(), 2);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Allocator(), nullptr);
    EXPECT_THROW(table.AllocNode(), EListError);
  }
  EXPECT_EQ(freedBlocks, (std::vector<int32_t>{perBlock, 3}));
}

TEST(NodeAllocatorTest, HandsOutZeroedNodesFromChainedBlocks) {
  TNodeAllocator allocator(24);
  // 341 nodes of 24 bytes make 8184, so the 342nd allocation below needs a second block.
  EXPECT_EQ(allocator.BlockBytes(), 24 * 341);
  std::vector<unsigned char*> nodes;
  for (int i = 0; i < 342; ++i) {
    auto* node = static_cast<unsigned char*>(allocator.Alloc());
    for (int b = 0; b < 24; ++b) ASSERT_EQ(node[b], 0);
    std::fill(node, node + 24, 0xAB);  // would spill into a neighbour if nodes overlapped
    nodes.push_back(node);
  }
  EXPECT_EQ(nodes[1] - nodes[0], 24);
  EXPECT_EQ(allocator.BlockCount(), 2);
  for (unsigned char* node : nodes) EXPECT_EQ(node[0], 0xAB);

  std::vector<int32_t> used;
  allocator.OnFreeBlock = [&used](void*, int32_t n) { used.push_back(n); };
  allocator.FreeBlocks();
  EXPECT_EQ(used, (std::vector<int32_t>{341, 1}));
  EXPECT_EQ(allocator.BlockCount(), 0);
}

TEST(NodeAllocatorTest, NodesLargerThanABlockGetABlockEach) {
  TNodeAllocator allocator(10000);
  // A node above the usual block size gets a block of its own size. The last byte of a, checked
  // after b is filled, shows that the two do not overlap.
  EXPECT_EQ(allocator.BlockBytes(), 10000);
  auto* a = static_cast<unsigned char*>(allocator.Alloc());
  auto* b = static_cast<unsigned char*>(allocator.Alloc());
  std::fill(a, a + 10000, 1);
  std::fill(b, b + 10000, 2);
  EXPECT_EQ(a[9999], 1);
  EXPECT_EQ(allocator.BlockCount(), 2);
  EXPECT_THROW(TNodeAllocator(0), Exception);
}

}  // namespace
