// The personal details record: the full name, the codes, the dates, the
// partnership statement mark and the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "module/prevyear/personaldetails.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks the personal details record, from plain items to warnings about lines of the wrong shape.
// Each test may replace chosen lines with Set before PersonalDetails writes the record; the lines
// not replaced hold values derived from the seed, which TextAt, IntAt, DateAt and NotesAt give
// again for comparison. Reading also has effects outside the items: it builds FullName, sets the
// reader's PartnershipStatementPresent and leaves warnings in the reader until TakeWarnings
// collects them.
TEST(PersonalDetailsTest, ReadsEveryItemInFileOrderAndSetsTheFullName) {
  TaxFileWriter w;
  w.Set(1, 5, "AB 12-34 56 C");
  // The two dates show the turn of the century: year 01 becomes 1901 for the date of birth, and 98
  // becomes 1998 for the issue date.
  w.Set(1, 4, "01/06/01");
  w.Set(1, 15, "05/04/98");
  w.PersonalDetails(1);
  TPersonalDetails details;
  EXPECT_EQ(details.Gender, 1);
  ReadBack(w, details);
  EXPECT_EQ(details.NameTitle, TextAt(1, 1));
  // FullName is items 2 and 3 joined by one blank; the title in item 1 is not part of it.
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
  // The non-residence record is the first child and numbers its items from 1 again, so its item 13
  // is unrelated to item 13 of the personal details.
  const int nonResidence = ChildSeed(1, 1);
  EXPECT_EQ(TextItem(details.NonResidence, 13), DateAt(nonResidence, 13));
  EXPECT_EQ(IntegerItem(details.NonResidence, 23), IntAt(nonResidence, 23));
  EXPECT_EQ(Lines(NotesItem(details.NonResidence, 26)), NotesAt(nonResidence, 26));
  EXPECT_EQ(details.SignatoryName, TextAt(1, 29));
  EXPECT_EQ(details.LloydsMembershipNumber, TextAt(1, 36));

  details.Clear();
  // Clear brings back the starting value 1, not 0, and empties the derived full name along with
  // the items.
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
  // The joining blank is added even when there is nothing before it: an empty text, a blank and
  // "Smith" give " Smith".
  EXPECT_EQ(details.FullName, " Smith");
}

TEST(PersonalDetailsTest, TheUTRLosesBlanksAndHyphens) {
  for (const char* line : {"12345 67890", "12345-67890"}) {
    TaxFileWriter w;
    w.Set(1, 27, line);
    w.PersonalDetails(1);
    TPersonalDetails details;
    ReadBack(w, details);
    EXPECT_EQ(details.UTR, "1234567890") << line;
  }
}

// A line that does not have its field's shape is read as it stands and
// told, naming the line and the item: in a file, a line taken out or
// doubled above it may have moved another field's line there, but a
// genuine file holds such lines too (a postcode abroad, a full stop typed
// after one). A field of such a shape may be empty.
TEST(PersonalDetailsTest, ALineWithoutItsFieldsShapeIsReadAndTold) {
  struct Case {
    // The number of the personal details item whose line is replaced; all other items keep
    // well-formed values, so a warning can come only from this one.
    int item;
    std::string line;
    // Part of the reason is enough, as it is searched for inside the whole text. The quoted value
    // is the one left after code texts lose their blanks: "Note 1.6" is told as 'Note1.6'.
    std::string told;  // empty: read cleanly
  };
  const Case cases[] = {
      {5, "03/11/1958", "'03/11/1958' is not a National Insurance number; read as it stands"},
      {5, "Note 1.6", "'Note1.6' is not a National Insurance number"},
      {5, "AB/12/34/56/C", ""},
      {5, "", ""},
      {27, std::string(254, '1') + " 2345", "is not a tax reference of ten digits"},
      {27, "123456789", "'123456789' is not a tax reference of ten digits"},
      {7, "SW1A 1AA", ""},
      {7, "   ", ""},
      {7, "D-80331", "'D-80331' is not a postcode; read as it stands"},
      {7, "LS1 4AB.", "'LS1 4AB.' is not a postcode; read as it stands"},
      {7, "Leeds", "'Leeds' is not a postcode"},
      {23, "01234 567890", "'01234 567890' is not a postcode"},
      {31, "AB12 3CD", ""},
      {4, "Doe", "'Doe' is not a date; read as no date"},
      {4, "AB123456C", "'AB123456C' is not a date"},
      {4, "12/03/-5", "'12/03/-5' is not a date; read as 12/03/1995"},
      {4, "  /  /    ", ""},
  };
  for (const Case& c : cases) {
    TaxFileWriter w;
    w.Set(1, c.item, c.line);
    w.PersonalDetails(1);
    TTaxFileReader F(w.Bytes(), "p.TAX");
    TPersonalDetails details;
    details.Read(F, kVersion);
    const TCarryForwardWarnings warnings = F.TakeWarnings();
    if (c.told.empty()) {
      // The message after << is evaluated only when the check fails, that is when there is a
      // warning, so front() is not called on an empty list.
      EXPECT_TRUE(warnings.empty()) << c.line << ": " << CarryForwardWarningText(warnings.front());
      continue;
    }
    // Stops the test here unless there is exactly one warning, since the checks below index the
    // first.
    ASSERT_EQ(warnings.size(), 1u) << c.line;
    const std::string bytes = w.Bytes();
    const auto line = std::count(bytes.begin(), bytes.begin() + bytes.find("\n" + c.line + "\r") + 1, '\n') + 1;
    EXPECT_EQ(warnings[0].Line, line) << c.line;
    EXPECT_EQ(warnings[0].Item, "[Personal Details] item " + std::to_string(c.item));
    EXPECT_NE(warnings[0].Reason.find(c.told), std::string::npos) << warnings[0].Reason;
  }
}

TEST(PersonalDetailsTest, TheTitleMarkTellsTheReaderWhetherAPartnershipStatementFollows) {
  for (const bool statement : {true, false}) {
    TaxFileWriter w;
    w.PersonalDetails(1, statement);
    TTaxFileReader F(w.Bytes());
    // Starting from the opposite value makes both rounds count: the read has to clear the mark as
    // well as set it.
    F.PartnershipStatementPresent = !statement;  // what a previous read left
    TPersonalDetails details;
    details.Read(F, kVersion);
    EXPECT_EQ(F.PartnershipStatementPresent, statement);
    EXPECT_EQ(F.LinesLeft(), 0);
  }
}

TEST(PersonalDetailsTest, AThreeLineAddressKeepsItsThreeLines) {
  TaxFileWriter w;
  // The address is a single item over several lines, ended by character 255. The postcode check
  // below shows that the next item begins right after that end.
  w.Set(1, 6, "1 High Street\r\nLittle Town\r\nShire\xFF");
  w.PersonalDetails(1);
  TPersonalDetails details;
  ReadBack(w, details);
  EXPECT_EQ(Lines(details.Address), (std::vector<std::string>{"1 High Street", "Little Town", "Shire"}));
  EXPECT_EQ(details.Postcode, ShapedTextAt(1, 7, TTextShape::kPostcode));
}

}  // namespace
