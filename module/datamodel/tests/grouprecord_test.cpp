// The group record: its bytes, the older layouts, links and attachments
// carried in it, and damaged records.
#include <gtest/gtest.h>
#include <memory>

#include "framework/filer.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/testing/fakeclient.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The filer owns the memory stream and both go when this returns, so the bytes are handed back by
// value.
Bytes Saved(TPrimativeGroup& group) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  group.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// A record starts with its counts and holds no version of its own, so the caller has to say which
// layout the bytes follow.
void Load(TPrimativeGroup& group, const Bytes& bytes, std::int32_t version) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  group.Load(filer, version);
}

// Writes a record by hand through a filer.
class RecordWriter {
 public:
  RecordWriter() : filer_(std::make_unique<TMemoryStream>()) {}
  // This and the other writers return the object itself, so a record is put together as one
  // chained expression in the order of its bytes.
  RecordWriter& I16(std::int16_t v) {
    filer_.WriteInt16(v);
    return *this;
  }
  RecordWriter& U16(std::uint16_t v) {
    filer_.WriteUInt16(v);
    return *this;
  }
  RecordWriter& I32(std::int32_t v) {
    filer_.WriteInt32(v);
    return *this;
  }
  RecordWriter& I64(std::int64_t v) {
    filer_.WriteInt64(v);
    return *this;
  }
  RecordWriter& U8(std::uint8_t v) {
    filer_.WriteUInt8(v);
    return *this;
  }
  RecordWriter& Str(const std::string& v) {
    filer_.WriteString(v);
    return *this;
  }
  // The cast relies on the constructor having made the stream a TMemoryStream.
  Bytes Done() { return static_cast<TMemoryStream*>(filer_.Stream())->Bytes(); }

 private:
  TKBFiler filer_;
};

class GroupRecordTest : public ::testing::Test {
 protected:
  GroupRecordTest() {
    // The default is stored for item 0, field 2. "Page" sorts before "Rows" and so becomes item 0,
    // where amount 2 starts at 55. It has to be added before AssignIndexes, since a group takes
    // its defaults when it gets its index.
    client.AddDefault(0, 2, kQRefNumber, 55 * kAmountScale);
    page = client.AddPage("Page", 3, 1, 1);
    rows = client.AddTable("Rows", 1, 0, 0);
    client.AssignIndexes();
  }

  FakeClient client;
  TSingleGroup* page;
  TExpandingGroup* rows;
};

// Pins the layout byte by byte: three 16-bit counts, then amounts, texts and choices with their
// 32-bit flag words, then the link and attachment counts. Numbers are stored low byte first, so
// the amount 0x0102 starts with 02 01 and the flag word 0x00010041 becomes 41 00 01 00. The text
// carries a 16-bit length of 1 before its 'A'.
TEST(GroupRecordBytes, SaveWritesTheNewestLayout) {
  TSingleGroup group(nullptr, "", -1, 0, 1, 1, 1);
  group.SetNumber(0, 0x0102);
  group.SetNumberFlagBits(0, 0, 0x00010041);
  group.SetText(0, "A");
  group.SetChoice(0, 7);
  group.SetChoiceFlagBits(0, 0, ofaOverride);
  Bytes expected = {1,    0,    1,    0, 1, 0,        // counts
                    0x02, 0x01, 0,    0, 0, 0, 0, 0,  // amount
                    0x41, 0,    0x01, 0,              // its flag word
                    1,    0,    'A',  0, 0, 0, 0,     // text and flag word
                    7,    1,    0,    0, 0,           // choice and flag word
                    0,    0,    0,    0};             // no links, no attachments
  EXPECT_EQ(Saved(group), expected);
}

