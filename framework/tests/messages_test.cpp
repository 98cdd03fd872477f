/*
 * Checks the texts the program shows in English and French: messages, captions, packed value lists
 * and group names. The lookups follow the current module locale, which LocaleScope sets for as
 * long as it lives and then puts back. Tests that begin without a scope expect English, so a scope
 * must not outlast its block. French letters are compared as single Windows-1252 bytes.
 */
#include "framework/messages.h"

#include <gtest/gtest.h>

#include <cctype>

#include "base/language.h"
#include "base/testing/localescope.h"

namespace {

// A string of every byte of a literal, zero bytes included.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's closing zero, so N - 1 drops it: "\0No\0" has N 5 and gives four bytes.
  // Building the string from the pointer alone would stop at the first zero.
  return std::string(literal, N - 1);
}

using base::testing::LocaleScope;

TEST(Language, SameLanguageIdComparesWholeIdentifiers) {
  struct Case {
    std::int32_t a, b;
    bool same;
  } cases[] = {
      {3084, 3084, true},   // French (Canada)
      {2057, 3084, false},  // English (United Kingdom)
      {1036, 3084, false},  // French (France) is not French (Canada)
      {3081, 3084, false},  // English (Australia) shares the high byte only
      {2057, 2057, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    // 3084 is 0x0C0C, 1036 is 0x040C and 3081 is 0x0C09. The first two share the low byte and the
    // first and third the high byte, so comparing either byte alone would give a wrong match.
    EXPECT_EQ(SameLanguageID(c.a, c.b), c.same);
  }
}

TEST(Language, FollowsTheChosenModuleLocale) {
  LocaleScope english(kLocaleEnglishUK);
  EXPECT_FALSE(UserLocaleIsFrench());
  {
    LocaleScope french(kLocaleFrenchCanada);
    EXPECT_TRUE(UserLocaleIsFrench());
    EXPECT_EQ(TextLanguageIndex(), 1);
  }
  // The inner scope has ended, so the outer English locale must be back.
  EXPECT_EQ(TextLanguageIndex(), 0);
}

TEST(Messages, FollowTheModuleLanguage) {
  EXPECT_EQ(Message(16), "Invalid index.");
  EXPECT_EQ(Message(0), "Page %d of %d");
  LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(Message(16), "Index non valide.");
  EXPECT_EQ(Message(0), "Page %d de %d");
  // Accented letters are single Windows-1252 bytes.
  EXPECT_EQ(Message(18), "Num\xE9ro de formulaire non valide.");
  EXPECT_EQ(Message(4), "Aucune diff\xE9rence");
}

TEST(Messages, FrenchFileTextsKeepTheirSpacingAndLineBreaks) {
  LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(Message(25), "Impossible d'ouvrir le fichier : %s.  Ouvrir en lecture seule ?");
  EXPECT_EQ(Message(35),
            "Impossible d'ouvrir le fichier %s\r\n\r\nCe fichier est peut-\xEAtre utilis\xE9 par un autre "
            "utilisateur.");
  EXPECT_EQ(Message(38), "M\xE9mo joint \xE0 la %s:\r\n%s");
  // This text has no French version and stays in English under the French locale.
  EXPECT_EQ(Message(49), "Invalid language file: %s");
}

TEST(Messages, EnglishTextsWithLineBreaksAndFormats) {
  // This text separates its lines with two bare carriage returns, unlike the CR LF pairs in the
  // French texts above.
  EXPECT_EQ(Message(12), "Unable to write file: %s.\r\rCheck to see if the disk is full.");
  EXPECT_EQ(Message(8), "\"\r\n(increase of \xA3\"#,##0.00;\"\r\n(decrease of \xA3\"#,##0.00");
  EXPECT_EQ(Message(39), "EFILE#%6.6d: %s");
  LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(Message(8), "\"\r\n(augmentation de \xA3\"#,##0.00;\"\r\n(diminution de \xA3\"#,##0.00");
}

// The format placeholders of a text in order, such as "%s %6.6d".
std::string Placeholders(const std::string& text) {
  std::string found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // Runs on to the first letter, which ends the placeholder, so flags, width and precision are
    // kept: "EFILE#%6.6d: %s" gives "%6.6d %s " with a space after each. If no letter follows,
    // substr stops at the end of the text and the loop ends.
    size_t end = i + 1;
    while (end < text.size() && !std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    found += text.substr(i, end + 1 - i) + " ";
    i = end;
  }
  return found;
}

TEST(Messages, BothLanguagesTakeTheSameArgumentsAndEveryCharacterConverted) {
  for (int n = 0; n < kMessageCount; ++n) {
    SCOPED_TRACE(n);
    const std::string english = Message(n);
    std::string french;
    {
      LocaleScope scope(kLocaleFrenchCanada);
      french = Message(n);
    }
    // The caller passes the same arguments in the same order for either language, so a translation
    // that reorders or changes a placeholder would format the wrong value.
    EXPECT_EQ(Placeholders(english), Placeholders(french));
    // A character without a Windows-1252 byte would have become "?".
    if (n != kMsgOpenReadOnly) {
      // One message is left out of this search because its text is a real question and has a "?"
      // of its own.
      EXPECT_EQ(english.find('?'), std::string::npos);
      EXPECT_EQ(french.find('?'), std::string::npos);
    }
  }
  for (std::int32_t locale : {kLocaleEnglishUK, kLocaleFrenchCanada}) {
    // Made anew for each locale, so each pass reads all the tables in one language.
    LocaleScope scope(locale);
    for (int n = 0; n < kAuditCategoryCount; ++n) EXPECT_EQ(AuditCategoryCaption(n).find('?'), std::string::npos);
    for (int n = 0; n < kClientActionCount; ++n) EXPECT_EQ(ClientActionText(n).find('?'), std::string::npos);
    for (TValueList list :
         {TValueList::ClientStatus, TValueList::YesNo, TValueList::FilingStatus, TValueList::SendStatus})
      EXPECT_EQ(ValueListText(list).find('?'), std::string::npos);
  }
}

TEST(Messages, NumbersWithoutTextGiveEmpty) {
  // Takes in a negative number and one far too large as well as unused numbers in between, such as
  // 29 and 30.
  for (int n : {-1, 2, 29, 30, 42, 44, 47, 50, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Message(n), "");
  }
}

TEST(TextTables, CaptionsAndActionsInBothLanguages) {
  EXPECT_EQ(AuditCategoryCaption(0), "Warning");
  // Number 20 is empty while 21 has a caption, so an empty result does not mark the end of the
  // table.
  EXPECT_EQ(AuditCategoryCaption(14), "EDI Error#%s");
  EXPECT_EQ(AuditCategoryCaption(20), "");
  EXPECT_EQ(AuditCategoryCaption(21), "RSI Error#%s");
  EXPECT_EQ(AuditCategoryCaption(22), "");
  EXPECT_EQ(ClientActionText(0), "Nothing");
  EXPECT_EQ(ClientActionText(34), "Online Payment Received");
  EXPECT_EQ(ClientActionText(35), "");

  LocaleScope french(kLocaleFrenchCanada);
  // The literal is split because c and a are hexadecimal digits and would otherwise be read as
  // part of the escape.
  EXPECT_EQ(AuditCategoryCaption(13),
            "\xC9"
            "cart");
  EXPECT_EQ(AuditCategoryCaption(21), "RSI Error%s");
  EXPECT_EQ(ClientActionText(15), "Ch\xE9que \xE9mis");
  EXPECT_EQ(ClientActionText(16), "Ch\xE8que re\xE7u");
}

TEST(TextTables, ClientInformationCaptionsAreTheSameInBothLanguages) {
  // The items sit at the edges of the gaps: 12 has a caption, 13 has none and 14 has one again. A
  // table shifted by one entry would fail here.
  struct Case {
    int item;
    const char* caption;
  } cases[] = {
      {0, ""},
      {1, "Surname"},
      {12, "Discounted"},
      {13, ""},
      {14, "T1 EFILE Errors"},
      {26, ""},
      {27, "TP1 EDI Errors"},
      {50, "Birth date"},
      {63, ""},
      {64, "T2 EFILE Status"},
      {103, "T2 Document Control Number"},
      {104, ""},
      {105, ""},
      {106, "SA100 FBI User name"},
      {109, "Tax reference"},
      {112, "Filing method"},
      {113, ""},
      {-1, ""},
  };
  for (std::int32_t locale : {kLocaleEnglishUK, kLocaleFrenchCanada}) {
    LocaleScope scope(locale);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.item);
      EXPECT_EQ(ClientInfoCaption(c.item), c.caption);
    }
  }
}

