#include "framework/moduledef/auditdefs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/auditindex.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tests/storedbytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An AUDIT resource: the caption table, then three definitions.
StoredBytes AuditFixture() {
  StoredBytes b;
  // Captions: Duplicates, Ownership, count, (key, text) items.
  b.U8(0).U8(2).I32(3);
  b.I32(0).Str("Paper %s").I32(1).Str("FBI %s").I32(3).Str("Tax Tip");
  // Definitions: Ownership, count.
  b.U8(2).I32(3);
  // 0: no links, so the field count follows the link count at once.
  b.U8(0);
  b.U8(2).I32(0x00420001).I32(-1);
  b.U8(0x0A);
  b.U8(1).I32(77);
  b.U8(21).U8(0x11).I32(0).I16(3);
  b.Str("Missing pay").Str("").Str("Enter the pay in box 1.8");
  // 1: one form link, a gateway error number and an EDI code.
  b.U8(1).U8(4).I32(66).U8(0xAB).U8(0xCD);
  b.U8(0);
  b.U8(0);
  b.U8(0);
  b.U8(1).U8(0).I32(3001).I16(-1);
  b.Str("").Str("e1001").Str("The gateway refused the postcode");
  // 2: a negative error number, no code.
  b.U8(0).U8(0).U8(0).U8(0).U8(2).U8(0).I32(-5).I16(0);
  b.Str("").Str("").Str("Check");
  return b;
}

TEST(AuditCollectionTest, ReadsTheResourceAndWritesTheSameBytes) {
  StoredBytes fixture = AuditFixture();
  TAuditCollection audits;
  audits.Load(*fixture.Reader());
  ASSERT_EQ(audits.Count(), 3);
  EXPECT_EQ(audits.CategoryCaptions->GetString(1), "FBI %s");

  const TAuditRecord* first = audits.Items(0);
  EXPECT_TRUE(first->Links.empty());
  EXPECT_EQ(first->FieldRefs, (std::vector<int32_t>{0x00420001, -1}));
  EXPECT_EQ(first->Option10, 0x0A);
  EXPECT_EQ(first->Values, (std::vector<int32_t>{77}));
  EXPECT_EQ(first->DefaultCategory, 21);
  EXPECT_EQ(first->Option17, 0x11);
  EXPECT_EQ(first->FilingErrorNumber, 0);
  EXPECT_EQ(first->Divisions, 3);
  EXPECT_EQ(first->Label, "Missing pay");
  EXPECT_EQ(first->Text, "Enter the pay in box 1.8");

  const TAuditRecord* second = audits.Items(1);
  ASSERT_EQ(second->Links.size(), 1u);
  EXPECT_EQ(second->Links[0].Kind, 4);
  EXPECT_EQ(int32_t{second->Links[0].Value}, 66);  // a packed field: copied, not bound
  EXPECT_EQ(second->Links[0].Extra[0], 0xAB);
  EXPECT_EQ(second->Links[0].Extra[1], 0xCD);
  EXPECT_EQ(second->FilingErrorNumber, 3001);
  EXPECT_EQ(second->Divisions, -1);
  EXPECT_EQ(second->EDICode, "e1001");

  auto writer = NewWriter();
  audits.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), fixture.Bytes());
}