TEST_F(GroupRecordTest, NewestRecordReadsBackToTheSameBytes) {
  page->SetNumber(0, -5 * kAmountScale);
  page->SetNumberFlagBits(1, 0, ffReviewMarkMask);
  page->SetText(0, "Name");
  page->SetChoice(0, 2);
  page->AddAttachment(new TAttachment(0, kQRefText));
  auto* memo = static_cast<TAttachment*>(page->FindAttachment({0, kQRefText}));
  memo->Note = "memo";
  memo->Worksheet = std::make_unique<TKBSpreadCalcData>();
  // AddRow gives the index of the new row, and the link is to that row, but the record names it by
  // its table, "Rows".
  page->LinkGroup(rows->GetRow(rows->AddRow()));
  Bytes first = Saved(*page);

  // The copy has the item index and the shape of page, so both start from the same defaults and a
  // difference in the bytes can only come from the record.
  TSingleGroup copy(&client, "", 0, 0, 3, 1, 1);
  Load(copy, first, kFileFormatVersion);
  EXPECT_EQ(copy.GetText(0), "Name");
  ASSERT_NE(copy.LinkFixUps(), nullptr);
  EXPECT_EQ(copy.LinkFixUps()->Items(0)->Name, "Rows");
  // Loading leaves each link as a record holding a name. Only ResolveLinks turns it into a link to
  // a group and drops the records, so the comparison of the saved bytes has to come after it.
  copy.ResolveLinks();
  EXPECT_EQ(copy.LinkFixUps(), nullptr);
  auto* readMemo = static_cast<TAttachment*>(copy.FindAttachment({0, kQRefText}));
  ASSERT_NE(readMemo, nullptr);
  EXPECT_EQ(readMemo->Owner, &copy);
  EXPECT_NE(readMemo->Worksheet, nullptr);
  EXPECT_EQ(Saved(copy), first);
  copy.RemoveLinks(kRemoveOneSidedLinks);  // the row holds no link back to the copy
}

TEST_F(GroupRecordTest, OldRecordsReadNarrowFlagWordsAndNoLinksOrAttachments) {
  // The older layout has 16-bit flag words, link records that start at the name, and nothing after
  // the links. The record holds amount 3 and choice 4, each followed by its flag word, and one
  // link to the first row of "Rows".
  Bytes v281 = RecordWriter()
                   .I16(1)
                   .I16(0)
                   .I16(1)
                   .I64(3)
                   .U16(0x8001)
                   .U8(4)
                   .U16(0x0020)
                   .I16(1)
                   .Str("Rows")
                   .I16(0)
                   .I16(0)  // a link, without client number
                   .Done();
  Load(*page, v281, 281);
  EXPECT_EQ(page->GetNumber(0), 3);
  // The narrow word is widened without its sign: 0x8001 becomes 0x00008001, not 0xFFFF8001, which
  // would set sixteen marks nobody made.
  EXPECT_EQ(page->GetNumberFlags(0), 0x00008001);
  EXPECT_EQ(page->GetChoiceFlags(0), 0x20);
  ASSERT_NE(page->LinkFixUps(), nullptr);
  // With no client number in the record, the link is taken to lie within the group's own client.
  EXPECT_EQ(page->LinkFixUps()->Items(0)->ClientNo, page->ClientNo());
  EXPECT_EQ(page->Attachments(), nullptr);

  TSingleGroup old(&client, "", 0, 0, 3, 1, 1);
  // This layout ends right after the values: one amount of 9 and its flag word, without even a
  // link count. Reading a count here would run past the end.
  Bytes v263 = RecordWriter().I16(1).I16(0).I16(0).I64(9).U16(1).Done();
  Load(old, v263, 263);
  EXPECT_EQ(old.GetNumber(0), 9);
  EXPECT_EQ(old.LinkFixUps(), nullptr);
}

TEST_F(GroupRecordTest, ShorterRecordsKeepDefaultsAndLongerOnesExtendUntilResetShape) {
  // One amount of 4 with its flag word, no texts or choices, and zero links and attachments.
  // Amounts 1 and 2 lie beyond the record and are left as they were.
  Bytes shorter = RecordWriter().I16(1).I16(0).I16(0).I64(4).I32(0).I16(0).I16(0).Done();
  Load(*page, shorter, kFileFormatVersion);
  EXPECT_EQ(page->GetNumber(0), 4);
  EXPECT_EQ(page->GetNumber(2), 55 * kAmountScale);  // the default stays
  EXPECT_EQ(page->GetNumberCount(), 3);

  RecordWriter longer;
  longer.I16(5).I16(0).I16(0);
  for (int i = 0; i < 5; ++i) longer.I64(i + 1);
  // The record holds all its amounts before the first of their flag words, so the words need a
  // loop of their own.
  for (int i = 0; i < 5; ++i) longer.I32(0);
  Load(*page, longer.I16(0).I16(0).Done(), kFileFormatVersion);
  EXPECT_EQ(page->GetNumberCount(), 5);
  EXPECT_EQ(page->GetNumber(4), 5);
  page->ResetShape();
  EXPECT_EQ(page->GetNumberCount(), 3);
}

