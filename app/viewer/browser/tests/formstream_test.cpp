/*
 * Encodes a four-entry sample form and decodes it against the form number and kinds the caller
 * expects, checking both a faithful round trip and an exception for each stream that does not fit.
 */
#include <gtest/gtest.h>

#include "app/viewer/browser/formstream.h"
#include "platform/exception.h"

namespace {

const std::vector<uint8_t> kKinds{0, 1, 2, 0x80};  // amount, text, choice, a table of amounts

std::vector<TFormEntry> Sample() {
  return {{0, {{12345, "", 0, 0x1}}},
          {1, {{0, "Acme", 0, 0x4000}}},
          {2, {{0, "", 7, 0}}},
          {0x80, {{100, "", 0, 0}, {200, "", 0, 0x1}, {300, "", 0, 0}}}};
}

TEST(FormStream, EntriesAndTableRowsSurviveARoundTrip) {
  const std::string bytes = EncodeFormStream(3, Sample());
  const std::vector<TFormEntry> back = DecodeFormStream(bytes, 3, kKinds);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[1].Rows.at(0).Text, "Acme");
  EXPECT_EQ(back[2].Rows.at(0).Choice, 7);
  ASSERT_EQ(back[3].Rows.size(), 3u);
  EXPECT_EQ(back[3].Rows[2].Number, 300);
  EXPECT_EQ(back[3].Rows[1].Flags, 0x1u);
  // Encoding the result again also covers what is not checked one by one, such as the amount 12345
  // and the text's flag 0x4000.
  EXPECT_EQ(EncodeFormStream(3, back), bytes);
}

TEST(FormStream, EveryOtherStreamIsRefusedWhole) {
  const std::string good = EncodeFormStream(3, Sample());
  std::string otherBits = good;
  // After 12 header bytes, a kind byte and the 8-byte amount, the flag word begins at 21; this is
  // its second byte, 22.
  otherBits[12 + 1 + 8 + 1] = 0x01;  // the amount's flag word: a bit that never travels
  std::string negativeRows = good;
  // The table ends the stream: 3 rows of 12 bytes, a 2-byte count before them and a kind byte
  // before that, 39 bytes in all.
  const std::size_t tableAt = good.size() - (2 + 3 * 12) - 1;
  negativeRows[tableAt + 1] = negativeRows[tableAt + 2] = '\xFF';  // the table's row count: -1
  const std::vector<std::pair<std::string, std::string>> cases{
      {"another form", EncodeFormStream(4, Sample())},
      {"other kinds", EncodeFormStream(3, {{0, {{1, "", 0, 0}}}})},
      {"cut short", good.substr(0, good.size() - 1)},
      {"bytes left over", good + '\0'},
      {"empty", ""},
      {"other flag bits", otherBits},
      {"negative row count", negativeRows}};
  for (const auto& [name, bytes] : cases) EXPECT_THROW(DecodeFormStream(bytes, 3, kKinds), Exception) << name;
}

}  // namespace
