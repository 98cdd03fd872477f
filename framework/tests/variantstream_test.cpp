/*
 * Pins the byte layout that WriteVariant produces and ReadVariant accepts, along with the UTF-8
 * and UTF-16 conversions beside them. Encode and Decode run a value through a TMemoryStream, so a
 * test can compare raw bytes in one direction and values in the other. Further tests feed in
 * damaged bytes, arrays nested past the limit and a stream that fills up, and expect EReadError or
 * EWriteError. The conversion tests separate texts that must survive both ways from malformed
 * bytes that can only be read.
 */
#include "framework/variantstream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/tests/filertestutil.h"

namespace {

Bytes Encode(const Variant& value) {
  TMemoryStream stream;
  WriteVariant(stream, value);
  return stream.Bytes();
}

// The target starts out holding a text, so a read that leaves it untouched shows up as "stale" in
// the comparison. The check on Remaining catches a reader that consumes too few bytes even when
// the value itself looks right.
Variant Decode(Bytes bytes) {
  TMemoryStream stream(std::move(bytes));
  Variant value = Variant::FromString("stale");
  ReadVariant(stream, value);
  EXPECT_EQ(stream.Remaining(), 0) << "bytes left after the value";
  return value;
}

Bytes Repeat(uint8_t byte, std::size_t n) { return Bytes(n, byte); }

// What is written and what is read back are kept apart because the coding does not preserve the
// type: an Int32 of 100 is written in one byte and returns as Int8, and a Single returns as a
// Double.
struct CodingCase {
  const char* name;
  Variant written;
  Bytes bytes;
  Variant readBack;
};

TEST(VariantStreamTest, WritesEachTagAndReadsItBack) {
  // 300 does not fit the one-byte length that serves texts up to 255, so this text needs the form
  // with a four-byte length, 2C 01 00 00.
  const std::string text300(300, 'x');
  const CodingCase cases[] = {
      {"null", Variant::Null(), {0, 0, 0, 0}, Variant::Null()},
      {"empty", Variant(), {0x0A, 0, 0, 0}, Variant()},
      {"true", Variant::FromBoolean(true), {8, 0, 0, 0}, Variant::FromBoolean(true)},
      {"false", Variant::FromBoolean(false), {7, 0, 0, 0}, Variant::FromBoolean(false)},
      {"100", Variant::FromInt32(100), {2, 0, 0, 0, 0x64}, Variant::FromInt8(100)},
      {"-1", Variant::FromInt64(-1), {2, 0, 0, 0, 0xFF}, Variant::FromInt8(-1)},
      {"1000", Variant::FromInt32(1000), {3, 0, 0, 0, 0xE8, 0x03}, Variant::FromInt16(1000)},
      {"byte 200", Variant::FromUInt8(200), {3, 0, 0, 0, 0xC8, 0}, Variant::FromInt16(200)},
      {"100000", Variant::FromInt32(100000), {4, 0, 0, 0, 0xA0, 0x86, 0x01, 0}, Variant::FromInt32(100000)},
      {"word 65535", Variant::FromUInt16(65535), {4, 0, 0, 0, 0xFF, 0xFF, 0, 0}, Variant::FromInt32(65535)},
      {"int64 in range", Variant::FromInt64(-70000), {4, 0, 0, 0, 0x90, 0xEE, 0xFE, 0xFF}, Variant::FromInt32(-70000)},
      {"int64 2^40",
       Variant::FromInt64(int64_t{1} << 40),
       {15, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
       Variant::FromInt64(int64_t{1} << 40)},
      {"uint32 max",
       Variant::FromUInt32(0xFFFFFFFFu),
       {15, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
       Variant::FromInt64(0xFFFFFFFF)},
      {"double 1.5",
       Variant::FromDouble(1.5),
       {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F},
       Variant::FromDouble(1.5)},
      {"single 0.1",
       Variant::FromSingle(0.1f),
       {11, 0, 0, 0, 0xCD, 0xCC, 0xCC, 0x3D},
       Variant::FromDouble(double{0.1f})},
      {"currency 1.50",
       Variant::FromCurrency(15000),
       {12, 0, 0, 0, 0x98, 0x3A, 0, 0, 0, 0, 0, 0},
       Variant::FromCurrency(15000)},
      {"date",
       Variant::FromDate(37716.5),
       {13, 0, 0, 0, 0, 0, 0, 0, 0x90, 0x6A, 0xE2, 0x40},
       Variant::FromDate(37716.5)},
      {"text abc", Variant::FromString("abc"), {6, 0, 0, 0, 3, 'a', 'b', 'c'}, Variant::FromString("abc")},
      {"empty text", Variant::FromString(""), {6, 0, 0, 0, 0}, Variant::FromString("")},
      {"text 255", Variant::FromString(std::string(255, 'x')), Concat({{6, 0, 0, 0, 0xFF}, Repeat('x', 255)}),
       Variant::FromString(std::string(255, 'x'))},
      {"text 300", Variant::FromString(text300), Concat({{9, 0, 0, 0, 0x2C, 0x01, 0, 0}, Repeat('x', 300)}),
       Variant::FromString(text300)},
      {"text \xE9",
       Variant::FromString("\xE9"),
       {16, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0xA9},
       Variant::FromWideString(u"\u00E9")},
      {"wide abc", Variant::FromWideString(u"abc"), {6, 0, 0, 0, 3, 'a', 'b', 'c'}, Variant::FromString("abc")},
      {"wide empty", Variant::FromWideString(u""), {14, 0, 0, 0, 0, 0, 0, 0}, Variant::FromWideString(u"")},
      // UTF-8 no shorter than UTF-16: the units as they stand.
      {"wide \xE9",
       Variant::FromWideString(u"\u00E9"),
       {14, 0, 0, 0, 1, 0, 0, 0, 0xE9, 0},
       Variant::FromWideString(u"\u00E9")},
      {"wide ab\xE9",
       Variant::FromWideString(u"ab\u00E9"),
       {16, 0, 0, 0, 4, 0, 0, 0, 'a', 'b', 0xC3, 0xA9},
       Variant::FromWideString(u"ab\u00E9")},
      {"wide with a pair",
       Variant::FromWideString(u"\U0001F600"),
       {14, 0, 0, 0, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE},
       Variant::FromWideString(u"\U0001F600")},
      {"array [1, 2]",
       Variant::FromArray({Variant::FromInt32(1), Variant::FromInt32(2)}),
       {0x11, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 0, 2},
       Variant::FromArray({Variant::FromInt8(1), Variant::FromInt8(2)})},
      {"empty array", Variant::FromArray({}), {0x11, 0, 0, 0, 0, 0, 0, 0}, Variant::FromArray({})},
      {"nested array",
       Variant::FromArray({Variant::FromString("a"), Variant::FromArray({Variant::Null()}), Variant()}),
       {0x11, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0, 1, 'a', 0x11, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0},
       Variant::FromArray({Variant::FromString("a"), Variant::FromArray({Variant::Null()}), Variant()})},
  };
  // Decode is given the listed bytes and not the output of Encode, so a mistake made alike in
  // writer and reader still fails.
  for (const CodingCase& c : cases) {
    EXPECT_EQ(Encode(c.written), c.bytes) << c.name;
    EXPECT_EQ(Decode(c.bytes), c.readBack) << c.name;
  }
}

// Doubles are stored in a ten-byte extended form, which has more mantissa bits and a wider
// exponent range, so the way there and back must be exact. 5e-324 is the smallest subnormal double
// and tests the far end of that range.
TEST(VariantStreamTest, DoublesSurviveTheExtendedForm) {
  for (double value : {0.1, -1e300, 5e-324, 37716.999999}) {
    Variant back = Decode(Encode(Variant::FromDouble(value)));
    EXPECT_EQ(back.Type(), VariantType::Double);
    // Compared for exact equality, since a tolerance would hide a lost last bit.
    EXPECT_EQ(back.AsDouble(), value);
  }
}

// The cases cover type codes that are not accepted, values cut short, and lengths or counts that
// are negative or larger than the bytes that follow. The huge counts claim 2,147,483,647 items
// with only a few bytes behind them, so the reader has to fail with its read error and not with a
// failed allocation.
TEST(VariantStreamTest, RefusesDamagedInput) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"code 1", {1, 0, 0, 0}},
      {"code 18", {18, 0, 0, 0}},
      {"negative code", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"cut type code", {4, 0}},
      {"cut Int32", {4, 0, 0, 0, 1, 2}},
      {"cut extended", {5, 0, 0, 0, 0, 0, 0}},
      {"short text past the end", {6, 0, 0, 0, 5, 'a'}},
      {"long text past the end", {9, 0, 0, 0, 0xE8, 0x03, 0, 0, 'a'}},
      {"negative text length", {9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"huge wide count", {14, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}},
      {"odd bytes for wide units", {14, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 'b'}},
      {"negative UTF-8 length", {16, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"huge array count", {0x11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}},
      {"negative array count", {0x11, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"array element missing", {0x11, 0, 0, 0, 2, 0, 0, 0, 0x0A, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TMemoryStream stream(c.bytes);
    // A recognisable old value, so that the check after the catch can tell whether the reader
    // dropped it before failing.
    Variant value = Variant::FromInt32(7);
    try {
      ReadVariant(stream, value);
      // Records the failure without leaving the loop, so the remaining cases still run. An
      // exception of another type is not caught here and ends the test.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Stream read error") << c.name;
    }
    EXPECT_NE(value, Variant::FromInt32(7)) << c.name << ": not cleared first";
  }
}

// Builds Depth arrays of one element each, with an empty variant as the innermost element. Each
// level costs eight bytes (type code and count) and the end four, so a depth of 2 gives 20 bytes.
Bytes NestedArrays(int depth) {
  Bytes bytes;
  for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x11, 0, 0, 0, 1, 0, 0, 0});
  bytes.insert(bytes.end(), {0x0A, 0, 0, 0});
  return bytes;
}

// Checks both sides of the boundary: exactly kMaxVariantArrayDepth levels are read, one more is
// refused.
TEST(VariantStreamTest, LimitsTheNestingOfArrays) {
  Variant value = Decode(NestedArrays(kMaxVariantArrayDepth));
  EXPECT_EQ(value.Type(), VariantType::Array);

  TMemoryStream tooDeep(NestedArrays(kMaxVariantArrayDepth + 1));
  EXPECT_THROW(ReadVariant(tooDeep, value), EReadError);
  // A deeply nested hostile stream fails without exhausting the stack.
  TMemoryStream hostile(NestedArrays(200000));
  EXPECT_THROW(ReadVariant(hostile, value), EReadError);
}

// A stream that takes only a few bytes.
class FullStream : public TMemoryStream {
 public:
  std::size_t Write(const void* buffer, std::size_t count) override {
    // The test for 6 comes first because the subtraction is unsigned and would wrap to a huge
    // number beyond that size. With 4 bytes stored and 5 offered, room is 2.
    std::size_t room = Size() >= 6 ? 0 : std::min<std::size_t>(count, 6 - Size());
    return TMemoryStream::Write(buffer, room);
  }
};

TEST(VariantStreamTest, WriteStopsWithTheStreamsWriteError) {
  FullStream stream;
  // The value needs 4 bytes of type code, 1 of length and 13 of text, but the stream holds 6, so
  // the short write must surface as an exception.
  EXPECT_THROW(WriteVariant(stream, Variant::FromString("a longer text")), EWriteError);
}

// An unpaired surrogate is written as a three-byte sequence of its own, D800 as ED A0 80, where
// strict UTF-8 would refuse it. That is what lets any sequence of 16-bit units come back
// unchanged.
TEST(Utf8Test, ConvertsWithoutLosingUnits) {
  struct Case {
    std::u16string wide;
    std::string utf8;
  };
  const Case cases[] = {
      {u"", ""},
      {u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {std::u16string(1, char16_t{0xD800}), "\xED\xA0\x80"},  // unpaired surrogate
      {std::u16string{char16_t{0xDC00}, u'x'}, "\xED\xB0\x80x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
  }
  // A pair written as two three-byte surrogates reads back as the pair.
  EXPECT_EQ(Utf8ToWide("\xED\xA0\xBD\xED\xB8\x80"), u"\U0001F600");
}

// In these cases each offending byte gives one U+FFFD and decoding resumes at the next byte: C0 AF
// gives two, F4 90 80 80 gives four, and the "ok" after FF survives.
TEST(Utf8Test, MalformedBytesReadAsReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string wide;
  };
  const Case cases[] = {
      {"\x80z", u"\uFFFDz"},                              // stray continuation byte
      {"a\xC3", u"a\uFFFD"},                              // cut sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong form
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFFok", u"\uFFFDok"},
  };
  // Checked in one direction only, because U+FFFD would be written as EF BF BD and not as the
  // bytes it stood in for.
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.wide);
}

}  // namespace
