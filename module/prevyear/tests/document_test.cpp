// Whole files of last year's program: the document's two open operations,
// the partnership statement and how a failed read leaves the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "framework/collection.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "platform/testing/temphome.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Reads whole tax files through TTaxDocument and checks the result section by section. Each test
// writes a file from the seed kDoc, sometimes with chosen lines set or the bytes edited
// afterwards, and opens it from disk or hands the bytes to a TTaxFileReader. Expected values come
// from the same seeds, followed down through sections, lists and entries. The tests cover files
// with and without a partnership statement, short partner records, values that are replaced with a
// warning, shifted lines that are refused, the header-only read and the state a document is left
// in after a failure.
constexpr int kDoc = 1;
// The child numbers follow the order of the sections in the file, with the optional partnership
// statement as 7, after the other information.
const int kPersonal = ChildSeed(kDoc, 1);
const int kIncome = ChildSeed(kDoc, 2);
const int kOutgoings = ChildSeed(kDoc, 3);
const int kAllowances = ChildSeed(kDoc, 4);
const int kGains = ChildSeed(kDoc, 5);
const int kOther = ChildSeed(kDoc, 6);
const int kStatement = ChildSeed(kDoc, 7);

// The seed of item `index` (from 0) of list `list` of record `seed`.
int ItemSeed(int seed, int list, int index = 0) { return ChildSeed(ChildSeed(seed, list), index + 1); }

// The line (from 1) on which byte `at` stands.
std::int64_t LineOf(const std::string& bytes, std::size_t at) {
  // Counts the line feeds before the byte and adds one. The byte must belong to the line that is
  // wanted: an offset standing on a line feed still counts as the line which that feed ends.
  return std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
}

// Gives each test its own temporary home, in which the files it writes are kept.
class TaxDocumentTest : public ::testing::Test {
 protected:
  // Writes the file in binary so that its carriage returns and line feeds reach the disk
  // unchanged. The stream is a temporary that closes at the end of its statement, so the file is
  // complete when the path is returned. The name is fixed: a second call in the same test
  // overwrites the first file.
  std::filesystem::path Save(const TaxFileWriter& writer) {
    const std::filesystem::path path = home_.Root() / "return.TAX";
    std::ofstream(path, std::ios::binary) << writer.Bytes();
    return path;
  }

  platform::testing::TempHome home_;
};

TEST_F(TaxDocumentTest, AMinimalFileReadsToItsNotesWithNothingLeftOver) {
  TaxFileWriter w;
  w.WholeFile(kDoc);
  TTaxFileReader F(w.Bytes());
  TTaxDocument doc;
  EXPECT_TRUE(doc.ReadTaxDocument(F, false));
  // No lines left shows that the layout used up the whole file; a record read too short would
  // leave some over even if the sampled items agreed.
  EXPECT_EQ(F.LinesLeft(), 0);
  EXPECT_EQ(Lines(doc.Notes), NotesAt(kDoc, 8));
  EXPECT_FALSE(F.PartnershipStatementPresent);
  EXPECT_EQ(doc.Title, "[Tax Document]");
  EXPECT_EQ(doc.HeaderText, TextAt(kDoc, 3));

  EXPECT_EQ(doc.PersonalDetails.LloydsMembershipNumber, TextAt(kPersonal, 36));
  EXPECT_EQ(NumberItem(doc.PersonalDetails.NonResidence, 25), NumAt(ChildSeed(kPersonal, 1), 25));
  const TJob& job = *doc.Income.Employment.Jobs.Current;
  // Employment is child 1 of the income, the jobs are list 1 of that, and ItemSeed supplies the
  // first entry.
  EXPECT_EQ(job.EmployerName, TextAt(ItemSeed(ChildSeed(kIncome, 1), 1), 2));
  EXPECT_EQ(NumberItem(*doc.Income.PartnershipIncome.Current, 77), NumAt(ItemSeed(kIncome, 3), 77));
  EXPECT_EQ(NumberItem(doc.Income.OtherIncome, 15), NumAt(ChildSeed(kIncome, 8), 15));
  EXPECT_EQ(IntegerItem(doc.Income.Property, 42), IntAt(ChildSeed(kIncome, 9), 42));
  // The Lloyds record has child number 0 in the income section, unlike its siblings, which are
  // numbered from 1; its deductions are child 4.
  EXPECT_EQ(Lines(NotesItem(doc.Income.Lloyds.Deductions, 13)), NotesAt(ChildSeed(ChildSeed(kIncome, 0), 4), 13));
  EXPECT_EQ(NumberItem(*doc.Outgoings.Loans.Current, 3), NumAt(ItemSeed(kOutgoings, 2), 3));
  EXPECT_EQ(NumberItem(doc.Outgoings.Other, 18), NumAt(ChildSeed(kOutgoings, 5), 18));
  EXPECT_EQ(IntegerItem(doc.Allowances, 10), IntAt(kAllowances, 10));
  EXPECT_EQ(NumberItem(doc.Allowances.TaxCredits, 28), NumAt(ChildSeed(kAllowances, 7), 28));
  EXPECT_EQ(NumberItem(*doc.CapitalGains.Losses.CloggedLosses.Current, 2), NumAt(ItemSeed(ChildSeed(kGains, 2), 1), 2));
  EXPECT_EQ(NumberItem(doc.CapitalGains, 12), NumAt(kGains, 12));
  EXPECT_EQ(IntegerItem(doc.OtherInformation.TaxRefund, 16), IntAt(ChildSeed(kOther, 3), 16));
  EXPECT_EQ(IntegerItem(doc.OtherInformation, 10), IntAt(kOther, 10));
  // No statement in the file: the partnership statement stays as made.
  EXPECT_EQ(IntegerItem(doc.Partnership, 4), 1);
  EXPECT_TRUE(TextItem(doc.Partnership, 1).empty());
}