TEST(AuditCollectionTest, ShortResourcesRaiseTheReadError) {
  std::vector<uint8_t> bytes = AuditFixture().Bytes();
  for (std::size_t cut : {std::size_t{3}, std::size_t{40}, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    TAuditCollection audits;
    EXPECT_THROW(audits.Load(*StoredBytes().Raw({bytes.begin(), bytes.end() - cut}).Reader()), EReadError);
  }
  // A link count larger than the bytes left is refused before reading links.
  StoredBytes links;
  links.U8(0).U8(2).I32(0).U8(2).I32(1).U8(200).U8(4).I32(1);
  TAuditCollection audits;
  EXPECT_THROW(audits.Load(*links.Reader()), EReadError);
  EXPECT_EQ(audits.Count(), 0);
}

TEST(AuditCollectionTest, OverlongListsAreRefusedBeforeAnythingIsWritten) {
  TAuditRecord record;
  record.Label = "x";
  record.Values.assign(256, 0);
  auto writer = NewWriter();
  EXPECT_THROW(record.Write(*writer), EWriteError);
  EXPECT_TRUE(WrittenBytes(*writer).empty());
}

TEST(AuditCollectionTest, CategoryNamesJoinTheCaptionsOfTheSetBits) {
  TAuditCollection audits;
  audits.CategoryCaptions->SetString(0, "Paper %s");
  audits.CategoryCaptions->SetString(1, "FBI %s");
  audits.CategoryCaptions->SetString(15, "Last");
  const struct {
    int16_t bits;
    const char* names;
  } cases[] = {
      {0x0003, "Paper %s/FBI %s"},
      {0x0000, ""},
      {0x0021, "Paper %s/"},  // bit 5 has no caption: an empty part after the "/"
      {0x0020, ""},           // ... and nothing when no caption precedes it
      {0x0022, "FBI %s/"},
      {static_cast<int16_t>(0x8001), "Paper %s/Last"},  // bit 15 of a negative mask
  };
  for (const auto& c : cases) EXPECT_EQ(audits.GetCategoryNames(c.bits), c.names) << c.bits;
}

TEST(AuditIndexesTest, OnlyDefinitionsWithACodeOrAPositiveNumberAreIndexed) {
  TAuditCollection audits;
  audits.Load(*AuditFixture().Reader());

  TEFILEErrorCollection byNumber;
  byNumber.Build(audits);
  ASSERT_EQ(byNumber.Count(), 1);
  EXPECT_EQ(byNumber.Search(3001), audits.Items(1));
  EXPECT_EQ(byNumber.Search(0), nullptr);
  EXPECT_EQ(byNumber.Search(-5), nullptr);

  TEDIErrorCollection byCode;
  byCode.Build(audits);
  ASSERT_EQ(byCode.Count(), 1);
  EXPECT_EQ(byCode.Search("E1001"), audits.Items(1));
  EXPECT_EQ(byCode.Search(""), nullptr);
  EXPECT_EQ(byCode.Search("e1002"), nullptr);
  EXPECT_EQ(audits.IndexOf(byCode.Search("e1001")), 1);
}

// ---- definitions loaded from a module resource, read on first use ----

constexpr int32_t kDefinitionCount = 40;
constexpr int32_t kAfterAudits = 0x5EC0DE;  // what the record's next reader finds

// Definition i as the module compiler could make it: the first carries every
// list and text, the last none.
void AddDefinition(TAuditCollection& audits, int32_t i) {
  auto* record = NewRecord<TAuditRecord>();
  if (i < kDefinitionCount - 1) {
    for (int32_t link = 0; link <= i % 3; ++link) {
      record->Links.push_back({static_cast<uint8_t>(link + 3), 1000 + i, {static_cast<uint8_t>(i), 0xCD}});
    }
    record->FieldRefs = {0x00420000 + i, -1};
    record->Option10 = static_cast<uint8_t>(i);
    record->Values.assign(static_cast<std::size_t>(i % 4), -i);
    record->DefaultCategory = 21;
    record->Option17 = 0x11;
    record->FilingErrorNumber = i % 5 == 0 ? 3000 + i : -i;
    record->Divisions = static_cast<int16_t>(i - 20);
    record->Label = "Definition " + std::to_string(i);
    if (i % 7 == 0) record->EDICode = "e" + std::to_string(1000 + i);
    record->Text = "A message longer than a short string, number " + std::to_string(i);
  }
  audits.Add(record);
}

// The AUDIT record of Count definitions as the collection's own writer
// stores it.
Bytes AuditRecord(int32_t count, bool withFollower = false) {
  TAuditCollection audits;
  audits.CategoryCaptions->SetString(0, "Paper %s");
  audits.CategoryCaptions->SetString(3, "Tax Tip");
  for (int32_t i = 0; i < count; ++i) AddDefinition(audits, i);
  auto writer = NewWriter();
  audits.Save(*writer);
  if (withFollower) writer->WriteInt32(kAfterAudits);
  return WrittenBytes(*writer);
}

// A reader over Record as a resource of a module of its own; only the
// reader's stream holds the module.
std::unique_ptr<TKBFiler> ResourceReader(Bytes record) {
  ResourceBlobWriter blob;
  blob.Add("_AUDIT", std::move(record));
  ModuleHandle module = ResourceModule::FromBytes(blob.Bytes());
  const std::span<const uint8_t> bytes = *module->Find("_AUDIT");
  return std::make_unique<TKBFiler>(std::make_unique<TResourceStream>(std::move(module), bytes));
}

Bytes Written(const TAuditRecord& record) {
  auto writer = NewWriter();
  record.Write(*writer);
  return WrittenBytes(*writer);
}

// What a load leaves: whether it raised the read error, and every
// definition kept, as the writer stores it.
struct Outcome {
  bool readError = false;
  std::vector<Bytes> definitions;
  bool operator==(const Outcome&) const = default;
};

Outcome LoadOutcome(std::unique_ptr<TKBFiler> filer) {
  TAuditCollection audits;
  Outcome outcome;
  try {
    audits.Load(*filer);
  } catch (const EReadError&) {
    outcome.readError = true;
  }
  for (int32_t i = 0; i < audits.Count(); ++i) outcome.definitions.push_back(Written(*audits.Items(i)));
  return outcome;
}

TEST(AuditViewTest, DefinitionsAreReadOnFirstUseAndMatchAWholeRead) {
  const Bytes record = AuditRecord(kDefinitionCount, true);
  TAuditCollection whole;
  whole.Load(*StoredBytes().Raw(record).Reader());

  TAuditCollection viewed;
  {
    std::unique_ptr<TKBFiler> filer = ResourceReader(record);
    viewed.Load(*filer);
    EXPECT_EQ(filer->ReadInt32(), kAfterAudits);  // the next reader goes on where the definitions end
  }
  ASSERT_EQ(viewed.Count(), kDefinitionCount);
  EXPECT_EQ(viewed.GetCategoryNames(0x0009), "Paper %s/Tax Tip");
  for (int32_t i = 0; i < kDefinitionCount; ++i) EXPECT_EQ(viewed.At(i), nullptr) << i;  // nothing read yet

  // Last first: each definition is found by its own place, in any order.
  for (int32_t i = kDefinitionCount - 1; i >= 0; --i) {
    SCOPED_TRACE(i);
    TAuditRecord* definition = viewed.Items(i);
    EXPECT_EQ(Written(*definition), Written(*whole.Items(i)));
    EXPECT_EQ(viewed.Items(i), definition);  // read once
  }
  EXPECT_THROW(viewed.Items(kDefinitionCount), EListError);
}

TEST(AuditViewTest, UnreadDefinitionsAreWrittenAndIndexedAsAWholeRead) {
  const Bytes record = AuditRecord(kDefinitionCount);
  TAuditCollection viewed;
  viewed.Load(*ResourceReader(record));
  ASSERT_EQ(viewed.At(kDefinitionCount - 1), nullptr);
  auto writer = NewWriter();
  viewed.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), record);

  TAuditCollection indexed;
  indexed.Load(*ResourceReader(record));
  TEFILEErrorCollection byNumber;
  byNumber.Build(indexed);
  TEDIErrorCollection byCode;
  byCode.Build(indexed);
  EXPECT_EQ(byNumber.Count(), 8);  // 0, 5, ..., 35
  EXPECT_EQ(indexed.IndexOf(byNumber.Search(3035)), 35);
  EXPECT_EQ(byCode.Count(), 6);  // 0, 7, ..., 35
  EXPECT_EQ(indexed.IndexOf(byCode.Search("E1028")), 28);
}

