/*
 * Checks the stored form of schedule pages from both sides: exact bytes for a known page, equality
 * after a round trip, and refusal of damaged input. Saved and Loaded run a page through a filer
 * over a memory stream, and Element builds the samples.
 */
#include "app/print/schedule/rsiformdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Saved(const TRSIFormData& data) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  data.Save(filer);
  // The cast is valid because the filer was built over a TMemoryStream just above.
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

TRSIFormData Loaded(const Bytes& bytes) {
  TRSIFormData data;
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  data.Load(filer);
  return data;
}

TRSIElement Element(std::uint8_t type, std::uint16_t flags, std::string text = {}, std::string text2 = {}) {
  TRSIElement element;
  element.ElementType = type;
  element.Flags = flags;
  element.Text = std::move(text);
  element.Text2 = std::move(text2);
  return element;
}

TEST(RSIFormData, BlockBytesLieWhereTheFormatPutsThem) {
  TRSIFormData data;
  data.Layout = kRSILayoutListing;
  // These flags include neither kRSIHasText nor kRSIRawText, so the block ends the stream and no
  // string follows.
  TRSIElement e = Element(kRSIFieldLine, 0x1234);
  // The bytes count up from 1 in storage order, so a swapped or shifted byte shows at once.
  e.SetP(0x04030201);
  e.FieldRef = MakeQReference(0x0605, 7, 0x0908, 0x0B0A, kQRefText);
  e.Extra = 4;
  data.Elements.push_back(e);
  const Bytes expected = {1,    1,    1, 0, 0, 0,          // layout, ownership, count 1
                          0,                               // type
                          1,    2,    3, 4, 0, 0,  0,  0,  // P
                          5,    6,    7, 8, 9, 10, 11, 1,  // field reference
                          0x34, 0x12, 4};                  // flags, extra
  EXPECT_EQ(Saved(data), expected);
  const TRSIElement back = Loaded(expected).Elements.at(0);
  EXPECT_EQ(back.P(), 0x04030201);
  EXPECT_EQ(back.PN(1), 0x0201);
  EXPECT_EQ(back.PN(2), 0x0403);
  EXPECT_EQ(back.FieldRef.Row, 0x0908);
}

TEST(RSIFormData, TextsFollowByTypeAndFlagsAndRoundTrip) {
  TRSIFormData data;
  data.Layout = kRSILayoutSchedule;
  data.Elements = {Element(kRSITextLine, 0, "Text line"), Element(kRSIFieldLine, kRSIHasText, "Prefix"),
                   Element(kRSIFieldLine, kRSIRawText, {}, "999 999"),
                   Element(kRSIBox, kRSIHasText | kRSIRawText, "Box", "Picture"),
                   Element(kRSIFieldLine, 0, "not stored")};
  // A negative value proves that the sign survives the 16-bit store. The line code goes into
  // another element because it shares a byte with P4.
  data.Elements[1].SetPN(4, -3);
  data.Elements[2].SetLineCodeField(12);
  const Bytes first = Saved(data);
  const TRSIFormData back = Loaded(first);
  ASSERT_EQ(back.Elements.size(), 5u);
  EXPECT_EQ(back.Elements[0].Text, "Text line");
  EXPECT_EQ(back.Elements[1].Text, "Prefix");
  EXPECT_EQ(back.Elements[1].PN(4), -3);
  EXPECT_EQ(back.Elements[2].Text2, "999 999");
  EXPECT_EQ(back.Elements[2].LineCodeField(), 12);
  EXPECT_EQ(back.Elements[3].Text, "Box");
  EXPECT_EQ(back.Elements[3].Text2, "Picture");
  EXPECT_EQ(back.Elements[4].Text, "");  // a field line without the text flag has none
  // Saving the loaded page again must give the same bytes, which also covers fields not compared
  // one by one.
  EXPECT_EQ(Saved(back), first);
}

// Each damage ends in the corrupt-data error, never in a huge allocation.
TEST(RSIFormData, DamagedStreamsAreCorruptData) {
  TRSIFormData data;
  data.Elements = {Element(kRSITextLine, 0, "abc")};
  // The header takes 6 bytes and the block 20, so the text's length byte stands at index 26.
  const Bytes good = Saved(data);

  Bytes wrongOwnership = good;
  wrongOwnership[1] = 2;
  Bytes hugeCount = good;
  // Makes the count 0x7FFFFFFF, the largest Int32.
  hugeCount[2] = 0xFF, hugeCount[3] = 0xFF, hugeCount[4] = 0xFF, hugeCount[5] = 0x7F;
  Bytes negativeCount = good;
  // Sets the top bit of the count's last byte, which makes it negative.
  negativeCount[5] = 0x80;
  Bytes twoCounted = good;
  // After the header there is room for one 20-byte block but not two, so the count check refuses
  // this.
  twoCounted[2] = 2;
  Bytes longText = good;
  longText[26] = 0x40;  // the text's length byte: 64 bytes that are not there
  // The short streams end before the layout, before the ownership byte and inside the text, so the
  // read error must be turned into ECorruptData in each place.
  const Bytes cases[] = {Bytes{},       Bytes{0},   wrongOwnership, hugeCount,
                         negativeCount, twoCounted, longText,       Bytes(good.begin(), good.end() - 1)};
  for (const Bytes& bytes : cases) EXPECT_THROW(Loaded(bytes), ECorruptData) << bytes.size();
}

}  // namespace
