/*
 * Checks how typing candidates, keyed by owner and field, are stored, read back and kept in a
 * file. An owner is a group's index in the form set or a negative number looked up in Names, and
 * the stored form names it by text, so the tests set up both tables before loading. The stream
 * tests compare saved bytes with bytes built by hand and feed in old, foreign and damaged ones.
 * The file tests move the user data folder under a temporary home and look at paths, permissions
 * and whether the file was replaced.
 */
#include "framework/moduledef/predictivetyping.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/moduledef/tests/fakeformset.h"
#include "platform/testing/temphome.h"

namespace {

// Ends every part with a NUL, the last one too: {"a", "b"} gives the four bytes a, NUL, b, NUL.
// The NUL is appended as a char because appending it as a C string would add nothing.
std::string Nul(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* part : parts) {
    text += part;
    text += '\0';
  }
  return text;
}

// A null list gives an empty vector, so the result of Find can be passed in unchecked and a
// missing entry shows up as a failed comparison.
std::vector<std::string> Texts(const TPredictiveStrings* strings) {
  std::vector<std::string> texts;
  for (int i = 0; strings != nullptr && i < strings->Count(); ++i) texts.push_back(strings->Strings(i));
  return texts;
}

// Groups 0 "IR124" (3 text fields), 1 "SA100" (3), 2 "SA101" (1); name -1 "Client".
class PredictiveTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    formSet_.groups = {{"IR124", 3}, {"SA100", 3}, {"SA101", 1}};
    typing_.Names.SetString(-1, "Client");
  }

  // Ten bytes stand before the first entry: a 32-bit magic, a 16-bit version and a 32-bit count of
  // entries.
  ListBytes Header(std::int16_t version, std::int32_t count) {
    return ByteWriter().I32(kTypingMagic).I16(version).I32(count).Get();
  }

  // Declared before typing_, which is built with its address and so must be destroyed first.
  FakeFormSet formSet_;
  TPredictiveTyping typing_{&formSet_};
};

TEST_F(PredictiveTypingTest, StoredFormNamesOwnersAndRepeatsNoOwnerTwice) {
  typing_.Add(1, 0)->Add("Smith & Co");
  typing_.Add(1, 2)->Add("London");
  typing_.Add(0, 2);  // an entry without candidates
  typing_.Add(-1, 0)->SetCRTextStr(Nul({"Mr", "Mrs"}));
  // Ordered by Field, then Owner unsigned: (1,0) (-1,0) (0,2) (1,2).
  const ListBytes expected = ByteWriter()
                                 .Bytes(Header(257, 4))
                                 .U8(2)
                                 .Str("SA100")
                                 .I16(0)
                                 .Str(Nul({"Smith & Co"}))
                                 .U8(1)
                                 .Str("Client")
                                 .I16(0)
                                 .Str(Nul({"Mr", "Mrs"}))
                                 .U8(2)
                                 .Str("IR124")
                                 .I16(2)
                                 .Str("")
                                 .U8(2)
                                 .Str("SA100")
                                 .I16(2)
                                 .Str(Nul({"London"}))
                                 .Get();
  // The entries went in as (1,0), (1,2), (0,2), (-1,0), so equal bytes also prove the sorting:
  // taken as unsigned, -1 is the largest owner and follows 1. Tag 2 introduces a group's name, tag
  // 1 a name from Names.
  ASSERT_EQ(SavedBytes(typing_), expected);

  TPredictiveTyping read(&formSet_);
  // Entries store the text "Client", not -1, so the reader must know the name before it loads or
  // the entry would be dropped.
  read.Names.SetString(-1, "Client");
  EXPECT_EQ(LoadFrom(read, expected), 0);
  EXPECT_EQ(read.Duplicates(), kDuplicatesError);
  ASSERT_EQ(read.Count(), 4);
  EXPECT_EQ(Texts(read.Find(-1, 0)), (std::vector<std::string>{"Mr", "Mrs"}));
  EXPECT_EQ(Texts(read.Find(1, 2)), (std::vector<std::string>{"London"}));
  EXPECT_EQ(SavedBytes(read), expected);
}

TEST_F(PredictiveTypingTest, ConsecutiveEntriesOfOneOwnerWriteTagZero) {
  // Both entries belong to group 1, so "SA100" is written once; tag 0 on the second says that the
  // owner just read still applies.
  typing_.Add(1, 0)->Add("a");
  typing_.Add(1, 1)->Add("b");
  const ListBytes expected =
      ByteWriter().Bytes(Header(257, 2)).U8(2).Str("SA100").I16(0).Str(Nul({"a"})).U8(0).I16(1).Str(Nul({"b"})).Get();
  EXPECT_EQ(SavedBytes(typing_), expected);
}