// The record taken from a group in memory leaves the group as reading the
// source's saved record does: its values over the defaults (a 0 included),
// a longer shape taken, values beyond a shorter one kept.
TEST_F(GroupRecordTest, ARecordTakenInMemoryIsTheRecordReadFromItsBytes) {
  // Without a client these groups take no defaults, so every value in them is 0 or empty until it
  // is set.
  auto blank = [] { return std::make_unique<TSingleGroup>(nullptr, "", -1, 0, 3, 1, 1); };
  std::vector<std::unique_ptr<TSingleGroup>> sources;
  sources.push_back(blank());  // never written: its 0 replaces the default 55
  sources.push_back(blank());
  sources.back()->SetNumber(2, 7);
  sources.back()->SetTextFlagBits(0, 0, ofaOverride);
  sources.push_back(blank());
  sources.back()->SetText(0, "only a text");
  sources.back()->SetChoice(0, 3);
  sources.push_back(std::make_unique<TSingleGroup>(nullptr, "", -1, 0, 5, 2, 0));  // another shape
  sources.back()->SetNumber(4, 9);
  sources.back()->SetText(1, "beyond");
  sources.push_back(std::make_unique<TSingleGroup>(nullptr, "", -1, 0, 1, 0, 0));  // a shorter one
  // What the taking group held before: each kind of value and a flag word.
  auto prepare = [](TSingleGroup& group) {
    // The last source has one amount and no texts or choices, so all three of these settings lie
    // beyond its record, while the blank sources cover all three places. Both outcomes are
    // compared.
    group.SetChoice(0, 1);
    group.SetText(0, "held before");
    group.SetNumberFlagBits(1, 0, ofaOverride);
  };
  // Two groups with the same start take the same source, one through its saved bytes and one
  // straight from memory. Comparing their own saved bytes covers values, flag words and counts in
  // one go.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    TSingleGroup read(&client, "", 0, 0, 3, 1, 1);
    prepare(read);
    Load(read, Saved(*sources[i]), kFileFormatVersion);
    TSingleGroup taken(&client, "", 0, 0, 3, 1, 1);
    prepare(taken);
    taken.LoadRecordOf(*sources[i]);
    EXPECT_EQ(Saved(taken), Saved(read)) << "source " << i;
  }
  TSingleGroup taken(&client, "", 0, 0, 3, 1, 1);
  ASSERT_EQ(taken.GetNumber(2), 55 * kAmountScale);
  taken.LoadRecordOf(*sources[0]);
  EXPECT_EQ(taken.GetNumber(2), 0);
}

TEST_F(GroupRecordTest, DamagedRecordsAreRefused) {
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // Each record goes wrong at one point and is well formed up to there. For example, 3000 amounts
  // would need 24000 bytes where 8 follow, and a text length of 10 has fewer bytes than that
  // behind it. The last record holds two complete attachments with the same field and kind, which
  // is refused because a field takes one attachment.
  const Damage cases[] = {
      {"negative count", RecordWriter().I16(-1).I16(0).I16(0).Done()},
      {"count beyond the bytes", RecordWriter().I16(3000).I16(0).I16(0).I64(1).Done()},
      {"truncated text", RecordWriter().I16(0).I16(1).I16(0).I16(10).Str("ab").Done()},
      {"link count beyond the bytes", RecordWriter().I16(0).I16(0).I16(0).I16(200).I16(0).Done()},
      {"negative attachment count", RecordWriter().I16(0).I16(0).I16(0).I16(0).I16(-2).Done()},
      {"worksheet flag 2", RecordWriter().I16(0).I16(0).I16(0).I16(0).I16(1).I16(0).U8(0).U8(1).U8(2).Str("").Done()},
      {"two attachments of one field", RecordWriter()
                                           .I16(0)
                                           .I16(0)
                                           .I16(0)
                                           .I16(0)
                                           .I16(2)
                                           .I16(0)
                                           .U8(0)
                                           .U8(1)
                                           .U8(0)
                                           .Str("")
                                           .I16(0)
                                           .U8(0)
                                           .U8(1)
                                           .U8(0)
                                           .Str("")
                                           .Done()},
  };
  for (const Damage& c : cases) {
    // A new group for each case, so that what one damaged record left behind cannot decide the
    // next.
    TSingleGroup group(&client, "", 0, 0, 3, 1, 1);
    EXPECT_THROW(Load(group, c.bytes, kFileFormatVersion), Exception) << c.what;
  }
}

}  // namespace