TEST(TextTables, ValueListsArePackedEntriesEndedByAnEmptyEntry) {
  // An entry is a code byte, its text and a zero, here 0 "No" and 1 "Yes". The last two zeros are
  // an entry with code 0 and no text. Code 0 is also a real code, so the empty text is what marks
  // the end.
  EXPECT_EQ(ValueListText(TValueList::YesNo), Bytes("\0No\0\1Yes\0\0\0"));
  const std::string send = ValueListText(TValueList::SendStatus);
  // Code 10 is stored last, after code 13.
  const std::string tail = Bytes("\x0DReassessment\0\x0ANo result\0\0\0");
  // Without this check the unsigned subtraction below could wrap round for a short list.
  ASSERT_GE(send.size(), tail.size());
  EXPECT_EQ(send.substr(send.size() - tail.size()), tail);
  // The first entry takes 9 bytes (code, seven letters, zero), and the next code with its seven
  // letters takes 8.
  EXPECT_EQ(ValueListText(TValueList::ClientStatus).substr(0, 17), Bytes("\0Unknown\0\1Carried"));

  LocaleScope french(kLocaleFrenchCanada);
  EXPECT_EQ(ValueListText(TValueList::YesNo), Bytes("\0Non\0\1Oui\0\0\0"));
  const std::string status = ValueListText(TValueList::ClientStatus);
  EXPECT_NE(status.find(Bytes("\1Report\xE9"
                              "e\0")),
            std::string::npos);
  // The code in front and the zero behind make the search match a whole entry and not part of a
  // longer text.
  EXPECT_NE(ValueListText(TValueList::FilingStatus).find(Bytes("\7Produite sur papier\0")), std::string::npos);
}

TEST(TextTables, GroupKindNames) {
  EXPECT_EQ(GroupKindName(0), "TSingleGroup");
  EXPECT_EQ(GroupKindName(3), "TMultiExpanding");
  EXPECT_EQ(GroupKindName(4), "");
}

}  // namespace
