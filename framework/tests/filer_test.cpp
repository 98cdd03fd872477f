/*
 * Checks the binary format that the filer reads and writes, along with its error handling and its
 * ownership of the stream. The usual pattern is to write a value, compare the raw bytes, rewind to
 * the start and read the value back. Checking the bytes as well as the round trip matters because
 * a reader and writer that changed together would still agree with each other but not with stored
 * data. The conversion between double and the ten-byte extended format is also tested directly,
 * including NaNs, subnormals and rounding. Short reads and refused writes must raise their own
 * error types.
 */
#include "framework/filer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/extended.h"
#include "framework/tests/filertestutil.h"

namespace {

// A stream that takes at most `room` bytes in total.
class FullStream : public TMemoryStream {
 public:
  explicit FullStream(std::size_t room) : room_(room) {}
  // Once the room is used up, this takes part of the data and returns the smaller count without
  // throwing. The filer has to notice the short count and raise the error.
  std::size_t Write(const void* buffer, std::size_t count) override {
    std::size_t n = std::min(count, room_);
    room_ -= n;
    return TMemoryStream::Write(buffer, n);
  }

 private:
  std::size_t room_;
};

// One value with its writer, its reader and its stored bytes. Both functions run on the same
// filer.
struct TypedCase {
  const char* name;
  std::function<void(TKBFiler&)> write;
  std::function<void(TKBFiler&)> readBack;  // asserts the value read
  Bytes bytes;
};

TEST(FilerTest, TypedValuesHaveTheTableBytesAndReadBack) {
  // Multi-byte values are stored low byte first. An amount is an integer scaled by 10000, so 1.50
  // is 15000, or 0x3A98, stored as 98 3A and six zeros. An extended has eight mantissa bytes with
  // an explicit leading 1, then sign and exponent: for -2.5 the mantissa starts with 0xA0, meaning
  // 1.25, and 0xC000 holds the sign and an exponent of 1.
  const TypedCase cases[] = {
      {"UInt8", [](TKBFiler& f) { f.WriteUInt8(0xAB); }, [](TKBFiler& f) { EXPECT_EQ(f.ReadUInt8(), 0xAB); }, {0xAB}},
      {"Boolean",
       [](TKBFiler& f) {
         f.WriteBoolean(true);
         f.WriteBoolean(false);
       },
       [](TKBFiler& f) {
         EXPECT_TRUE(f.ReadBoolean());
         EXPECT_FALSE(f.ReadBoolean());
       },
       {1, 0}},
      {"Int16", [](TKBFiler& f) { f.WriteInt16(-2); }, [](TKBFiler& f) { EXPECT_EQ(f.ReadInt16(), -2); }, {0xFE, 0xFF}},
      {"UInt16",
       [](TKBFiler& f) { f.WriteUInt16(0xBEEF); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadUInt16(), 0xBEEF); },
       {0xEF, 0xBE}},
      {"Int32",
       [](TKBFiler& f) { f.WriteInt32(-0x01020304); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadInt32(), -0x01020304); },
       {0xFC, 0xFC, 0xFD, 0xFE}},
      {"UInt32",
       [](TKBFiler& f) { f.WriteUInt32(0xDEADBEEF); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadUInt32(), 0xDEADBEEFu); },
       {0xEF, 0xBE, 0xAD, 0xDE}},
      {"Int64",
       [](TKBFiler& f) { f.WriteInt64(-2); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadInt64(), -2); },
       {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"Amount 1.50",
       [](TKBFiler& f) { f.WriteAmount(15000); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadAmount(), 15000); },
       {0x98, 0x3A, 0, 0, 0, 0, 0, 0}},
      {"Double",
       [](TKBFiler& f) { f.WriteDouble(-2.0); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadDouble(), -2.0); },
       {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
      {"Date 5 April 2003",
       [](TKBFiler& f) { f.WriteDouble(37716.5); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadDouble(), 37716.5); },
       {0, 0, 0, 0, 0x90, 0x6A, 0xE2, 0x40}},
      {"Single",
       [](TKBFiler& f) { f.WriteSingle(1.0f); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadSingle(), 1.0f); },
       {0, 0, 0x80, 0x3F}},
      {"Extended 1",
       [](TKBFiler& f) { f.WriteExtended(1.0); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadExtended(), 1.0); },
       {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {"Extended -2.5",
       [](TKBFiler& f) { f.WriteExtended(-2.5); },
       [](TKBFiler& f) { EXPECT_EQ(f.ReadExtended(), -2.5); },
       {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto filer = Filer();
    c.write(*filer);
    EXPECT_EQ(StreamBytes(*filer), c.bytes);
    // Writing leaves the position at the end, so it must go back to the start before reading.
    filer->SetPosition(0);
    c.readBack(*filer);
    // Nothing may be left over: a reader that took too few bytes would put every later value in a
    // file out of step.
    EXPECT_EQ(filer->Remaining(), 0);
  }
}

TEST(FilerTest, ExtendedRoundTripsEveryKindOfDouble) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           3.141592653589793,
                           1e300,
                           -1e-300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           4.9e-320,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double value : values) {
    SCOPED_TRACE(value);
    uint8_t bytes[kExtendedSize];
    DoubleToExtended(value, bytes);
    double back = ExtendedToDouble(bytes);
    EXPECT_EQ(back, value);
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(back), std::signbit(value));
  }
  // NaNs come back bit for bit: sign, quiet bit and payload.
  for (uint64_t bits : {uint64_t{0x7FF8000000000000}, uint64_t{0xFFF8000000000000}, uint64_t{0x7FF0000000000001},
                        uint64_t{0xFFFEA00000000000}}) {
    // A NaN is unequal even to itself, so the bit patterns are compared instead.
    // 0x7FF0000000000001 has its quiet bit clear and must come back that way.
    SCOPED_TRACE(bits);
    uint8_t bytes[kExtendedSize];
    DoubleToExtended(std::bit_cast<double>(bits), bytes);
    EXPECT_EQ(std::bit_cast<uint64_t>(ExtendedToDouble(bytes)), bits);
  }
  // A payload only in the bits a double cannot hold still reads as a NaN.
  const uint8_t lowPayload[kExtendedSize] = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  // A double has no room for the low 11 mantissa bits. Dropping them here would leave an empty
  // fraction, which means infinity, so the quiet bit is set to keep the value a NaN.
  EXPECT_EQ(std::bit_cast<uint64_t>(ExtendedToDouble(lowPayload)), uint64_t{0x7FF8000000000000});
}

