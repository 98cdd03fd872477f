#include "base/hashedstrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1252.h"

namespace {

TEST(StringHashTest, HashRotatesLeftByTwoAndXorsEachByte) {
  EXPECT_EQ(TStringHash::HashOf(""), 0u);
  EXPECT_EQ(TStringHash::HashOf("A"), 0x41u);
  EXPECT_EQ(TStringHash::HashOf("AB"), (0x41u << 2) ^ 0x42u);
  // The top bits come round to the bottom.
  std::string key(17, '\xFF');
  std::uint32_t expected = 0;
  for (char c : key) expected = ((expected << 2) | (expected >> 30)) ^ static_cast<unsigned char>(c);
  EXPECT_EQ(TStringHash::HashOf(key), expected);
}

TEST(StringHashTest, LaterItemOfAKeyIsFoundFirstAndOperationsActOnIt) {
  TStringHash hash(256);
  EXPECT_EQ(hash.ValueOf("X"), -1);
  EXPECT_FALSE(hash.Find("X"));
  hash.Add("X", 1);
  hash.Add("X", 2);
  hash.Add("Y", 3);
  EXPECT_EQ(hash.ValueOf("X"), 2);
  EXPECT_TRUE(hash.Modify("X", 20));
  EXPECT_FALSE(hash.Modify("Z", 1));
  EXPECT_EQ(hash.ValueOf("X"), 20);
  hash.Remove("X");
  EXPECT_EQ(hash.ValueOf("X"), 1);
  hash.Remove("X");
  EXPECT_EQ(hash.ValueOf("X"), -1);
  EXPECT_EQ(hash.ValueOf("Y"), 3);
  hash.Clear();
  EXPECT_EQ(hash.ValueOf("Y"), -1);
}

TEST(StringHashTest, KeysSharingABucketStayApart) {
  TStringHash hash(1);  // every key in one chain
  for (int i = 0; i < 50; ++i) hash.Add("k" + std::to_string(i), i);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(hash.ValueOf("k" + std::to_string(i)), i);
}

// The last index of a line whose upper-cased key matches: what the hashed
// lookups must find when the lines were added in order.
int LastMatch(const THashedStringList& list, const std::string& key, bool byName) {
  const std::string wanted = platform::cp1252::UpperCase(key);
  int found = -1;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& line = list.Strings(i);
    if (byName && line.find('=') == std::string::npos) continue;
    const std::string candidate = byName ? TStringList::NameOf(line) : line;
    if (platform::cp1252::UpperCase(candidate) == wanted) found = i;
  }
  return found;
}

void ExpectLookupsMatch(const THashedStringList& list, const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    EXPECT_EQ(list.IndexOf(key), LastMatch(list, key, false)) << "IndexOf " << key;
    EXPECT_EQ(list.IndexOfName(key), LastMatch(list, key, true)) << "IndexOfName " << key;
  }
}

TEST(HashedStringListTest, LookupsIgnoreCaseWhateverTheSetting) {
  THashedStringList list;
  list.CaseSensitive = true;
  list.Add("Width=10");
  list.Add("\xE9t\xE9=1");  // "été=1" in Windows-1252
  list.Add("plain line");
  EXPECT_EQ(list.IndexOfName("WIDTH"), 0);
  EXPECT_EQ(list.IndexOfName("\xC9T\xC9"), 1);  // "ÉTÉ"
  EXPECT_EQ(list.IndexOf("PLAIN LINE"), 2);
  EXPECT_EQ(list.IndexOf("width=10"), 0);
  // A line without "=" has no name.
  EXPECT_EQ(list.IndexOfName("plain line"), -1);
  EXPECT_EQ(list.IndexOfName(""), -1);
  EXPECT_EQ(list.IndexOfName("Height"), -1);
}

TEST(HashedStringListTest, IndexesFollowEveryChangeOnceBuilt) {
  THashedStringList list;
  const std::vector<std::string> keys = {"a", "b", "c", "d", "a=1", "b=2", "x", "c=3", "new", "new=9"};
  list.Add("a=1");
  list.Add("b=2");
  list.Add("c=3");
  list.Add("A=4");  // same name as line 0: the later line is found
  list.Add("x");
  ExpectLookupsMatch(list, keys);  // builds both indexes

  list.Add("d=5");
  ExpectLookupsMatch(list, keys);
  list.Put(1, "new=9");  // key changes
  ExpectLookupsMatch(list, keys);
  list.Put(2, "C=30");  // same name, other case and value
  ExpectLookupsMatch(list, keys);
  list.Put(4, "b=2");  // a line without "=" gains a name
  ExpectLookupsMatch(list, keys);
  list.Exchange(0, 5);
  EXPECT_EQ(list.IndexOfName("d"), 0);
  EXPECT_EQ(list.IndexOf("a=1"), 5);
  list.Delete(0);  // later lines shift down
  ExpectLookupsMatch(list, keys);
  EXPECT_EQ(list.IndexOfName("A"), 4);
  list.Delete(4);  // the later "a" goes, the earlier one shows again
  EXPECT_EQ(list.IndexOfName("a"), 2);
  list.Clear();
  ExpectLookupsMatch(list, keys);
  list.Add("c=1");
  EXPECT_EQ(list.IndexOfName("C"), 0);
}

TEST(HashedStringListTest, ExchangeOfLinesSharingAKey) {
  THashedStringList list;
  list.Add("k=1");
  list.Add("k=2");
  EXPECT_EQ(list.IndexOfName("k"), 1);
  list.Exchange(0, 1);
  // Both lines still carry the name; each entry points at its line.
  const int found = list.IndexOfName("k");
  ASSERT_TRUE(found == 0 || found == 1);
  EXPECT_EQ(TStringList::NameOf(list.Strings(found)), "k");
  list.Delete(found);
  EXPECT_EQ(list.IndexOfName("k"), 0);
}

}  // namespace