TEST(AuditViewTest, DamagedResourcesRaiseWhatAWholeReadRaises) {
  const Bytes record = AuditRecord(kDefinitionCount);
  const std::size_t firstAt = AuditRecord(0).size();  // the first definition
  const std::size_t countAt = firstAt - sizeof(int32_t);
  constexpr int kCut = -1;
  const struct {
    const char* damage;
    std::size_t at;
    int value;  // the byte put at At, or kCut: the record cut to At bytes
  } cases[] = {
      {"cut in the captions", countAt - 3, kCut},
      {"cut before the count", countAt, kCut},
      {"cut in the first definition", firstAt + 4, kCut},
      {"cut in the last text", record.size() - 1, kCut},
      {"a count one too high", countAt, kDefinitionCount + 1},
      {"a count the bytes left cannot hold", countAt + 2, 0x10},
      {"a count beyond any list", countAt + 3, 0x7F},
      {"a foreign ownership byte", countAt - 1, kOwnsObjects},
      {"links beyond the end", firstAt, 250},
      {"a last text beyond the end", record.size() - 2, 0x10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Bytes damaged = record;
    if (c.value == kCut) {
      damaged.resize(c.at);
    } else {
      damaged[c.at] = static_cast<uint8_t>(c.value);
    }
    const Outcome whole = LoadOutcome(StoredBytes().Raw(damaged).Reader());
    EXPECT_TRUE(whole.readError);
    EXPECT_EQ(LoadOutcome(ResourceReader(damaged)), whole);
  }
}

// Readers over Record and its Index as resources of one module of their
// own; only the readers' streams hold the module.
struct IndexedReaders {
  std::unique_ptr<TKBFiler> audit;
  std::unique_ptr<TKBFiler> index;
};
IndexedReaders IndexedReader(Bytes record, Bytes index) {
  ResourceBlobWriter blob;
  blob.Add("_AUDIT", std::move(record));
  blob.Add("_AUDITINDEX", std::move(index));
  ModuleHandle module = ResourceModule::FromBytes(blob.Bytes());
  const std::span<const uint8_t> audit = *module->Find("_AUDIT");
  const std::span<const uint8_t> stored = *module->Find("_AUDITINDEX");
  return {std::make_unique<TKBFiler>(std::make_unique<TResourceStream>(module, audit)),
          std::make_unique<TKBFiler>(std::make_unique<TResourceStream>(module, stored))};
}

TEST(AuditIndexTest, IndexedDefinitionsAreReadOnRequestAsAWholeRead) {
  const Bytes record = AuditRecord(kDefinitionCount, true);
  const Bytes plain = AuditRecord(kDefinitionCount);
  TAuditCollection whole;
  whole.Load(*StoredBytes().Raw(record).Reader());

  TAuditCollection indexed;
  {
    IndexedReaders readers = IndexedReader(record, ComputeAuditIndex(plain));
    indexed.LoadIndexed(*readers.audit, readers.index.get());
    EXPECT_EQ(readers.audit->ReadInt32(), kAfterAudits);  // the next reader goes on where the definitions end
  }
  ASSERT_TRUE(indexed.Indexed());
  ASSERT_EQ(indexed.Count(), kDefinitionCount);
  EXPECT_EQ(indexed.GetCategoryNames(0x0009), "Paper %s/Tax Tip");
  for (int32_t i = 0; i < kDefinitionCount; ++i) EXPECT_EQ(indexed.At(i), nullptr) << i;
  for (int32_t i = kDefinitionCount - 1; i >= 0; --i) {
    SCOPED_TRACE(i);
    TAuditRecord* definition = indexed.Items(i);
    EXPECT_EQ(Written(*definition), Written(*whole.Items(i)));
    EXPECT_EQ(indexed.Items(i), definition);
  }
  EXPECT_THROW(indexed.Items(kDefinitionCount), EListError);

  TAuditCollection unread;
  IndexedReaders again = IndexedReader(plain, ComputeAuditIndex(plain));
  unread.LoadIndexed(*again.audit, again.index.get());
  auto writer = NewWriter();
  unread.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), plain);
}

