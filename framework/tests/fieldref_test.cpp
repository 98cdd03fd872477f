/*
 * Pins down how field references, field keys and form references are built, packed, compared and
 * turned into text. A field reference has two forms: an eight-byte record, and a 32-bit value that
 * holds kind, form and field but loses copy and row. The exact byte and bit patterns are checked,
 * so a change of layout or member order fails here. The comparison tests fix the sort order,
 * including which parts count as signed and how short codes are padded.
 */
#include "framework/fieldref.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// From the top, a packed value has 2 bits of kind, 14 bits of form and 16 bits of signed field.
// 0x4005002A splits into 01, 5 and 0x2A, giving kind 1, form 5 and field 42.
struct UnpackCase {
  std::uint32_t packed;
  std::uint8_t kind;
  std::int16_t form;
  std::int16_t field;
};

TEST(FieldReference, UnpacksKindFormAndField) {
  const UnpackCase cases[] = {
      {0x4005002Au, 1, 5, 42}, {0xFFFFFFFFu, 3, 16383, -1},     {0x00000000u, 0, 0, 0},
      {0x80010003u, 2, 1, 3},  {0x3FFF8000u, 0, 16383, -32768},
  };
  for (const UnpackCase& c : cases) {
    SCOPED_TRACE(c.packed);
    const TQReference ref = UnpackQReference(c.packed);
    // The unary plus makes a temporary copy. The test macros take their arguments by reference,
    // and a reference cannot bind to a member of a packed record.
    EXPECT_EQ(+ref.Kind, c.kind);
    EXPECT_EQ(+ref.Form, c.form);
    EXPECT_EQ(+ref.Field, c.field);
    EXPECT_EQ(+ref.Copy, 0);
    EXPECT_EQ(+ref.Row, 0);
  }
}

TEST(FieldReference, PackingDropsCopyRowAndSpouseBit) {
  // Copy 3, row 7 and the spouse bit have no room in the 32 bits, so unpacking gives back zeros
  // for them and the plain text kind.
  const TQReference ref = MakeQReference(5, 3, 7, 42, kQRefText | kQRefSpouse);
  EXPECT_EQ(PackQReference(ref), 0x4005002Au);
  EXPECT_EQ(UnpackQReference(PackQReference(ref)), MakeQReference(5, 0, 0, 42, kQRefText));
  // A form beyond 14 bits keeps its low bits; a negative field its 16 bits.
  EXPECT_EQ(PackQReference(MakeQReference(-1, 0, 0, -1, kQRefChoice)), 0xBFFFFFFFu);
}

TEST(FieldReference, SpouseBitIsSeparateFromTheValueKind) {
  const TQReference spouse = MakeQReference(9, 0, 0, 1, kQRefChoice | kQRefSpouse);
  EXPECT_TRUE(IsSpouseQRef(spouse));
  EXPECT_EQ(QRefValueKind(spouse), kQRefChoice);
  const TQReference own = MakeQReference(9, 0, 0, 1, kQRefChoice);
  EXPECT_FALSE(IsSpouseQRef(own));
  // The spouse bit still counts in the comparison, although QRefValueKind masks it out. Both
  // references can therefore stand side by side in a sorted list.
  EXPECT_NE(CompareGroupRefs(spouse, own), 0);
}

TEST(FieldReference, StoredLayoutIsEightPackedBytes) {
  const TQReference ref = MakeQReference(0x0102, 0x03, 0x0405, 0x0607, 0x41);
  unsigned char bytes[8];
  std::memcpy(bytes, &ref, sizeof bytes);
  // Numbers are stored low byte first with no padding: form in bytes 0-1, copy in 2, row in 3-4,
  // field in 5-6 and kind in 7. Each byte has its own value, so swapped members would be noticed.
  const unsigned char expected[8] = {0x02, 0x01, 0x03, 0x05, 0x04, 0x07, 0x06, 0x41};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
  EXPECT_EQ(NoQReference(), MakeQReference(-1, 0, 0, 0, 0));
}

// A pair in which before must sort first. The reason is shown when the case fails.
struct OrderCase {
  TQReference before;
  TQReference after;
  const char* why;
};

