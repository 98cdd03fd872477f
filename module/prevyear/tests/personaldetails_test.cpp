// The personal details record: the full name, the codes, the dates, the
// partnership statement mark and the defaults.
#include <gtest/gtest.h>

#include <string>

#include "module/prevyear/personaldetails.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(PersonalDetailsTest, ReadsEveryItemInFileOrderAndSetsTheFullName) {
  TaxFileWriter w;
  w.Set(1, 5, "AB 12-34 56 C");
  w.Set(1, 4, "01/06/01");
  w.Set(1, 15, "05/04/98");
  w.PersonalDetails(1);
  TPersonalDetails details;
  EXPECT_EQ(details.Gender, 1);
  ReadBack(w, details);
  EXPECT_EQ(details.NameTitle, TextAt(1, 1));
  EXPECT_EQ(details.FullName, TextAt(1, 2) + " " + TextAt(1, 3));
  EXPECT_EQ(details.DateOfBirth, "01/06/1901");
  EXPECT_EQ(details.NINumber, "AB123456C");
  EXPECT_EQ(Lines(details.Address), NotesAt(1, 6));
  EXPECT_EQ(details.SpouseDateOfBirth, DateAt(1, 11));
  EXPECT_EQ(details.DateReturnIssued, "05/04/1998");
  EXPECT_EQ(details.Gender, IntAt(1, 16));
  EXPECT_EQ(details.MaritalStatusEnd, IntAt(1, 18));
  EXPECT_EQ(details.MaritalStatusStart, IntAt(1, 19));
  EXPECT_EQ(details.NameWrong, IntAt(1, 20));
  EXPECT_EQ(Lines(details.AgentAddress), NotesAt(1, 22));
  EXPECT_EQ(details.AgentReference, TextAt(1, 26));
  const int nonResidence = ChildSeed(1, 1);
  EXPECT_EQ(TextItem(details.NonResidence, 13), DateAt(nonResidence, 13));
  EXPECT_EQ(IntegerItem(details.NonResidence, 23), IntAt(nonResidence, 23));
  EXPECT_EQ(Lines(NotesItem(details.NonResidence, 26)), NotesAt(nonResidence, 26));
  EXPECT_EQ(details.SignatoryName, TextAt(1, 29));
  EXPECT_EQ(details.LloydsMembershipNumber, TextAt(1, 36));

  details.Clear();
  EXPECT_EQ(details.Gender, 1);
  EXPECT_EQ(details.FullName, "");
}

TEST(PersonalDetailsTest, AnEmptyForenamesLineGivesAFullNameThatBeginsWithABlank) {
  TaxFileWriter w;
  w.Set(1, 2, "");
  w.Set(1, 3, "Smith");
  w.PersonalDetails(1);
  TPersonalDetails details;
  ReadBack(w, details);
  EXPECT_EQ(details.FullName, " Smith");
}

TEST(PersonalDetailsTest, TheUTRIsCutTo255CharactersThenLosesBlanksAndHyphens) {
  // 254 digits, a blank, then more digits: cutting first leaves the blank
  // as the last character kept, so only the 254 digits remain.
  const std::string longUTR = std::string(254, '1') + " 2345";
  struct Case {
    std::string line;
    std::string utr;
  };
  for (const Case& c :
       {Case{"12345 67890", "1234567890"}, Case{"12345-67890", "1234567890"}, Case{longUTR, std::string(254, '1')}}) {
    TaxFileWriter w;
    w.Set(1, 27, c.line);
    w.PersonalDetails(1);
    TPersonalDetails details;
    ReadBack(w, details);
    EXPECT_EQ(details.UTR, c.utr) << c.line;
  }
}

TEST(PersonalDetailsTest, TheTitleMarkTellsTheReaderWhetherAPartnershipStatementFollows) {
  for (const bool statement : {true, false}) {
    TaxFileWriter w;
    w.PersonalDetails(1, statement);
    TTaxFileReader F(w.Bytes());
    F.PartnershipStatementPresent = !statement;  // what a previous read left
    TPersonalDetails details;
    details.Read(F, kVersion);
    EXPECT_EQ(F.PartnershipStatementPresent, statement);
    EXPECT_EQ(F.LinesLeft(), 0);
  }
}

TEST(PersonalDetailsTest, AThreeLineAddressKeepsItsThreeLines) {
  TaxFileWriter w;
  w.Set(1, 6, "1 High Street\r\nLittle Town\r\nShire\xFF");
  w.PersonalDetails(1);
  TPersonalDetails details;
  ReadBack(w, details);
  EXPECT_EQ(Lines(details.Address), (std::vector<std::string>{"1 High Street", "Little Town", "Shire"}));
  EXPECT_EQ(details.Postcode, TextAt(1, 7));
}

}  // namespace