// An indexed load keeps no entry per definition: those read are kept by
// number, found again, known by IndexOf and written in their places.
TEST(AuditIndexTest, IndexedDefinitionsReadFewKeepNoEntryArray) {
  const Bytes plain = AuditRecord(kDefinitionCount);
  TAuditCollection indexed;
  IndexedReaders readers = IndexedReader(plain, ComputeAuditIndex(plain));
  indexed.LoadIndexed(*readers.audit, readers.index.get());
  ASSERT_TRUE(indexed.Indexed());
  TAuditRecord* last = indexed.Items(kDefinitionCount - 1);
  TAuditRecord* first = indexed.Items(0);
  EXPECT_EQ(indexed.Items(kDefinitionCount - 1), last);
  EXPECT_EQ(indexed.Capacity(), 0);
  EXPECT_EQ(indexed.IndexOf(last), kDefinitionCount - 1);
  EXPECT_EQ(indexed.IndexOf(first), 0);
  EXPECT_EQ(indexed.At(kDefinitionCount - 1), nullptr);

  auto writer = NewWriter();
  indexed.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), plain);
  EXPECT_EQ(indexed.At(kDefinitionCount - 1), last);  // put in its place, the same record
  EXPECT_EQ(indexed.Items(0), first);
}

// An index that does not fit its resource is not taken: the definitions are
// then walked as with no index, and read alike.
TEST(AuditIndexTest, AnIndexThatDoesNotFitTheResourceIsNotTaken) {
  const Bytes record = AuditRecord(kDefinitionCount);
  const Bytes good = ComputeAuditIndex(record);
  const auto offsetAt = [](int32_t bound) { return TAuditIndex::kCountBytes + bound * TAuditIndex::kOffsetBytes; };
  const auto put = [](Bytes& bytes, std::size_t at, std::size_t value) {
    StoreLittleEndian(static_cast<uint32_t>(value), bytes.data() + at);
  };
  const auto get = [](const Bytes& bytes, std::size_t at) { return LoadLittleEndian<uint32_t>(bytes.data() + at); };
  const struct {
    const char* damage;
    std::function<void(Bytes&)> apply;
  } cases[] = {
      {"no bytes", [](Bytes& b) { b.clear(); }},
      {"a count one too low", [&](Bytes& b) { put(b, 0, kDefinitionCount - 1); }},
      {"a count one too high", [&](Bytes& b) { put(b, 0, kDefinitionCount + 1); }},
      {"one offset missing", [](Bytes& b) { b.resize(b.size() - TAuditIndex::kOffsetBytes); }},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }},
      {"the first definition moved", [&](Bytes& b) { put(b, offsetAt(0), get(b, offsetAt(0)) + 1); }},
      {"two starts out of order", [&](Bytes& b) { put(b, offsetAt(3), get(b, offsetAt(5))); }},
      {"the end beyond the resource", [&](Bytes& b) { put(b, offsetAt(kDefinitionCount), record.size() + 1); }},
  };
  TAuditCollection whole;
  whole.Load(*StoredBytes().Raw(record).Reader());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    Bytes damaged = good;
    c.apply(damaged);
    TAuditCollection audits;
    IndexedReaders readers = IndexedReader(record, damaged);
    audits.LoadIndexed(*readers.audit, readers.index.get());
    EXPECT_FALSE(audits.Indexed());
    ASSERT_EQ(audits.Count(), kDefinitionCount);
    EXPECT_EQ(readers.audit->Position(), static_cast<int64_t>(record.size()));
    for (int32_t i = 0; i < kDefinitionCount; ++i) EXPECT_EQ(Written(*audits.Items(i)), Written(*whole.Items(i)));
  }
}

