/*
 * Checks the binary form of a patch header, and of a patch record, which adds a list of URLs. A
 * header is a fixed part plus four texts and ends in a CRC over all bytes before it. The tests
 * save a sample to a memory stream, then read it back whole, altered or cut short. Loading a bad
 * header throws EFOpenError, saving an overlong text throws ERangeError, and an impossible URL
 * count throws ECorruptData.
 */
#include "updater/patch/patchheader.h"

#include <gtest/gtest.h>

#include <span>

#include "framework/errors.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/patchrecord.h"
#include "updater/patch/tests/samples.h"

namespace {

using patch::testing::SampleHeader;
using patch::testing::SampleRecord;

// Works on a copy because saving also stores the computed CRC in the header.
std::vector<std::uint8_t> Saved(TPatchHeader header) {
  TMemoryStream stream;
  header.SaveToStream(stream);
  return stream.Bytes();
}

TEST(PatchHeader, IsItsFixedSizePlusItsTexts) {
  const TPatchHeader header = SampleHeader();
  const std::size_t texts = header.PatchTo.FileName().size() + header.PatchFrom.FileName().size() +
                            header.FileDescription.size() + header.Directory.size();
  // The length prefixes of the texts belong to the fixed size, as a header with empty texts takes
  // exactly that many bytes.
  EXPECT_EQ(Saved(header).size(), patch::kHeaderFixedSize + texts);
  EXPECT_EQ(Saved(TPatchHeader{}).size(), patch::kHeaderFixedSize);
}

TEST(PatchHeader, ReadsBackEqual) {
  TPatchHeader written = SampleHeader();
  TMemoryStream stream;
  written.SaveToStream(stream);
  stream.SetPosition(0);
  TPatchHeader read;
  read.LoadFromStream(stream);
  EXPECT_EQ(read, written);
  EXPECT_EQ(stream.Position(), stream.Size());
  // The CRC covers every byte before it.
  std::vector<std::uint8_t> bytes = stream.Bytes();
  // The last 4 bytes are the CRC itself and are left out of the sum.
  EXPECT_EQ(written.HeaderCRC, patch::PatchCRC(std::span(bytes).first(bytes.size() - 4)));
}

TEST(PatchHeader, AnyChangedByteFailsTheCRC) {
  const std::vector<std::uint8_t> good = Saved(SampleHeader());
  // Every position, the string lengths (which change how much is read) too.
  for (std::size_t at = 0; at < good.size(); ++at) {
    std::vector<std::uint8_t> bad = good;
    // Flips one bit. In a length field this makes the reader take more or fewer bytes, and the
    // outcome must still be the same CRC error.
    bad[at] ^= 0x01;
    TMemoryStream stream(bad);
    TPatchHeader header;
    try {
      header.LoadFromStream(stream);
      ADD_FAILURE() << "byte " << at << " changed and the header was accepted";
    } catch (const EFOpenError& error) {
      EXPECT_STREQ(error.what(), "CRC Error in patch header");
    }
  }
}

TEST(PatchHeader, AShortHeaderFailsAndStopsAtTheEnd) {
  const std::vector<std::uint8_t> good = Saved(SampleHeader());
  // Length 0 is included, so an empty stream must fail too. The complete header is left out, since
  // that one loads.
  for (std::size_t length = 0; length < good.size(); ++length) {
    TMemoryStream stream(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length)));
    TPatchHeader header;
    EXPECT_THROW(header.LoadFromStream(stream), EFOpenError) << "cut to " << length;
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(length));
  }
}

TEST(PatchHeader, AnOverlongTextFailsBeforeAnythingIsWritten) {
  // A text's length is stored in two bytes, so 65535 is the longest that fits and 65536 the first
  // that does not.
  const std::string longest(65535, 'x');
  const std::string tooLong(65536, 'x');
  for (auto set : {+[](TPatchHeader&h, const std::string&t) { h.PatchTo.ID.FileName = t; },
                   +[](TPatchHeader&h, const std::string&t) { h.PatchFrom.ID.FileName = t; },
                   +[](TPatchHeader&h, const std::string&t) { h.FileDescription = t; },
                   +[](TPatchHeader&h, const std::string&t) { h.Directory = t; }}) {
    TPatchHeader header = SampleHeader();
    set(header, tooLong);
    TMemoryStream stream;
    EXPECT_THROW(header.SaveToStream(stream), ERangeError);
    // The lengths are checked before the first write, so a refused header leaves no partial bytes
    // behind, whichever text was too long.
    EXPECT_EQ(stream.Size(), 0);
    set(header, longest);
    EXPECT_NO_THROW(header.SaveToStream(stream));
  }
  TMemoryStream stream;
  EXPECT_THROW(WriteShortString(stream, tooLong), ERangeError);
  EXPECT_EQ(stream.Size(), 0);
}

TEST(PatchHeader, AssignCopiesAllButTheKeyNumbers) {
  const TPatchHeader source = SampleHeader();
  TPatchHeader copy;
  // 55 differs from the sample's number, 1, so an overwritten key number would show.
  copy.PatchTo.ID.Number = 55;
  copy.Assign(source);
  EXPECT_EQ(copy.PatchTo.ID.Number, 55);
  EXPECT_EQ(copy.PatchFrom.ID.Number, 0);
  // Levels the fields that the test does not expect Assign to carry over; the comparison below
  // then covers all the others.
  copy.PatchTo.ID.Number = source.PatchTo.ID.Number;
  copy.PatchFrom.ID.Number = source.PatchFrom.ID.Number;
  copy.HeaderCRC = source.HeaderCRC;
  EXPECT_EQ(copy, source);
}

TEST(ShortString, AShortReadKeepsTheLengthAndZeroFills) {
  // The length is 5, low byte first, but only two characters follow. The result keeps 5
  // characters, the last three of them zero.
  TMemoryStream stream(std::vector<std::uint8_t>{5, 0, 'a', 'b'});
  // The explicit count of 5 is needed because a plain literal would end at its first zero.
  EXPECT_EQ(ReadShortString(stream), std::string("ab\0\0\0", 5));
}

TEST(PatchRecord, ReadsBackEqual) {
  const auto record = SampleRecord();
  TPatchRecord& written = *record;
  TMemoryStream stream;
  written.SaveToStream(stream);
  stream.SetPosition(0);
  TPatchRecord read;
  read.LoadFromStream(stream);
  EXPECT_EQ(read.PatchFile, written.PatchFile);
  EXPECT_EQ(read.URLs, written.URLs);
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(PatchRecord, AURLCountBeyondTheBytesLeftIsCorrupt) {
  const auto sample = SampleRecord();
  TPatchRecord& record = *sample;
  TMemoryStream stream;
  record.SaveToStream(stream);
  std::vector<std::uint8_t> bytes = stream.Bytes();
  // Counted back from the end: two URLs, each behind a 2-byte length, and before them the 4-byte
  // count. With texts of 29 and 28 characters the count starts 65 bytes before the end.
  const std::size_t countAt = bytes.size() - 4 - 2 * 2 - record.URLs[0].size() - record.URLs[1].size();
  // A negative count, one more than the two URLs stored, and the largest value, which would ask
  // for an enormous list if it were believed.
  for (std::int32_t count : {-1, 3, 0x7FFFFFFF}) {
    std::vector<std::uint8_t> bad = bytes;
    StoreLittleEndian(count, bad.data() + countAt);
    TMemoryStream badStream(bad);
    TPatchRecord read;
    EXPECT_THROW(read.LoadFromStream(badStream), ECorruptData) << count;
  }
}

}  // namespace
