// The file password: kept in Windows-1252 upper case whatever encoding the
// user typed it in, refused when set rather than cut or mangled.
#include "framework/header/filepassword.h"

#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/header/fileheader.h"
#include "framework/header/tests/headerfakes.h"
#include "framework/textcrc.h"

namespace {

// The é of the UTF-8 texts is two bytes, C3 A9, and its capital is C3 89. Both end as the single
// byte C9, so the stored form no longer depends on how the word was typed.
TEST(FilePassword, TheSameWordInAnyCaseAndEncodingIsTheSamePassword) {
  struct Case {
    const char* what;
    std::string utf8;
  };
  const Case cases[] = {
      {"lower case", "caf\xC3\xA9"},
      {"upper case", "CAF\xC3\x89"},
      {"mixed", "Caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    TFilePassword password;
    password.SetFromUtf8(c.utf8);
    EXPECT_EQ(password.View(), "CAF\xC9") << c.what;  // É in Windows-1252
  }
  // The same word through the UTF-16 setter has to arrive at the same stored bytes.
  TFilePassword wide;
  wide.SetFromUtf16(u"caf\u00E9");
  EXPECT_EQ(wide.View(), "CAF\xC9");
}

TEST(FilePassword, TooLongOrUnstorableTextIsRefusedAndThePasswordKept) {
  const std::string longest(kMaxFilePassword, 'a');
  struct Case {
    const char* what;
    std::string utf8;
    bool accepted;
  };
  const Case cases[] = {
      {"32 characters", longest, true},
      {"32 accented characters",
       [] {
         std::string text;
         // 64 bytes of UTF-8 but 32 characters once converted, so the limit has to be applied to
         // the converted text and not to the input.
         for (std::size_t i = 0; i < kMaxFilePassword; ++i) text += "\xC3\xA9";
         return text;
       }(),
       true},
      {"33 characters", longest + "a", false},
      {"a character Windows-1252 lacks", "pass\xE2\x82\xAC\xE2\x84\xA2\xE6\x97\xA5", false},  // €™ then 日
      {"beyond the basic plane", "pass\xF0\x9F\x94\x91", false},
      {"malformed UTF-8", "pass\xC3", false},
  };
  for (const Case& c : cases) {
    TFilePassword password;
    // An earlier password is set first, so that a refusal can be seen to leave it in place.
    password.SetFromUtf8("before");
    if (c.accepted) {
      EXPECT_NO_THROW(password.SetFromUtf8(c.utf8)) << c.what;
      EXPECT_NE(password.View(), "BEFORE") << c.what;
    } else {
      EXPECT_THROW(password.SetFromUtf8(c.utf8), EKBFileException) << c.what;
      EXPECT_EQ(password.View(), "BEFORE") << c.what;
    }
  }
}

TEST(FilePassword, TheHeaderRefusesAPasswordItCannotKeep) {
  HeldHeader header;
  header->SetFilePassword(u"right");
  header->SetModifiedSinceSave(kWordFalse);
  EXPECT_THROW(header->SetFilePassword(std::u16string(kMaxFilePassword + 1, u'x')), EKBFileException);
  EXPECT_THROW(header->SetFilePassword(u"\u65E5\u672C"), EKBFileException);
  EXPECT_EQ(header->StoredPassword().View(), "RIGHT");
  EXPECT_EQ(header->PasswordCheck(), StringCRC32("RIGHT"));
  // A refusal must have no side effects: password, check and modified state are as they were
  // before the two calls.
  EXPECT_EQ(header->GetModifiedSinceSave(), kWordFalse);
}

// The file answers whether a typed text is its password, as the password
// dialog would take it, without handing the password out.
TEST(FilePassword, TheHeaderTellsWhetherATypedTextIsItsPassword) {
  HeldHeader header;
  EXPECT_NE(header->IsFilePassword(u""), kWordFalse) << "no password: only the empty text is it";
  EXPECT_EQ(header->IsFilePassword(u"caf\u00E9"), kWordFalse);
  header->SetFilePassword(u"caf\u00E9");
  EXPECT_NE(header->IsFilePassword(u"CAF\u00C9"), kWordFalse) << "letter case aside";
  EXPECT_EQ(header->IsFilePassword(u"cafe"), kWordFalse);
  EXPECT_EQ(header->IsFilePassword(u""), kWordFalse);
  // Asking about a text that could never be set answers false, whereas setting it would throw.
  EXPECT_EQ(header->IsFilePassword(u"caf\u00E9\u65E5"), kWordFalse) << "a text no file can hold";
}

TEST(FilePassword, TakingOverLeavesTheSourceEmptyAndClearingWipes) {
  TFilePassword source;
  source.SetFromCp1252("secret");
  TFilePassword kept;
  kept.TakeFrom(source);
  // The password is moved and not copied, so just one of the two objects holds it afterwards.
  EXPECT_TRUE(source.Empty());
  EXPECT_EQ(kept.View(), "SECRET");
  // The address is taken before Clear so that the same six bytes can be looked at afterwards.
  // Being empty is not enough; the old characters must have been overwritten with zeros.
  const char* bytes = kept.View().data();
  kept.Clear();
  EXPECT_TRUE(kept.Empty());
  EXPECT_EQ(std::string(bytes, 6), std::string(6, '\0'));
}

}  // namespace