// A taken index whose starts fit the resource but not its definitions: the
// definitions it places wrongly raise the read error when asked for, the
// others read as they lie.
TEST(AuditIndexTest, ADefinitionThatDoesNotFillItsIndexedBytesRaisesTheReadError) {
  const Bytes record = AuditRecord(kDefinitionCount);
  Bytes index = ComputeAuditIndex(record);
  const std::size_t fourth = TAuditIndex::kCountBytes + 4 * TAuditIndex::kOffsetBytes;
  ++index[fourth];  // definition 3 one byte longer, definition 4 one shorter
  TAuditCollection whole;
  whole.Load(*StoredBytes().Raw(record).Reader());
  TAuditCollection audits;
  IndexedReaders readers = IndexedReader(record, index);
  audits.LoadIndexed(*readers.audit, readers.index.get());
  ASSERT_TRUE(audits.Indexed());
  EXPECT_THROW(audits.Items(3), EReadError);
  EXPECT_THROW(audits.Items(4), EReadError);
  EXPECT_EQ(Written(*audits.Items(5)), Written(*whole.Items(5)));
  EXPECT_EQ(Written(*audits.Items(2)), Written(*whole.Items(2)));
}

TEST(AuditIndexesTest, ElementListIsSearchedByGroupThenElementAndRoundTrips) {
  // Stored in key order (a stored sorted list keeps its stored order).
  StoredBytes b;
  b.U8(0).U8(2).I32(3);
  for (auto [group, element, fill] : {std::tuple{-1, 7, 0xA2}, {5, -3, 0xA3}, {5, 2, 0xA1}}) {
    b.I16(static_cast<int16_t>(group)).I16(static_cast<int16_t>(element));
    b.Raw(std::vector<uint8_t>(20, static_cast<uint8_t>(fill)));
  }
  TEDIElementList elements;
  elements.Load(*b.Reader());
  ASSERT_EQ(elements.Count(), 3);
  ASSERT_NE(elements.Search(5, -3), nullptr);
  EXPECT_EQ(elements.Search(5, -3)->Data[19], 0xA3);
  ASSERT_NE(elements.Search(-1, 7), nullptr);
  EXPECT_EQ(elements.Search(-1, 7)->Data[0], 0xA2);
  EXPECT_EQ(elements.Search(5, 7), nullptr);
  EXPECT_EQ(elements.Search(7, -1), nullptr);
  auto writer = NewWriter();
  elements.Save(*writer);
  EXPECT_EQ(WrittenBytes(*writer), b.Bytes());

  // New entries go to their places: group first, both signed.
  TEDIElementList added;
  for (auto [group, element] : {std::pair{5, 2}, {-1, 7}, {5, -3}}) {
    auto* entry = NewRecord<TEDIElement>();
    entry->GroupNumber = static_cast<int16_t>(group);
    entry->ElementNumber = static_cast<int16_t>(element);
    added.Add(entry);
  }
  EXPECT_EQ(added.Items(0)->GroupNumber, -1);
  EXPECT_EQ(added.Items(1)->ElementNumber, -3);
  EXPECT_EQ(added.Items(2)->ElementNumber, 2);
}

}  // namespace