TEST(FilerTest, ExtendedValuesBeyondDoubleRoundCorrectly) {
  // Going from 64 to 53 mantissa bits drops 11 bits, so one unit of the result is 0x800 and a tie
  // is 0x400. A mantissa ending in 0x400 is halfway between 0 and 1 units and goes to 0, the even
  // one; 0xC00 is halfway between 1 and 2 and goes to 2, giving 1 + 2^-51.
  struct Case {
    uint64_t mantissa;
    uint16_t signExponent;
    double expected;
  } cases[] = {
      {0x8000000000000400, 0x3FFF, 1.0},                       // 1 + 2^-53: tie, to even
      {0x8000000000000401, 0x3FFF, 1.0 + std::ldexp(1, -52)},  // just above the tie
      {0x8000000000000C00, 0x3FFF, 1.0 + std::ldexp(1, -51)},  // tie, to even upwards
      {0xFFFFFFFFFFFFFFFF, 0x3FFF, 2.0},                       // carry into the exponent
      {0x8000000000000000, 0x7FFE, std::numeric_limits<double>::infinity()},
      {0x8000000000000000, 0xFFFE, -std::numeric_limits<double>::infinity()},
      {0x8000000000000000, 0x0001, 0.0},  // far below the smallest double
      {0x8000000000000000, 0x3FFF - 1074, std::numeric_limits<double>::denorm_min()},
      // Subnormal results round once, half to even, in units of the smallest double.
      {0xC000000000000000, 0x3FFF - 1074, 2 * std::numeric_limits<double>::denorm_min()},  // 1.5 units
      {0xC000000000000000, 0x3FFF - 1075, std::numeric_limits<double>::denorm_min()},      // 0.75 units
      {0x8000000000000000, 0x3FFF - 1075, 0.0},                                            // 0.5 units
      {0x0000000000000000, 0x0000, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mantissa);
    uint8_t bytes[kExtendedSize];
    // Shifting puts the low byte first whatever the byte order of the machine. The sign and
    // exponent follow in bytes 8 and 9, with the sign as the top bit of byte 9.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(c.mantissa >> (8 * i));
    bytes[8] = static_cast<uint8_t>(c.signExponent);
    bytes[9] = static_cast<uint8_t>(c.signExponent >> 8);
    EXPECT_EQ(ExtendedToDouble(bytes), c.expected);
  }
}