TEST_F(PredictiveTypingTest, Version256StoresCandidatesAsLines) {
  const ListBytes stored = ByteWriter()
                               .Bytes(Header(256, 2))
                               .U8(2)
                               .Str("SA101")
                               .I16(0)
                               .Str("First\r\nSecond\r\n")
                               .U8(0)
                               .I16(0)
                               .Str("dup")  // the same key again would raise
                               .Get();
  TPredictiveTyping read(&formSet_);
  // Tag 0 keeps SA101 as the owner, so both entries have the key (2,0) and the second is refused
  // as a duplicate.
  EXPECT_THROW(LoadFrom(read, stored), EListError);

  const ListBytes one = ByteWriter().Bytes(Header(256, 1)).U8(2).Str("SA101").I16(0).Str("First\r\nSecond\r\n").Get();
  TPredictiveTyping legacy(&formSet_);
  EXPECT_EQ(LoadFrom(legacy, one), 0);
  EXPECT_EQ(Texts(legacy.Find(2, 0)), (std::vector<std::string>{"First", "Second"}));
  // Written back in the newest version, NUL-separated.
  const ListBytes newer =
      ByteWriter().Bytes(Header(257, 1)).U8(2).Str("SA101").I16(0).Str(Nul({"First", "Second"})).Get();
  EXPECT_EQ(SavedBytes(legacy), newer);
}

