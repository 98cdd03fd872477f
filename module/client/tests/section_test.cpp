// The client section: the newest layout round trip, old layouts written by
// a test-only writer, and damaged sections.
#include <gtest/gtest.h>
#include <memory>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/stream.h"
#include "framework/zerorun.h"
#include "module/client/clientsection.h"
#include "module/client/testing/clientfixture.h"
#include "module/datamodel/attachment.h"

using namespace clienttest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes ahead of the section in the tests, as a file header would be.
constexpr std::int32_t kBase = 100;

// Positions inside the section count from kBase although the stream starts at 0. A directory at
// byte 40 is stored as 140, so the tests subtract kBase before they index the bytes.
Bytes SavedSection(TKBClient& client) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  client.SaveClient(filer, kBase);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// Reads the section; returns the position the reader stopped at.
std::int64_t LoadSection(TKBClient& client, const Bytes& bytes, std::int32_t version) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  client.LoadClient(filer, kBase, version);
  return filer.Position();
}

std::int32_t Int32At(const Bytes& bytes, std::size_t at) { return LoadLittleEndian<std::int32_t>(&bytes[at]); }

// Overwrites four bytes in place and checks no bounds; the bytes must already reach at + 4.
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) { StoreLittleEndian(value, &bytes[at]); }

class SectionTest : public ::testing::Test {
 protected:
  // Both files share one set of definitions, so what one client writes has the same groups and
  // forms when the other reads it.
  FakeDefinitions defs;
  FakeFile file{defs};
  FakeFile other{defs};
  TestClient& client = *file.first;
  TestClient& loaded = *other.first;
};

TEST_F(SectionTest, ClientReadsBackAndWritesTheSameBytes) {
  client.Page()->SetNumber(0, Pounds(12.5));
  client.Page()->SetText(1, "Smith");
  client.Page()->SetChoice(0, 2);
  for (int i = 0; i < 3; ++i) {
    client.AddFormCopy(kSlipCombination, kSourceEntry);
    client.SlipCopy(i)->SetNumber(1, Pounds(i + 1));
  }
  client.UserData().Put(u"Key", u"Value");
  client.ClientFlags = 0x1234;
  client.SnapShotSource = "source";
  const Bytes first = SavedSection(client);

  // The reader must stop exactly at the end of the section, which shows that the directory is the
  // last thing read.
  EXPECT_EQ(LoadSection(loaded, first, kNewestListVersion), static_cast<std::int64_t>(first.size()));
  EXPECT_EQ(loaded.Page()->GetNumber(0), Pounds(12.5));
  EXPECT_EQ(loaded.Page()->GetText(1), "Smith");
  EXPECT_EQ(loaded.Page()->GetChoice(0), 2);
  ASSERT_EQ(loaded.Slip()->GetCopyCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded.SlipCopy(i)->GetNumber(1), Pounds(i + 1));
  EXPECT_EQ(loaded.UserData().Get(u"Key"), u"Value");
  EXPECT_EQ(loaded.ClientFlags, 0x1234);
  EXPECT_EQ(loaded.SnapShotSource, "source");
  EXPECT_EQ(loaded.GetChangeSource(), kSourceEntry);
  // Writing the loaded client again also covers whatever the single checks above do not name: a
  // value lost in reading would change the bytes.
  EXPECT_EQ(SavedSection(loaded), first);
}

TEST_F(SectionTest, ThreeCopiesGiveThreeEntriesOfTheFormsName) {
  for (int i = 0; i < 3; ++i) client.AddFormCopy(kSlipCombination, kSourceEntry);
  const Bytes bytes = SavedSection(client);
  // The section starts with the four-byte directory position, then the two-byte count, whose low
  // byte is looked at here.
  ASSERT_EQ(bytes[4], 3);  // GroupCount: the empty page is not written
  const std::size_t directory = static_cast<std::size_t>(Int32At(bytes, 0) - kBase);
  // A two-byte length of 5, the name, and a zero byte. The size 8 is given because the text
  // contains zeros, at which a plain literal would end. A four-byte block position follows each
  // entry, so the entries stand 12 bytes apart: at 0, 12 and 24 from the directory.
  const std::string entry = std::string(
      "\x05\x00"
      "BSLIP\x00",
      8);
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = directory + static_cast<std::size_t>(i) * (entry.size() + 4);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + entry.size())),
              entry);
  }
}