TEST(FilerTest, StringBytes) {
  // A string is a two-byte length, low byte first, followed by its bytes without a terminator. An
  // empty string still takes two bytes.
  struct Case {
    std::string text;
    Bytes bytes;
  } cases[] = {
      {"", {0x00, 0x00}},
      {"abc", {0x03, 0x00, 'a', 'b', 'c'}},
      {"\xE9t\xE9", {0x03, 0x00, 0xE9, 't', 0xE9}},  // cp1252 bytes stand as they are
  };
  for (const auto& c : cases) {
    auto filer = Filer();
    filer->WriteString(c.text);
    EXPECT_EQ(StreamBytes(*filer), c.bytes);
    filer->SetPosition(0);
    EXPECT_EQ(filer->ReadString(), c.text);
  }
}

TEST(FilerTest, NonPositiveLengthsReadEmptyAndConsumeOnlyTheLength) {
  // The length is a signed 16-bit number, so FF FF is -1 and 00 80 is -32768. Reading 'x' at the
  // end shows that neither negative length moved the position past its own two bytes.
  auto filer = Filer({0xFF, 0xFF, 0x00, 0x80, 'x'});  // -1, then -32768, then one byte
  EXPECT_EQ(filer->ReadString(), "");
  EXPECT_EQ(filer->Position(), 2);
  EXPECT_EQ(filer->ReadString(), "");
  EXPECT_EQ(filer->Position(), 4);
  EXPECT_EQ(filer->ReadUInt8(), 'x');
}

TEST(FilerTest, LongestStoredTextRoundTripsAndLongerIsRefused) {
  // 32767, or 0x7FFF, is the largest length a signed 16-bit number can hold.
  std::string text(kMaxStoredString, 'q');
  // A different last character shows that the end of the text survives, which a run of equal
  // letters would not.
  text.back() = 'z';
  auto filer = Filer();
  filer->WriteString(text);
  const Bytes& bytes = StreamBytes(*filer);
  ASSERT_EQ(bytes.size(), 2u + 32767u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0x7F);
  filer->SetPosition(0);
  EXPECT_EQ(filer->ReadString(), text);

  // One byte more does not fit; nothing at all is written.
  auto other = Filer();
  // A length of 32768 would be stored as 0x8000 and read back as -32768, that is, as an empty
  // string. The check must come before the length is written, or a refused text would leave two
  // stray bytes in the stream.
  EXPECT_THROW(other->WriteString(text + "!"), EWriteError);
  EXPECT_EQ(other->Size(), 0);
}

TEST(FilerTest, WideStringBytes) {
  auto filer = Filer();
  // The count takes four bytes and gives 16-bit units, not bytes: three characters make 4 + 3 * 2
  // = 10 bytes. The euro sign, 0x20AC, is stored as AC 20.
  filer->WriteWideString(u"a\u00E9\u20AC");
  EXPECT_EQ(StreamBytes(*filer), (Bytes{3, 0, 0, 0, 'a', 0, 0xE9, 0, 0xAC, 0x20}));
  filer->SetPosition(0);
  EXPECT_EQ(filer->ReadWideString(), u"a\u00E9\u20AC");

  auto empty = Filer();
  empty->WriteWideString(u"");
  EXPECT_EQ(StreamBytes(*empty), (Bytes{0, 0, 0, 0}));

  auto negative = Filer({0xFB, 0xFF, 0xFF, 0xFF, 0x41});  // count -5
  EXPECT_EQ(negative->ReadWideString(), u"");
  // A negative count uses up its own four bytes and leaves the 0x41 unread.
  EXPECT_EQ(negative->Position(), 4);
}

