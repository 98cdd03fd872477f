/*
 * Pins the text form of a GUID and its value semantics. Text goes through com::ParseGuid, which
 * gives an empty result for malformed input, or through com::MakeGuid, which also works at compile
 * time; com::GuidToString leads back to upper-case text with braces.
 */
#include "platform/com/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

constexpr GUID kModule = com::MakeGuid("{9B0127F6-938C-4AEF-8F39-DBDC91F3A005}");

TEST(Guid, FieldsFollowTheWindowsLayout) {
  // A static_assert compiles only if MakeGuid was evaluated as a constant expression.
  static_assert(kModule.Data1 == 0x9B0127F6u);
  EXPECT_EQ(kModule.Data2, 0x938C);
  EXPECT_EQ(kModule.Data3, 0x4AEF);
  // The last two text groups, 8F39 and DBDC91F3A005, fill Data4 byte by byte in reading order.
  const std::uint8_t data4[8] = {0x8F, 0x39, 0xDB, 0xDC, 0x91, 0xF3, 0xA0, 0x05};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kModule.Data4[i], data4[i]) << i;
}

TEST(Guid, TextRoundTripsInUpperCase) {
  for (const char* text : {"{9B0127F6-938C-4AEF-8F39-DBDC91F3A005}", "{00000000-0000-0000-C000-000000000046}",
                           "{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", "{00000000-0000-0000-0000-000000000000}"}) {
    const auto guid = com::ParseGuid(text);
    ASSERT_TRUE(guid) << text;
    EXPECT_EQ(com::GuidToString(*guid), text);
  }
}

TEST(Guid, ParsesLowerAndMixedCase) {
  // An empty optional never equals a GUID, so a failed parse fails here too.
  EXPECT_EQ(com::ParseGuid("{9b0127f6-938c-4aef-8f39-dbdc91f3a005}"), kModule);
  EXPECT_EQ(com::ParseGuid("{9b0127F6-938c-4AeF-8f39-DBdc91f3A005}"), kModule);
}

TEST(Guid, RejectsMalformedText) {
  for (const char* text : {
           "",
           "9B0127F6-938C-4AEF-8F39-DBDC91F3A005",     // no braces
           "{9B0127F6-938C-4AEF-8F39-DBDC91F3A005",    // no closing brace
           "(9B0127F6-938C-4AEF-8F39-DBDC91F3A005)",   // wrong brackets
           "{9B0127F6-938C-4AEF-8F39-DBDC91F3A00}",    // last group short
           "{9B0127F6-938C-4AEF-8F39-DBDC91F3A0050}",  // last group long
           "{9B0127F6938C-4AEF-8F39-DBDC91F3A005-}",   // dash misplaced
           "{9B0127F6-938C-4AEF-8F39-DBDC91F3A0G5}",   // not hex
           "{9B0127F6-938C-4AEF-8F39+DBDC91F3A005}",   // wrong separator
           "{9B0127F6-938C-4AEF-8F3 -DBDC91F3A005}",   // blank inside
           " {9B0127F6-938C-4AEF-8F39-DBDC91F3A005}",  // leading blank
           "{9B0127F6-938C-4AEF-8F39-DBDC91F3A005} ",  // trailing blank
           "{+B0127F6-938C-4AEF-8F39-DBDC91F3A005}",   // sign in a group
       }) {
    EXPECT_FALSE(com::ParseGuid(text)) << '"' << text << '"';
  }
  // Unlike ParseGuid, MakeGuid reports bad text by throwing.
  EXPECT_THROW(com::MakeGuid("{not a guid}"), Exception);
}

TEST(Guid, EqualityAndHashSeeEveryField) {
  std::unordered_set<GUID> set;
  GUID guid = kModule;
  set.insert(guid);
  guid.Data4[7] ^= 1;
  EXPECT_NE(guid, kModule);
  set.insert(guid);
  guid = kModule;
  guid.Data1 ^= 0x80000000u;
  set.insert(guid);
  set.insert(kModule);
  // The original and two variants, each one bit away, make three; inserting kModule again adds
  // nothing, as equal GUIDs must hash alike.
  EXPECT_EQ(set.size(), 3u);
}

}  // namespace