TEST_F(PredictiveTypingTest, EntriesOfUnknownOwnersOrFieldsAreDropped) {
  const ListBytes stored = ByteWriter()
                               .Bytes(Header(257, 7))
                               .U8(2)
                               .Str("SA999")
                               .I16(0)
                               .Str(Nul({"gone group"}))
                               .U8(0)
                               .I16(1)
                               .Str(Nul({"same gone group"}))
                               .U8(2)
                               .Str("SA101")
                               .I16(1)
                               .Str(Nul({"field beyond TextCount"}))
                               .U8(1)
                               .Str("Nobody")
                               .I16(0)
                               .Str(Nul({"unknown name"}))
                               .U8(2)
                               .Str("sa100")
                               .I16(2)
                               .Str(Nul({"kept"}))
                               .U8(7)
                               .I16(0)
                               .Str(Nul({"other tag: owner stays"}))
                               .U8(1)
                               .Str("CLIENT")
                               .I16(1)
                               .Str(Nul({"named"}))
                               .Get();
  // Of the seven entries three stay. SA999 is unknown, and the tag 0 entry after it inherits that
  // unknown owner; SA101 has one text field, so field 1 is out of range; "Nobody" is not in Names.
  // "sa100" and "CLIENT" match without regard to case, and tag 7 leaves the owner at SA100. The
  // texts of a dropped entry must still be read, or the next entry would start at the wrong byte.
  EXPECT_EQ(LoadFrom(typing_, stored), 0);
  ASSERT_EQ(typing_.Count(), 3);
  EXPECT_EQ(Texts(typing_.Find(1, 2)), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(Texts(typing_.Find(-1, 1)), (std::vector<std::string>{"named"}));
  EXPECT_EQ(Texts(typing_.Find(1, 0)), (std::vector<std::string>{"other tag: owner stays"}));
}

TEST_F(PredictiveTypingTest, ForeignOrNewerFilesAreRefused) {
  typing_.Add(1, 0)->Add("before");
  // The first header has another magic with a valid version, the second the right magic with a
  // version one above the newest, 257.
  for (const ListBytes& header : {ByteWriter().I32(0x19670117).I16(257).I32(0).Get(), Header(258, 0)}) {
    TKBFiler filer(std::make_unique<TMemoryStream>(header));
    try {
      typing_.Load(filer);
      // Without this a load that raises nothing would pass, since the message is compared only in
      // the catch block.
      ADD_FAILURE() << "accepted";
    } catch (const Exception& error) {
      EXPECT_STREQ(error.what(), "Invalid typing file.");
    }
  }
  EXPECT_EQ(typing_.Count(), 1);  // the header was refused before emptying
}

TEST_F(PredictiveTypingTest, CountBeyondTheBytesIsRefusedBeforeAllocating) {
  // No entry follows this header, so 2147483647 entries cannot be there; the second case claims
  // two and holds one.
  ListBytes bytes = Header(257, 0x7FFFFFFF);
  EXPECT_THROW(LoadFrom(typing_, bytes), EReadError);
  bytes = ByteWriter().Bytes(Header(257, 2)).U8(2).Str("SA100").I16(0).Str("").Get();
  EXPECT_THROW(LoadFrom(typing_, bytes), EReadError);
}

TEST_F(PredictiveTypingTest, CandidateTextsSplitAtNulAndStopAtAnEmptyPart) {
  TPredictiveStrings strings;
  // The explicit length of 15 is needed because a string built from a bare C string would end at
  // the first NUL. The empty part after "two" ends the list, so "three" is not taken.
  strings.SetCRTextStr(std::string("one\0two\0\0three\0", 15));
  EXPECT_EQ(Texts(&strings), (std::vector<std::string>{"one", "two"}));
  strings.SetCRTextStr("tail without NUL");
  EXPECT_EQ(Texts(&strings), (std::vector<std::string>{"tail without NUL"}));
  // An empty candidate is not written, so the ones after it survive a reload.
  strings.Clear();
  strings.Add("a");
  strings.Add("");
  strings.Add("b");
  TPredictiveStrings reread;
  reread.SetCRTextStr(strings.GetCRTextStr());
  EXPECT_EQ(Texts(&reread), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PredictiveTypingTest, NameTableRoundTrip) {
  TPredictiveTyping other;
  TKBFiler filer(std::make_unique<TMemoryStream>());
  typing_.SaveNames(filer);
  // Saving leaves the position behind the last byte written, so the filer must go back to the
  // start before the names are read.
  filer.SetPosition(0);
  other.LoadNames(filer);
  EXPECT_EQ(other.Names.GetString(-1), "Client");
}

class PredictiveTypingFileTest : public PredictiveTypingTest {
 protected:
  void SetUp() override {
    // The base set-up fills the form set and Names, which the file tests rely on too.
    PredictiveTypingTest::SetUp();
    home_.Set("XDG_DATA_HOME", (dir_ / "data").string());
  }

  static mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permission bits with set-user, set-group and
    // sticky.
    return info.st_mode & 07777;
  }

  // A file replaced by a rename has a new inode.
  static ino_t Inode(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
  }

  static void MakeFile(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    // A failed assertion returns from this helper alone; the calling test runs on.
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }

  platform::testing::TempHome home_;
  // Initialised from home_, so it must stay declared after it.
  const std::filesystem::path dir_ = home_.Root();
};

TEST_F(PredictiveTypingFileTest, SavedPrivatelyInTheUserDataFolderAndReadBack) {
  const std::string path = PredictiveTypingPath("Ret2003");
  EXPECT_EQ(path, (dir_ / "data" / "Orvane" / "Ret2003.TYPING").string());
  typing_.Add(1, 1)->Add("Acme Ltd");
  typing_.WritePath = path;
  typing_.SaveToFile();
  EXPECT_EQ(Mode(dir_ / "data" / "Orvane"), 0700u);
  EXPECT_EQ(Mode(path), 0600u);

  // Saving it unchanged leaves the file alone; saving a change replaces it whole.
  const auto inode = Inode(path);
  typing_.SaveToFile();
  EXPECT_EQ(Inode(path), inode);
  // Adding the existing key (1,1) gives back its list instead of raising, so the new text joins
  // "Acme Ltd".
  typing_.Add(1, 1)->Add("Bolt plc");
  typing_.SaveToFile();
  EXPECT_NE(Inode(path), inode);
  TPredictiveTyping read(&formSet_);
  read.ReadPath = path;
  read.LoadFromFile();
  EXPECT_EQ(Texts(read.Find(1, 1)), (std::vector<std::string>{"Acme Ltd", "Bolt plc"}));
  EXPECT_EQ(Mode(path), 0600u);
}

TEST_F(PredictiveTypingFileTest, MissingFilesAndPathsDoNothing) {
  typing_.Add(1, 0)->Add("kept");
  typing_.ReadPath = (dir_ / "none.TYPING").string();
  typing_.LoadFromFile();
  // Loading from a file that does not exist must not empty the list.
  EXPECT_EQ(typing_.Count(), 1);
  typing_.WritePath = "";
  typing_.SaveToFile();
  typing_.WritePath = "Ret2003.TYPING";  // no folder part: nothing is saved
  typing_.SaveToFile();
  EXPECT_FALSE(std::filesystem::exists("Ret2003.TYPING"));
}

TEST_F(PredictiveTypingFileTest, FolderThatCannotBeMadeRaises) {
  // A file where the folder should be: no folder can be made there.
  MakeFile(dir_ / "blocked");
  typing_.WritePath = (dir_ / "blocked" / "sub" / "Ret2003.TYPING").string();
  EXPECT_THROW(typing_.SaveToFile(), Exception);
}

}  // namespace
