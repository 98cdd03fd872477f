// The header lines of last year's file and the first pass that finds how
// the partner records end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfileheader.h"
#include "module/prevyear/taxfilereader.h"

namespace {

// ReadTaxFileHeader takes three lines, the title, the version and the header text, and leaves the
// reader on the line after them. A wrong title and a wrong version raise different exception
// types, whose messages give the line and, if known, the path. ScanShortPartnerRecords looks ahead
// without moving the reader and tells whether a statement item's eleven lines are followed at once
// by what ends the partner's record.
constexpr char kNotValid[] = "The selected file is not a valid Fiscora 2002 file";

// The third line is the same for every case, so only the title and version vary between tests.
std::string Header(const std::string& title, const std::string& version) {
  return title + "\r\n" + version + "\r\nJohn Smith 2002\r\n";
}

TEST(TaxFileHeaderTest, ReadsTheVersionAndHeaderText) {
  struct Case {
    const char* line;
    double version;
  };
  // "8" and "8.0" give the same number. 8.25 has an exact binary form, so comparing doubles for
  // equality is sound.
  for (const Case& c : {Case{"8", 8}, Case{"8.0", 8}, Case{"9", 9}, Case{"8.25", 8.25}}) {
    TTaxFileReader F(Header("[Tax Document]", c.line) + "next\r\n");
    const TTaxFileHeader header = ReadTaxFileHeader(F);
    EXPECT_EQ(header.Version, c.version) << c.line;
    EXPECT_EQ(header.HeaderText, "John Smith 2002");
    // Finding "next" here shows that exactly three lines were consumed.
    EXPECT_EQ(F.ReadLine(), "next");
  }
}

TEST(TaxFileHeaderTest, RefusesAnyOtherFirstLine) {
  // The title has to match exactly: a trailing space, other capitals, a missing bracket and an
  // empty line are each refused.
  for (const char* title : {"[Tax Document] ", "[TAX DOCUMENT]", "[Tax Document", ""}) {
    TTaxFileReader F(Header(title, "8"), "/home/u/last.TAX");
    try {
      ReadTaxFileHeader(F);
      ADD_FAILURE() << "accepted '" << title << "'";
    } catch (const EInvalidFiscora2002File& e) {
      // The message puts the path and line before the reason, while Reason() gives the reason
      // alone.
      EXPECT_EQ(std::string(e.what()), std::string("/home/u/last.TAX, line 1: ") + kNotValid);
      EXPECT_EQ(e.Reason(), kNotValid);
    }
  }
}

TEST(TaxFileHeaderTest, RefusesOlderVersionsAndVersionsThatAreNoNumberNamingThem) {
  // 7.9 lies below 8, the lowest version accepted above. "8,0" fails because a comma is no decimal
  // point.
  for (const char* version : {"7.9", "abc", "", "8,0"}) {
    TTaxFileReader F(Header("[Tax Document]", version));
    try {
      ReadTaxFileHeader(F);
      ADD_FAILURE() << "accepted version '" << version << "'";
    } catch (const EInvalidFiscoraVersion& e) {
      // No path was given, so the message starts at the line number. The version is quoted as it
      // stands in the file; an empty one leaves two spaces before "of".
      EXPECT_EQ(std::string(e.what()),
                std::string("line 2: Cannot read - this file was created with version ") + version + " of Fiscora");
    }
  }
}

TEST(TaxFileHeaderTest, AFileThatCannotBeOpenedIsNotValid) {
  // Opening a missing file does not throw. It gives a reader already at its end, and the header
  // check then refuses it.
  TTaxFileReader F = TTaxFileReader::OpenFile(std::filesystem::temp_directory_path() / "no-such-folder-k1" / "a.TAX");
  EXPECT_TRUE(F.Eof());
  EXPECT_THROW(ReadTaxFileHeader(F), EInvalidFiscora2002File);
}

TEST(TaxFileHeaderTest, FirstPassFindsPartnerRecordsRightAfterStatementItems) {
  const std::string eleven = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n";
  struct Case {
    std::string file;
    bool shortRecords;
  };
  // A twelfth line before [Partner] makes the record long. Another statement item decides nothing,
  // and the scan goes on to the next. Before the interest list one extra line is allowed, as that
  // is the list's count: eleven lines and "1" are short, but "12" and "13" are not, since 13 is
  // the count and 12 belongs to the item.
  const Case cases[] = {
      {"x\r\n[StatementItem]\r\n" + eleven + "[Partner]\r\n", true},
      {"[StatementItem]\r\n" + eleven + "[StatementItem]\r\n" + eleven + "[Partner]\r\n", true},
      {"[StatementItem]\r\n" + eleven + "12\r\n[Partner]\r\n", false},
      {"[StatementItem]\r\n" + eleven + "12\r\n[StatementItem]\r\n" + eleven + "[Partner]\r\n", true},
      {"[Partner]\r\n", false},
      // The last partner: the interest list's count and first title follow.
      {"[StatementItem]\r\n" + eleven + "1\r\n[Partnership Interest Paid Net]\r\n", true},
      {"[StatementItem]\r\n" + eleven + "12\r\n13\r\n[Partnership Interest Paid Net]\r\n", false},
      // Figures that do not convert are only lines to the first pass.
      {"[StatementItem]\r\nINF\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n1E4000\r\n[Partner]\r\n", true},
      {"[StatementItem]\r\n1\r\n2\r\n", false},
  };
  for (const Case& c : cases) {
    const TTaxFileReader F(c.file);
    EXPECT_EQ(ScanShortPartnerRecords(F), c.shortRecords) << c.file;
    // A fresh reader on the same text gives the number of lines that should still be left.
    EXPECT_EQ(F.LinesLeft(), TTaxFileReader(c.file).LinesLeft()) << "the pass moved the file";
  }
}

}  // namespace