TEST_F(SectionTest, EmptyClientWritesAnEmptyDirectoryAtTheEnd) {
  const Bytes bytes = SavedSection(client);
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 0);
  // With no blocks and no entries the directory starts where the section ends, so its position is
  // the size plus kBase.
  EXPECT_EQ(Int32At(bytes, 0), static_cast<std::int32_t>(bytes.size()) + kBase);
}

TEST_F(SectionTest, SavingClearsTheEntryAndCalculationMarks) {
  client.Page()->SetNumber(0, Pounds(1));
  // Each of the three fields is set under its own change source, so that marks of both kinds are
  // there to be cleared.
  client.SetChangeSource(kSourceCalculation);
  client.Page()->SetNumber(1, Pounds(2));
  client.SetChangeSource(kSourceEntry);
  client.Page()->SetNumber(2, Pounds(3));
  SavedSection(client);
  // The marks are looked for in the client that was saved, not in a reloaded one: saving changes
  // the flags in memory.
  for (std::int16_t field = 0; field < 3; ++field) EXPECT_EQ(client.Page()->GetNumberFlags(field) & 0xC0, 0) << field;
}

// --- old layouts, written by hand ------------------------------------------------------------------------------

struct OldEntry {
  // The name as the directory has it, a letter ahead of the form's template name, as in "APAGE".
  std::string name;
  Bytes record;                                                    // the group's record, unpacked
  std::vector<std::pair<std::int16_t, std::int16_t>> attachments;  // (row, text field) with v < 293
};

struct OldSection {
  std::int32_t version;
  std::uint8_t printJobs = 0;
  std::uint8_t oldSnapShot = 0;  // 272 to 281: CurrentSnapShot + 1
  std::vector<OldEntry> entries;
};

// Takes a temporary, so a list can be made in the call just to get the bytes that an empty one
// writes.
Bytes EmptyList(TKBCollection&& list) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  list.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