TEST_F(TaxDocumentTest, AFullFileReadsItsPartnershipStatementAfterTheOtherInformation) {
  // The partners are list 2 of the statement, and index 1 is the second of them.
  const int secondSeed = ItemSeed(kStatement, 2, 1);
  TaxFileWriter w;
  // The number has to be set before WholeFile writes the partner. It is read back without its
  // blanks and hyphen, as AB123456C.
  w.Set(secondSeed, 6, "AB 12-34 56 C");
  w.WholeFile(kDoc, {.statement = true, .shortPartnerRecords = false, .partners = 2});
  TTaxDocument doc;
  doc.OpenTaxDocument(Save(w));
  EXPECT_EQ(Lines(doc.Notes), NotesAt(kDoc, 8));
  const TPartnership& statement = doc.Partnership;
  EXPECT_EQ(TextItem(statement, 21), TextAt(kStatement, 21));
  // Stops the test here if the count is wrong, because Items(1) below needs two partners.
  ASSERT_EQ(statement.Partners.Count(), 2);
  const TPartner& second = statement.Partners.Items(1);
  EXPECT_EQ(TextItem(second, 6), "AB123456C");
  EXPECT_EQ(NumberItem(*second.StatementItems.Current, 11), NumAt(ItemSeed(secondSeed, 1), 11));
  EXPECT_EQ(TextItem(second, 27), DateAt(secondSeed, 27));
  EXPECT_EQ(NumberItem(second, 31), NumAt(secondSeed, 31));
  EXPECT_EQ(NotesItem(statement, 32).Count(), 2);
  EXPECT_EQ(IntegerItem(statement.PartnershipProperty, 30), IntAt(ChildSeed(kStatement, 5), 30));
  EXPECT_EQ(NumberItem(*statement.PartnershipForeign.ForeignProperties.Current, 22),
            NumAt(ItemSeed(ChildSeed(kStatement, 6), 5), 22));
  // The savings are child 7 of the statement. Within them the interest is child 3, whose list 5 is
  // checked below, and the other income is child 4.
  const int savings = ChildSeed(kStatement, 7);
  EXPECT_EQ(statement.PartnershipSavings.PartnershipDividends.Dividends2.Current->Title, "[Partnership Dividend]");
  EXPECT_EQ(NumberItem(*statement.PartnershipSavings.PartnershipInterest.InterestGross3.Current, 4),
            NumAt(ItemSeed(ChildSeed(savings, 3), 5), 4));
  EXPECT_EQ(NumberItem(statement.PartnershipSavings.PartnershipOtherIncome, 8), NumAt(ChildSeed(savings, 4), 8));
}