// Form, copy and kind make up the group and are compared before field, with row last. In "copy
// before row", copy 1 against 2 decides although row 9 is greater than 0. As an unsigned number
// row -1 is 65535, so row 1 comes first.
TEST(FieldReference, GroupOrderComparesGroupThenFieldThenRow) {
  const OrderCase cases[] = {
      {MakeQReference(5, 1, 9, 0, 0), MakeQReference(5, 2, 0, 0, 0), "copy before row"},
      {MakeQReference(5, 1, 9, 2, 0), MakeQReference(5, 1, 0, 3, 0), "field before row"},
      {MakeQReference(-1, 0, 0, 0, 0), MakeQReference(0, 0, 0, 0, 0), "form is signed"},
      {MakeQReference(5, 0, 0, 9, 0), MakeQReference(5, 0, 0, 0, 1), "kind before field"},
      {MakeQReference(5, 0, 1, 4, 0), MakeQReference(5, 0, -1, 4, 0), "row is unsigned"},
      {MakeQReference(5, 0, 0, -1, 0), MakeQReference(5, 0, 0, 0, 0), "field is signed"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Checking both directions catches a comparison that is not symmetric, which would upset
    // sorting.
    EXPECT_EQ(CompareGroupRefs(c.before, c.after), -1);
    EXPECT_EQ(CompareGroupRefs(c.after, c.before), 1);
  }
  EXPECT_EQ(CompareGroupRefs(MakeQReference(5, 1, 2, 3, 1), MakeQReference(5, 1, 2, 3, 1)), 0);
}

// Code is a fixed six-byte array with no terminator when full, so the length must be given.
std::string CodeOf(const TFieldKey& key) { return std::string(key.Code, sizeof key.Code); }

// Short codes are padded on the left with '0' characters, and FieldKeyCode strips them again: "7A"
// is stored as "00007A" and read as "7A". The text form puts the form number in front when it is
// above zero.
TEST(FieldKey, CodesAreRightAlignedOverZeros) {
  const TFieldKey key = MakeFieldKeyFromCode(12, "7A");
  EXPECT_EQ(+key.Form, 12);
  EXPECT_EQ(CodeOf(key), "00007A");
  EXPECT_EQ(FieldKeyCode(key), "7A");
  EXPECT_EQ(FieldKeyText(key), "12:7A");
  EXPECT_TRUE(FieldKeyAssigned(key));

  EXPECT_EQ(CodeOf(MakeFieldKeyFromCode(1, "123456")), "123456");
  EXPECT_EQ(CodeOf(MakeFieldKey(3, 42)), "000042");
  EXPECT_EQ(FieldKeyText(MakeFieldKey(3, 42)), "3:42");
  EXPECT_EQ(FieldKeyText(MakeFieldKeyFromCode(0, "1.5")), "1.5");
  EXPECT_EQ(FieldKeyText(MakeFieldKeyFromCode(-2, "9")), "9");
}

TEST(FieldKey, CodesThatDoNotFitLeaveTheKeyUnassigned) {
  // These are zero bytes, not '0' characters; that difference separates an unassigned key from
  // code 0.
  const std::string zeros(6, '\0');
  const TFieldKey tooLong = MakeFieldKeyFromCode(12, "1234567");
  EXPECT_EQ(CodeOf(tooLong), zeros);
  // The form number is kept even though the code is refused, which is why the text below is "12:"
  // with nothing after the colon.
  EXPECT_EQ(+tooLong.Form, 12);
  EXPECT_FALSE(FieldKeyAssigned(tooLong));
  EXPECT_EQ(FieldKeyCode(tooLong), "");
  EXPECT_EQ(FieldKeyText(tooLong), "12:");
  EXPECT_EQ(CodeOf(MakeFieldKeyFromCode(1, "")), zeros);
  EXPECT_EQ(CodeOf(MakeFieldKey(1, -5)), zeros);
  // 1000000 has seven digits, one more than the code can hold.
  EXPECT_EQ(CodeOf(MakeFieldKey(1, 1000000)), zeros);
  // A code of "0" characters is assigned but has an empty code text.
  const TFieldKey zero = MakeFieldKey(1, 0);
  EXPECT_TRUE(FieldKeyAssigned(zero));
  EXPECT_EQ(FieldKeyCode(zero), "");
}

TEST(FieldKey, ComparesFormThenCodeIgnoringCase) {
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, "7a"), MakeFieldKeyFromCode(5, "7A")), 0);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(4, "99"), MakeFieldKeyFromCode(5, "1")), -1);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(-1, "9"), MakeFieldKeyFromCode(0, "1")), -1);
  // Padding makes numeric codes sort by value: "000010" follows "000009", whereas the bare texts
  // "10" and "9" would sort the other way round.
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, "10"), MakeFieldKeyFromCode(5, "9")), 1);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, "1b"), MakeFieldKeyFromCode(5, "1C")), -1);
  // An unassigned code sorts before every assigned one.
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, ""), MakeFieldKeyFromCode(5, "0")), -1);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, ""), MakeFieldKeyFromCode(5, "")), 0);
  // Accented letters compare as their capitals; bytes after a zero byte do
  // not count.
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, "\xE9"), MakeFieldKeyFromCode(5, "\xC9")), 0);
  // Built by hand because MakeFieldKeyFromCode pads on the left and so cannot produce a zero byte
  // after a character.
  const TFieldKey stray{5, {'1', 0, 0, 'x', 0, 0}};
  EXPECT_EQ(CompareFieldKeys(stray, TFieldKey{5, {'1', 0, 0, 0, 0, 0}}), 0);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(-32768, "ZZZZZZ"), MakeFieldKeyFromCode(32767, "")), -1);
  EXPECT_EQ(CompareFieldKeys(MakeFieldKeyFromCode(5, "\xFF"), MakeFieldKeyFromCode(5, "a")), 1);  // bytes unsigned
}

TEST(FormRef, MakeFormRefZeroesTheRest) {
  // 0x12345 needs more than 16 bits, so this also shows that the form number is not cut short.
  TFormRef ref = MakeFormRef(0x12345, 2, 3);
  EXPECT_EQ(+ref.FormNo, 0x12345);
  EXPECT_EQ(+ref.SlipNo, 2);
  EXPECT_EQ(+ref.Row, 3);
  EXPECT_EQ(+ref.Kind, 0);
  for (std::uint8_t b : ref.Extra) EXPECT_EQ(b, 0);

  TFieldRefs refs;
  AddFormRef(refs, ref);
  AddFormRef(refs, MakeFormRef(7, 0, 0));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0], ref);
  EXPECT_EQ(+refs[1].FormNo, 7);
}

}  // namespace