// Writes a section field by field as the given version had it. The owner is needed only to
// construct the empty lists. The order of the version checks is the order in the file and must not
// be rearranged.
Bytes WriteOldSection(TestClient& owner, const OldSection& s) {
  const std::int32_t v = s.version;
  TKBFiler f(std::make_unique<TMemoryStream>());
  // Holds the place of the directory position, which is known only after the blocks are written.
  f.WriteInt32(0);
  f.WriteInt16(static_cast<std::int16_t>(s.entries.size()));
  if (v <= 277) f.WriteString("obsolete");
  if (v >= 260) f.WriteUInt8(s.printJobs);
  if (v >= 263 && v <= 277) f.WriteUInt8(9);
  // The nines are filler that a reader must step over. After the string, version 271 has 11 bytes
  // up to the selection list (1 + 1 + 8 + 1), and version 275 has 15, its extra number standing
  // before the last byte.
  if (v >= 271 && v <= 277) f.WriteInt32(9), f.WriteInt32(9);
  if (v >= 275 && v <= 277) f.WriteInt32(9);
  if (v >= 271 && v <= 277) f.WriteUInt8(9);
  if (v >= 287) f.WriteUInt16(0);
  auto write = [&f](const Bytes& b) { f.Write(b.data(), b.size()); };
  write(EmptyList(TFormSelectionList(&owner)));
  if (v >= 282) {
    f.WriteString("");
    f.WriteInt32(-1);
    write(EmptyList(TSnapShotList(&owner)));
  } else if (v >= 272) {
    f.WriteUInt8(s.oldSnapShot);
    f.WriteString("src");
    // The old layout has a fixed pair of snapshots, each with kind, duplicates, ownership and a
    // count of 0. Kind 0 marks one that was never taken, yet its bytes are still there.
    for (std::uint8_t kind : {1, 0}) {  // the period snapshot taken, the second not
      f.WriteUInt8(kind);
      f.WriteUInt8(kDuplicatesIgnore);
      f.WriteUInt8(kOwnsRecords);
      f.WriteInt32(0);
    }
  }
  if (v >= 300) write(EmptyList(TTopicStack(&owner)));
  if (v >= 286) write(EmptyList(TUserDataList()));
  std::vector<std::int32_t> positions;
  for (const OldEntry& entry : s.entries) {
    positions.push_back(static_cast<std::int32_t>(f.Position()) + kBase);
    TMemoryStream packed;
    ZeroRunPack(TMemoryStream(entry.record), packed);
    // The size ahead of a block is that of the packed bytes, not of the record.
    f.WriteInt32(static_cast<std::int32_t>(packed.Bytes().size()));
    write(packed.Bytes());
    // Before 293 the attachments follow each block as a count and, for each, a row and the
    // attachment. Later they are part of the record itself.
    if (v < 293) {
      f.WriteInt32(static_cast<std::int32_t>(entry.attachments.size()));
      for (auto [row, field] : entry.attachments) {
        f.WriteInt16(row);
        TAttachment attachment(field, kQRefText);
        attachment.Note = "note";
        attachment.Save(f);
      }
    }
  }
  const std::int32_t directory = static_cast<std::int32_t>(f.Position()) + kBase;
  for (std::size_t i = 0; i < s.entries.size(); ++i) {
    f.WriteString(s.entries[i].name);
    f.WriteUInt8(0);
    f.WriteInt32(positions[i]);
  }
  Bytes bytes = static_cast<TMemoryStream*>(f.Stream())->Bytes();
  // Done on the copied bytes, since the stream has already moved past the start.
  PutInt32(bytes, 0, directory);
  return bytes;
}

// The page's record in a layout from 282 to 292: the newest one without
// its (empty) attachment list.
Bytes PageRecordBefore293(TestClient& source) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  source.Page()->Save(filer);
  Bytes bytes = static_cast<TMemoryStream*>(filer.Stream())->Bytes();
  // The empty list is the last two bytes of the record. The source page must have no attachments,
  // or this would cut into one.
  bytes.resize(bytes.size() - 2);
  return bytes;
}

TEST_F(SectionTest, OldLayoutsRead) {
  // The versions stand on both sides of the changes in layout: 258 is before the print-jobs byte,
  // 277 is the last with the filler, 281 the last with the paired snapshots.
  for (std::int32_t version : {258, 260, 263, 271, 275, 277, 281, 286, 287, 300}) {
    SCOPED_TRACE(version);
    // Up to 277 a set print-jobs byte is ignored; later it would need a list.
    const std::uint8_t jobsByte = version <= 277 ? 1 : 0;
    FakeFile target(defs);
    target.version = version;
    const Bytes bytes = WriteOldSection(*target.first, {version, jobsByte, 0, {}});
    // Starts at -1 so that a load that throws also fails the check of the end position.
    std::int64_t end = -1;
    EXPECT_NO_THROW(end = LoadSection(*target.first, bytes, version));
    EXPECT_EQ(end, static_cast<std::int64_t>(bytes.size()));
    EXPECT_FALSE(target.first->HasPrintJobs) << version;

    // A group the module does not have is refused, not skipped with its
    // figures.
    FakeFile gone(defs);
    gone.version = version;
    // The three record bytes are never meant to be read as figures; the unknown name alone must
    // stop the load.
    EXPECT_THROW(LoadSection(*gone.first,
                             WriteOldSection(*gone.first, {version, jobsByte, 0, {{"GONE", {1, 2, 3}, {}}}}), version),
                 ECorruptData);
  }
}