TEST_F(TaxDocumentTest, ShortPartnerRecordsEndThePartnershipAfterItsInterestAndEachPartnerAfterItsItems) {
  TaxFileWriter w;
  w.WholeFile(kDoc, {.statement = true, .shortPartnerRecords = true, .partners = 2});
  TTaxDocument doc;
  doc.OpenTaxDocument(Save(w));
  // The notes come after the statement in the file, so their being right shows that the reader
  // stopped at the proper line of the short form.
  EXPECT_EQ(Lines(doc.Notes), NotesAt(kDoc, 8));
  const TPartnership& statement = doc.Partnership;
  ASSERT_EQ(statement.Partners.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    const TPartner& partner = statement.Partners.Items(i);
    EXPECT_EQ(NumberItem(*partner.StatementItems.Current, 2), NumAt(ItemSeed(ItemSeed(kStatement, 2, i), 1), 2));
    // Items 10 and 26 come after the statement items, where a short partner record ends, so they
    // keep their empty values.
    EXPECT_EQ(NumberItem(partner, 10), 0);
    EXPECT_EQ(TextItem(partner, 26), "");
  }
  // The interest paid is the last part that the short form holds. Item 25 and the savings, checked
  // next, lie beyond it and stay as made.
  EXPECT_EQ(NumberItem(*statement.InterestPaidNet.Current, 6), NumAt(ItemSeed(kStatement, 3), 6));
  EXPECT_EQ(TextItem(statement, 25), "");
  EXPECT_EQ(NumberItem(statement.PartnershipSavings.PartnershipDividends, 1), 0);
}

TEST_F(TaxDocumentTest, ASinglePartnersShortRecordsAreFoundThoughNoFurtherPartnerFollows) {
  TaxFileWriter w;
  // With one partner there is no second partner title after the first record, so the reader has to
  // recognise the short form from what follows instead.
  w.WholeFile(kDoc, {.statement = true, .shortPartnerRecords = true, .partners = 1});
  TTaxDocument doc;
  doc.OpenTaxDocument(Save(w));
  EXPECT_EQ(Lines(doc.Notes), NotesAt(kDoc, 8));
  ASSERT_EQ(doc.Partnership.Partners.Count(), 1);
  EXPECT_EQ(NumberItem(doc.Partnership.Partners.Items(0), 10), 0);
  EXPECT_EQ(NumberItem(*doc.Partnership.InterestPaidNet.Current, 6), NumAt(ItemSeed(kStatement, 3), 6));
}

// A figure or date its field cannot hold is read on as the layout reads it
// and told, naming the line and the item; the document's warnings hold it.
TEST_F(TaxDocumentTest, AFigureOrDateItsFieldCannotHoldIsReadOnAndTold) {
  // The seed and item say where the text is placed, and field and told are the two parts of the
  // warning expected for it.
  struct Case {
    int seed;
    int item;
    const char* text;
    const char* field;
    const char* told;
  };
  // The first text is one above the largest 32-bit integer. A date that cannot be held is kept as
  // text, and a two-digit year in it may still gain its century: 00/00/00 turns into 00/00/2000,
  // while 1/1/01 is left alone. Numbers that cannot be held turn into 0.
  const Case cases[] = {
      {kPersonal, 19, "2147483648", "[Personal Details] item 19",
       "'2147483648' is not a whole number (-2147483648 to 2147483647); read as 0"},
      {kPersonal, 4, "00/00/00", "[Personal Details] item 4", "'00/00/00' is not a date; read as 00/00/2000"},
      {kGains, 12, "INF", "[Capital Gains] item 12", "'INF' is not a number; read as 0"},
      {kGains, 11, "1E4000", "[Capital Gains] item 11", "'1E4000' is not a number; read as 0"},
      {ItemSeed(kGains, 1), 16, "1/1/01", "[Asset] item 16", "'1/1/01' is not a date; read as it stands"},
      {ChildSeed(kIncome, 8), 15, "1000000000000000", "[Other Income] item 15",
       "'1000000000000000' is outside the range of an amount (-922337203685477.5807 to 922337203685477.5807); read "
       "as 0"},
  };
  for (const Case& c : cases) {
    TaxFileWriter w;
    w.Set(c.seed, c.item, c.text);
    w.WholeFile(kDoc);
    const std::string bytes = w.Bytes();
    // Looks for the text as a whole line, so that it cannot match inside a longer one. The match
    // starts on the line feed of the line before, which is why LineOf is given at + 1.
    const std::size_t at = bytes.find(std::string("\n") + c.text + "\r");
    ASSERT_NE(at, std::string::npos) << c.text;
    TTaxDocument doc;
    doc.OpenTaxDocument(Save(w));
    // Exactly one warning also shows that the read went on and that the shift-free rest of the
    // file raised none.
    ASSERT_EQ(doc.Warnings().size(), 1u) << c.text;
    EXPECT_EQ(CarryForwardWarningText(doc.Warnings()[0]),
              "line " + std::to_string(LineOf(bytes, at + 1)) + ", " + c.field + ": " + c.told);
  }
}