TEST(FilerTest, ShortStreamsRaiseTheReadError) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(TKBFiler&)> read;
  } cases[] = {
      {"Int32 from two bytes", {1, 2}, [](TKBFiler& f) { f.ReadInt32(); }},
      {"string ends inside the text", {10, 0, 'a', 'b', 'c'}, [](TKBFiler& f) { f.ReadString(); }},
      {"string with no length", {7}, [](TKBFiler& f) { f.ReadString(); }},
      {"wide string ends inside the text", {3, 0, 0, 0, 'a', 0, 'b'}, [](TKBFiler& f) { f.ReadWideString(); }},
      // A count of 2^31-1 units must be refused before any buffer is made.
      {"wide string claiming a huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, [](TKBFiler& f) { f.ReadWideString(); }},
      {"Extended from nine bytes", Bytes(9, 0), [](TKBFiler& f) { f.ReadExtended(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto filer = Filer(c.bytes);
    // Written as try and catch because the message is checked as well as the type. An exception of
    // another type escapes and fails the test.
    try {
      c.read(*filer);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Stream read error");
    }
  }
}

TEST(FilerTest, WriteThatTheStreamCannotTakeRaisesTheWriteError) {
  // With room for three bytes, the Int16 takes two and leaves one. The Int32 then gets one of its
  // four bytes stored, and that short count must become an error.
  TKBFiler filer(std::make_unique<FullStream>(3));
  filer.WriteInt16(1);
  try {
    filer.WriteInt32(7);
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Stream write error");
  }
}

TEST(FilerTest, DetachStreamHandsTheStreamOver) {
  auto owned = std::make_unique<TMemoryStream>();
  // The raw pointer is taken before the move, since owned is empty afterwards. It serves to check
  // that the very same stream comes back.
  TMemoryStream* stream = owned.get();
  // Declared outside the block so that the stream outlives the filer and can still be inspected
  // after it.
  std::unique_ptr<TStream> detached;
  {
    TKBFiler filer(std::move(owned));
    EXPECT_TRUE(filer.OwnsStream());
    filer.WriteInt16(0x2A);
    detached = filer.DetachStream();
    EXPECT_EQ(detached.get(), stream);
    EXPECT_FALSE(filer.OwnsStream());
    EXPECT_EQ(filer.Stream(), nullptr);
    // A filer without a stream must raise an error here and not use the null pointer.
    EXPECT_THROW(filer.ReadInt16(), EStreamError);
  }
  // The filer is gone; the stream still holds what was written.
  EXPECT_EQ(stream->Bytes(), (Bytes{0x2A, 0x00}));
}

TEST(FilerTest, PositionAndSize) {
  auto filer = Filer({1, 2, 3, 4, 5});
  EXPECT_EQ(filer->Size(), 5);
  filer->SetPosition(3);
  // Position 3 is the fourth byte. Reading it moves to 4, which leaves one of the five bytes.
  EXPECT_EQ(filer->ReadUInt8(), 4);
  EXPECT_EQ(filer->Remaining(), 1);
  // Shrinking below the current position pulls the position back from 4 to the new end at 2.
  filer->SetSize(2);
  EXPECT_EQ(filer->Size(), 2);
  EXPECT_EQ(filer->Position(), 2);
  EXPECT_THROW(filer->SetPosition(-1), EStreamError);
}

TEST(FilerTest, HooksDoNothingInTheBaseFiler) {
  auto filer = Filer();
  // Nonzero values, so that a hook which cleared or remapped the reference would be noticed.
  TFilerReference reference{7, 1234};
  filer->ResolveReference(nullptr, 3, reference, true);
  EXPECT_EQ(reference.Tag, 7);
  EXPECT_EQ(reference.Id, 1234);
  TKBCollection links;
  // The base filer hands back the collection it was given, not a copy or null, so callers can use
  // the result without checking which kind of filer they have.
  EXPECT_EQ(filer->MapLinks(&links), &links);
}

}  // namespace
