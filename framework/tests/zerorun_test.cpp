/*
 * Pins the packed form of ZeroRunPack and checks that ZeroRunUnpack reverses it. A record is a
 * 16-bit literal count, a 16-bit zero count, both little-endian, and then the literal bytes; the
 * zeros come before the literals when unpacking. Pack and Unpack run one direction each over fresh
 * memory streams, and Zeros and Literal build inputs that the tests join into blocks. The last
 * tests cover damaged records and the size limit, including what the destination holds after a
 * failure.
 */
#include "framework/zerorun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/errors.h"
#include "framework/stream.h"
#include "framework/tests/filertestutil.h"

namespace {

Bytes Pack(const Bytes& input) {
  TMemoryStream source(input);
  TMemoryStream dest;
  ZeroRunPack(source, dest);
  return dest.Bytes();
}

Bytes Unpack(const Bytes& packed) {
  TMemoryStream source(packed);
  TMemoryStream dest;
  ZeroRunUnpack(source, dest);
  return dest.Bytes();
}

Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

// Non-zero bytes 1..255 repeating.
Bytes Literal(std::size_t count) {
  Bytes bytes(count);
  // The remainder plus 1 never gives zero: index 254 gives 255 and index 255 starts again at 1. A
  // literal block thus contains no run that could be cut out.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i % 255 + 1);
  return bytes;
}

// A record header costs four bytes, so cutting out a run of four would gain nothing; such runs
// stay among the literals and cutting starts at five. In the third case the header 01 00 05 00
// means five zeros, then one literal byte.
TEST(ZeroRunTest, PacksToTheDocumentedBytes) {
  const struct {
    const char* name;
    Bytes input;
    Bytes packed;
  } cases[] = {
      {"empty", {}, {0x00, 0x00, 0x00, 0x00}},
      {"ten zeros", Zeros(10), {0x00, 0x00, 0x0A, 0x00}},
      {"run of five cut out",
       {0x41, 0x42, 0, 0, 0, 0, 0, 0x43},
       {0x02, 0x00, 0x00, 0x00, 0x41, 0x42, 0x01, 0x00, 0x05, 0x00, 0x43}},
      {"run of four kept", {0x41, 0, 0, 0, 0, 0x42}, {0x06, 0x00, 0x00, 0x00, 0x41, 0, 0, 0, 0, 0x42}},
      {"leading four kept", {0, 0, 0, 0, 0x41}, {0x05, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x41}},
      {"leading five cut", {0, 0, 0, 0, 0, 0x41}, {0x01, 0x00, 0x05, 0x00, 0x41}},
      {"ends in a long run", {0x41, 0, 0, 0, 0, 0}, {0x01, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x05, 0x00}},
      {"ends in a short run", {0x41, 0, 0}, {0x03, 0x00, 0x00, 0x00, 0x41, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pack(c.input), c.packed) << c.name;
    EXPECT_EQ(Unpack(c.packed), c.input) << c.name;
  }
}

// Both counts are 16 bits wide, so a record covers at most 65,535 zeros and 65,535 literals. Of
// 70,000 there remain 4,465, which is 0x1171 and appears as 71 11.
TEST(ZeroRunTest, LongRunsAndLiteralsSplitOverSeveralRecords) {
  // 70,000 zeros: one record of 65,535 zeros without literal, then the rest.
  EXPECT_EQ(Pack(Zeros(70000)), (Bytes{0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x71, 0x11}));

  // 70,000 literal bytes: 65,535 in the first record, the rest after ZeroCount 0.
  const Bytes literal = Literal(70000);
  const Bytes packed = Pack(literal);
  // Must stop the test on failure, because the indexing below would run past the end of a shorter
  // result.
  ASSERT_EQ(packed.size(), 70000u + 8);
  EXPECT_EQ((Bytes{packed[0], packed[1], packed[2], packed[3]}), (Bytes{0xFF, 0xFF, 0x00, 0x00}));
  // The second header follows the first header of 4 bytes and its 65,535 literals, at offset
  // 65,539.
  const std::size_t second = 4 + 65535;
  EXPECT_EQ((Bytes{packed[second], packed[second + 1], packed[second + 2], packed[second + 3]}),
            (Bytes{0x71, 0x11, 0x00, 0x00}));

  const Bytes inputs[] = {
      Zeros(65535),
      Zeros(65536),
      Zeros(65540),
      Zeros(3 * 65535 + 2),
      Literal(65535),
      Literal(65536),
      Concat({Literal(3), Zeros(200000), Literal(70000), Zeros(4), Literal(1), Zeros(65536)}),
      Concat({Zeros(131070), Literal(131070), Zeros(5)}),
      Concat({Literal(10), Zeros(65535 + 3), Literal(2)}),  // the rest after 65,535 is a short count
  };
  for (const Bytes& input : inputs) {
    const Bytes packedInput = Pack(input);
    EXPECT_EQ(Unpack(packedInput), input) << "size " << input.size();
    // Limits the growth to a few headers: for 70,000 bytes the quotient is 1, so fewer than 12
    // extra bytes are allowed, and two headers take 8.
    EXPECT_LT(packedInput.size(), input.size() + 4 * (input.size() / 65535 + 2));
  }
}

TEST(ZeroRunTest, RoundTripsMixedBlocks) {
  // A value block shape: amounts with a few non-zero bytes between zeros,
  // runs of every length around the cut-off of four.
  Bytes block;
  for (int run = 0; run < 12; ++run) {
    block.insert(block.end(), static_cast<std::size_t>(run), 0);
    // The marker is never zero, so it ends each run and keeps neighbouring runs from merging.
    block.push_back(static_cast<std::uint8_t>(0x80 + run));
  }
  // 37 is not a multiple of 3, so every third byte is zero. The cast also turns 256 and 512 into
  // zero, giving pairs at most, all below the cut-off.
  for (int i = 0; i < 1000; ++i) block.push_back(static_cast<std::uint8_t>((i * 37) % 3 == 0 ? 0 : i));
  EXPECT_EQ(Unpack(Pack(block)), block);
}

// Each case puts a bad record behind a good one. The bad record must contribute nothing: even the
// one announcing 65,535 zeros leaves only the three bytes of the good record, because its literal
// is missing.
TEST(ZeroRunTest, CorruptPackedFormsRaiseAndKeepWhatWasUnpacked) {
  const Bytes goodRecord = {0x01, 0x00, 0x02, 0x00, 0x41};  // zero, zero, 'A'
  const struct {
    const char* name;
    Bytes packed;
  } cases[] = {
      {"literal past the end", Concat({goodRecord, {0x05, 0x00, 0x00, 0x00, 0x42, 0x43}})},
      {"header cut after one byte", Concat({goodRecord, {0x01}})},
      {"header cut after three bytes", Concat({goodRecord, {0x00, 0x00, 0x10}})},
      {"huge zero count then short literal", Concat({goodRecord, {0x01, 0x00, 0xFF, 0xFF}})},
  };
  for (const auto& c : cases) {
    TMemoryStream source(c.packed);
    TMemoryStream dest(Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9});  // old content is replaced
    try {
      ZeroRunUnpack(source, dest);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const ECorruptData& error) {
      EXPECT_STREQ(error.what(), "Corrupt data.") << c.name;
    }
    EXPECT_EQ(dest.Bytes(), (Bytes{0, 0, 0x41})) << c.name;
  }
}

// The block is 2 + 1000 + 3 = 1005 bytes, so a limit of 1005 is still accepted. With 1004 the
// second record, zeros and literals together, no longer fits and only the two leading literals
// remain.
TEST(ZeroRunTest, MaxSizeBoundsTheUnpackedBlock) {
  const Bytes packed = Pack(Concat({Literal(2), Zeros(1000), Literal(3)}));
  TMemoryStream source(packed);
  TMemoryStream dest;
  ZeroRunUnpack(source, dest, 1005);
  EXPECT_EQ(dest.Bytes().size(), 1005u);
  // Uses the source again after it was read to the end, so unpacking has to start from its
  // beginning on every call.
  EXPECT_THROW(ZeroRunUnpack(source, dest, 1004), ECorruptData);
  EXPECT_EQ(dest.Bytes(), Literal(2));
}

}  // namespace
