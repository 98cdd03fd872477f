#include "framework/moduledef/auditdefs.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/moduledef/tests/storedbytes.h"

namespace {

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
      {0x0021, "Paper %s/"},         // bit 5 has no caption: an empty part after the "/"
      {0x0020, ""},                  // ... and nothing when no caption precedes it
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