TEST_F(SectionTest, Version281ReadsTheOldSnapshots) {
  other.version = 281;
  // The old snapshot byte is the current one plus 1, so the 0 written here reads back as -1, no
  // snapshot chosen.
  LoadSection(loaded, WriteOldSection(loaded, {281, 0, 0, {}}), 281);
  EXPECT_EQ(loaded.GetCurrentSnapShot(), -1);
  ASSERT_EQ(loaded.SnapShots().Count(), 1);  // the second was never taken
  EXPECT_EQ(loaded.SnapShots().SnapShot(0)->SnapKind, 1);
  EXPECT_EQ(loaded.SnapShotSource, "src");
}

TEST_F(SectionTest, Version292ReadsAttachmentListsAfterBlocks) {
  client.Page()->SetNumber(0, Pounds(4));
  other.version = 292;
  const Bytes bytes = WriteOldSection(loaded, {292, 0, 0, {{"APAGE", PageRecordBefore293(client), {{0, 1}, {0, 7}}}}});
  ASSERT_THROW(LoadSection(loaded, bytes, 292), ECorruptData);  // field 7 does not exist

  // A new file is used because the failed load may have left part of its data in the first client.
  FakeFile again(defs);
  again.version = 292;
  const Bytes good = WriteOldSection(*again.first, {292, 0, 0, {{"APAGE", PageRecordBefore293(client), {{0, 1}}}}});
  LoadSection(*again.first, good, 292);
  EXPECT_EQ(again.first->Page()->GetNumber(0), Pounds(4));
  EXPECT_NE(again.first->Page()->FindAttachment({1, kQRefText}), nullptr);
}

// --- damage ---------------------------------------------------------------------------------------------------

TEST_F(SectionTest, DamagedPositionsAndSizesAreCorruptData) {
  client.Page()->SetNumber(0, Pounds(4));
  const Bytes good = SavedSection(client);
  const std::int32_t directory = Int32At(good, 0);
  // Within the directory's first entry the block position comes after the two-byte length, the
  // five letters of "APAGE" and the zero byte, so 8 bytes in.
  const std::size_t entryPosition = static_cast<std::size_t>(directory - kBase) + 2 + 5 + 1;
  // The block starts with its packed size, so damage at this index changes the size and not the
  // data.
  const std::size_t block = static_cast<std::size_t>(Int32At(good, entryPosition) - kBase);
  struct Damage {
    const char* what;
    std::size_t at;
    std::int32_t value;
  };
  // Near misses count as much as wild values. A directory 6 bytes before the end leaves no room
  // for its 12-byte entry, and a block moved by 1, or a size short by 1, no longer joins up with
  // what stands next to it. kBase + 6 points just behind the position and the count.
  const Damage cases[] = {
      {"directory before the base", 0, kBase - 1},
      {"directory past the end", 0, static_cast<std::int32_t>(good.size()) + kBase - 6},
      {"directory far past the end", 0, 0x7FFFFFFF},
      {"block before the base", entryPosition, 3},
      {"block past the end", entryPosition, static_cast<std::int32_t>(good.size()) + kBase},
      {"packed size past the end", block, 0x10000},
      {"negative packed size", block, -1},
      {"block moved off the end of the lists", entryPosition, Int32At(good, entryPosition) + 1},
      {"packed size a byte short of the block", block, Int32At(good, block) - 1},
      {"directory among the lists", 0, kBase + 6},
  };
  for (const Damage& damage : cases) {
    // Each case damages a new copy, so that only one value is wrong at a time.
    Bytes bytes = good;
    PutInt32(bytes, damage.at, damage.value);
    FakeFile target(defs);
    EXPECT_THROW(LoadSection(*target.first, bytes, kNewestListVersion), ECorruptData) << damage.what;
  }
  Bytes negative = good;
  // Sets both bytes of the count, which as a signed 16-bit number is -1.
  negative[4] = 0xFF, negative[5] = 0xFF;
  FakeFile target(defs);
  EXPECT_THROW(LoadSection(*target.first, negative, kNewestListVersion), ECorruptData);
}

}  // namespace