// Where the Nth line after the first line Title of a file begins, and where
// its line feed ends it.
std::pair<std::size_t, std::size_t> LineAfterTitle(const std::string& bytes, const std::string& title, int n) {
  // The title is matched with the line ends on both sides, so it has to be a whole line other than
  // the first of the file, and it must be present. Adding 2 steps over the leading line end to the
  // title itself; n line feeds further on is the wanted line. The end returned lies past its line
  // feed, so end - start covers the line together with its line end.
  std::size_t start = bytes.find("\r\n" + title + "\r\n") + 2;
  for (int i = 0; i < n; ++i) start = bytes.find('\n', start) + 1;
  return {start, bytes.find('\n', start) + 1};
}

// A file whose lines are shifted (a line taken out, a list count one too
// many, a figure line emptied, which the token rule passes over) would carry
// values into the wrong fields: it is refused where the first record does
// not start at a title, or where a count the shift moved is none, naming
// the file, the line and the record; the values the shift moved before
// that are told. A title with blanks around it is a title.
TEST_F(TaxDocumentTest, AFileWhoseLinesAreShiftedIsRefusedAtTheFirstRecordThatDoesNotStartAtItsTitle) {
  // The edit is a plain function pointer, which the lambdas below can become because they capture
  // nothing.
  struct Case {
    const char* what;
    std::string (*edit)(std::string);
    const char* refusal;  // what the refusal says after the line and record
  };
  // Kept as one pointer that the cases share, because the check further down compares pointers to
  // tell which kind of refusal a case expects.
  const char* const kNoTitle = "]: the record should start here with its title, but the line reads '";
  const Case cases[] = {
      {"the personal details' last line taken out",
       [](std::string bytes) {
         // This offset is the line end of the last personal details line, not the title. The
         // search back from title - 1 finds where that line starts, and title + 2 - start removes
         // it with its own line end, leaving the income title directly after the line before.
         const std::size_t title = bytes.find("\r\n[Income]\r\n");
         const std::size_t start = bytes.rfind('\n', title - 1) + 1;
         return bytes.erase(start, title + 2 - start);
       },
       kNoTitle},
      {"a company car's second line taken out",
       [](std::string bytes) {
         const auto [start, end] = LineAfterTitle(bytes, "[Company Car]", 2);
         return bytes.erase(start, end - start);
       },
       kNoTitle},
      {"the jobs counted one too many",
       [](std::string bytes) {
         const std::size_t title = bytes.find("\r\n[Job]\r\n");
         // The line before the first job title holds the list's count. Replacing only the text up
         // to its line end changes the count to 2 and keeps the number of lines the same.
         const std::size_t count = bytes.rfind('\n', title - 1) + 1;
         return bytes.replace(count, title - count, "2");
       },
       " item 8: The list's count is 0: it needs at least one entry"},
      {"a company car's integer line emptied",
       [](std::string bytes) {
         // The seventh line after the title keeps its line end but loses its text. The number of
         // lines stays the same, yet the values still shift, because a figure is looked for beyond
         // the empty line.
         const auto [start, end] = LineAfterTitle(bytes, "[Company Car]", 7);
         return bytes.replace(start, end - start, "\r\n");
       },
       kNoTitle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaxFileWriter w;
    w.WholeFile(kDoc);
    const std::string bytes = c.edit(w.Bytes());
    const std::filesystem::path path = home_.Root() / "shifted.TAX";
    std::ofstream(path, std::ios::binary) << bytes;
    TTaxDocument doc;
    try {
      doc.OpenTaxDocument(path);
      ADD_FAILURE() << "read";
    } catch (const ETaxFileError& e) {
      const std::string message = e.what();
      const std::string place = path.string() + ", line ";
      ASSERT_EQ(message.rfind(place, 0), 0u) << message;
      // stoll stops at the first character that is not a digit, so it yields the line number and
      // ignores the rest of the message.
      const std::int64_t line = std::stoll(message.substr(place.size()));
      // Walks to the line the message names, in the edited bytes, and takes its text without the
      // line end. This ties the number to the line that is quoted.
      std::size_t start = 0;
      for (std::int64_t n = 1; n < line; ++n) start = bytes.find('\n', start) + 1;
      const std::string text = bytes.substr(start, bytes.find('\r', start) - start);
      EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
      // Compares pointers, not text. Only the title refusals quote the line, and the check covers
      // its first 40 characters.
      if (c.refusal == kNoTitle) {
        EXPECT_NE(message.find(kNoTitle + text.substr(0, 40)), std::string::npos) << message;
      }
    }
  }

  TaxFileWriter w;
  // The title also differs in case from the usual [Job], so neither the blanks nor the capitals
  // may matter.
  w.SetTitle(ItemSeed(ChildSeed(kIncome, 1), 1), "  [JOB] ");
  w.WholeFile(kDoc);
  // Makes sure the altered title really is in the file; otherwise the read below would succeed
  // without testing anything.
  ASSERT_NE(w.Bytes().find("\n  [JOB] \r"), std::string::npos);
  TTaxDocument doc;
  EXPECT_NO_THROW(doc.OpenTaxDocument(Save(w)));
}

TEST_F(TaxDocumentTest, TheHeaderOnlyReadLeavesEverySectionAfterThePersonalDetailsAsMade) {
  TaxFileWriter w;
  w.WholeFile(kDoc, {.statement = true});
  TTaxDocument doc;
  doc.OpenTaxDocumentHeader(Save(w));
  EXPECT_EQ(doc.FileName, home_.Root() / "return.TAX");
  EXPECT_EQ(doc.HeaderText, TextAt(kDoc, 3));
  EXPECT_EQ(doc.PersonalDetails.Surname, TextAt(kPersonal, 3));
  // A list that has not been read already holds one blank entry, so Count is 1 and Current can be
  // used even though no job was loaded.
  EXPECT_EQ(doc.Income.Employment.Jobs.Count(), 1);
  EXPECT_TRUE(doc.Income.Employment.Jobs.Current->EmployerName.empty());
  EXPECT_EQ(NumberItem(*doc.Outgoings.Loans.Current, 3), 0);
  // The defaults of 1 and 100 show that the unread records are in their initial state and not
  // merely zeroed.
  EXPECT_EQ(IntegerItem(doc.Allowances.TaxCredits, 3), 1);
  EXPECT_EQ(IntegerItem(doc.Allowances.AdditionalAllowance, 6), 100);
  EXPECT_EQ(NumberItem(*doc.CapitalGains.Assets.Current, 23), 0);
  EXPECT_EQ(IntegerItem(doc.OtherInformation.OtherMatters, 1), 1);
  EXPECT_EQ(IntegerItem(doc.Partnership, 4), 1);
  EXPECT_TRUE(doc.Notes.Count() == 0);
}

TEST_F(TaxDocumentTest, AFailedReadRaisesAndLeavesTheDocumentAsFarAsItGot) {
  TaxFileWriter old;
  old.Set(kDoc, 2, "7");
  old.WholeFile(kDoc);
  TTaxDocument doc;
  try {
    doc.OpenTaxDocument(Save(old));
    ADD_FAILURE() << "a version 7 file was read";
  } catch (const EInvalidFiscoraVersion& e) {
    EXPECT_EQ(e.what(), (home_.Root() / "return.TAX").string() +
                            ", line 2: Cannot read - this file was created with version 7 of Fiscora");
  }
  EXPECT_TRUE(doc.PersonalDetails.Surname.empty());

  // A capital gains list with no items: the sections before it hold the
  // file's values, those after it their cleared ones.
  TaxFileWriter broken;
  broken.WholeFile(kDoc);
  std::string bytes = broken.Bytes();
  // The count and the asset title are searched for together, because a line holding just 1 can
  // occur elsewhere. The replacement has the same length, so offsets into the bytes stay valid,
  // and at + 2 is the count's own digit.
  const std::string assets = "\r\n1\r\n[Asset]\r\n";
  const std::size_t at = bytes.find(assets);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, assets.size(), "\r\n0\r\n[Asset]\r\n");
  // The bytes are read directly, so the name given here is the one that the message must begin
  // with.
  TTaxFileReader F(bytes, "old.TAX");
  try {
    // This is the same document whose earlier open failed, which shows that it can be read into
    // again.
    doc.ReadTaxDocument(F, false);
    ADD_FAILURE() << "a list of no items was read";
  } catch (const ETaxFileError& e) {
    EXPECT_EQ(e.what(), "old.TAX, line " + std::to_string(LineOf(bytes, at + 2)) +
                            ", [Capital Gains] item 7: The list's count is 0: it needs at least one entry");
  }
  EXPECT_EQ(doc.PersonalDetails.Surname, TextAt(kPersonal, 3));
  EXPECT_EQ(IntegerItem(doc.Allowances, 8), IntAt(kAllowances, 8));
  // Item 6 comes before the asset list at item 7, so it was stored before the read stopped, even
  // though its own section is incomplete.
  EXPECT_EQ(NumberItem(doc.CapitalGains, 6), NumAt(kGains, 6));
  EXPECT_EQ(NumberItem(doc.OtherInformation, 4), 0);
}

}  // namespace
