// The filing engine's parts on their own: endpoints file, request
// documents, digest, log files and the answer pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/filing/answerpages.h"
#include "app/filing/endpoints.h"
#include "app/filing/filingsettings.h"
#include "app/filing/pagetext.h"
#include "app/filing/passworddigest.h"
#include "app/filing/requests.h"
#include "app/filing/retrybudget.h"
#include "app/filing/transactionlog.h"
#include "base/custominifile.h"
#include "base/registryclass.h"
#include "framework/stream.h"
#include "framework/xml/xmlparser.h"
#include "platform/fileaccess.h"
#include "platform/testing/temphome.h"

namespace parts_test {

namespace fs = std::filesystem;

// Binary mode keeps each CR LF pair as it is on disk, which the byte comparisons below rely on. A
// file that cannot be opened reads as an empty string, so an empty result alone does not show that
// the file exists.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Any earlier content is replaced. The temporary stream is destroyed at the end of the statement,
// which closes the file, so the code under test sees the full text on the next line. The folder
// must already exist, because a failed open is not reported.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Keeps the parser together with the tree it built. Root refers into that parser, so tests hold a
// ParsedAnswer as a named local for as long as they use its nodes.
struct ParsedAnswer {
  TXmlParser Parser;
  explicit ParsedAnswer(const std::string& text) {
    TMemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    Parser.LoadFromStream(stream);
  }
  // The pointer is not checked, so the text given to the constructor must have a document element.
  TXmlNode& Root() { return *Parser.DocumentElement(); }
};

TEST(FilingEndpointsTest, AMissingFileGetsTheThreeServicesWrittenAndUsesTheLiveOne) {
  platform::testing::TempHome home;
  const fs::path ini = home.Root() / "Fiscora2003fbi.ini";
  // The hosts are given by position: the first goes to the GGIS section, the second to VSIPS and
  // the third to TPVS. With no file there, the defaults are written out and the GGIS service is
  // the one returned.
  const TIRServer server = ReadServers(ini.string(), {"live.example", "test.example", "check.example"});
  EXPECT_EQ(server.ServerName, "GGIS");
  EXPECT_TRUE(server.IsLive);
  EXPECT_EQ(server.SubmissionServer, "https://live.example/submission");
  EXPECT_EQ(server.PollServer, "https://live.example/poll");
  // Deletions go to the submission address; only polling has an address of its own here.
  EXPECT_EQ(server.DeleteServer, "https://live.example/submission");

  const std::string written = ReadAll(ini);
  const std::size_t live = written.find("[GGIS]");
  const std::size_t test = written.find("[VSIPS]");
  const std::size_t check = written.find("[TPVS]");
  // The order checks need this one to stop the test: npos is the largest size_t, so a missing
  // [GGIS] would let the next comparison pass.
  ASSERT_NE(live, std::string::npos);
  EXPECT_LT(written.find("[Server]"), live);
  EXPECT_LT(live, test);
  EXPECT_LT(test, check);
  EXPECT_NE(written.find("PollServer=https://test.example/poll"), std::string::npos);
  // The validation service uses one path for its requests, not the /submission and /poll pair of
  // the two gateways.
  EXPECT_NE(written.find("DataRequestServer=https://check.example/SA100/post.slt"), std::string::npos);

  // Unconfigured hosts leave the defaults empty, and no file is written.
  fs::remove(ini);
  // The file had to be removed first, because a file that exists is read and its addresses would
  // come back instead of the empty defaults.
  EXPECT_EQ(ReadServers(ini.string(), {}).SubmissionServer, "");
  EXPECT_FALSE(fs::exists(ini));
}

// The program never writes an address it does not have: only the
// services whose hosts are set get a section, and none without the live
// gateway's host, which the file names.
TEST(FilingEndpointsTest, OnlyServicesWithAHostAreWrittenAndNoneWithoutTheLiveOne) {
  platform::testing::TempHome home;
  const fs::path ini = home.Root() / "Fiscora2003fbi.ini";
  // Two hosts are set here, yet without the first one nothing is written and the submission
  // address stays empty.
  EXPECT_EQ(ReadServers(ini.string(), {"", "test.example", "check.example"}).SubmissionServer, "");
  EXPECT_FALSE(fs::exists(ini));

  ReadServers(ini.string(), {"live.example", "", ""});
  const std::string written = ReadAll(ini);
  EXPECT_NE(written.find("[GGIS]"), std::string::npos);
  EXPECT_EQ(written.find("[VSIPS]"), std::string::npos);
  EXPECT_EQ(written.find("[TPVS]"), std::string::npos);
  // A key directly followed by a line end would be an address written without a value, so this
  // covers every key in the file at once.
  EXPECT_EQ(written.find("=\r\n"), std::string::npos) << written;
}

// A file an earlier release wrote before any host was set holds empty
// addresses: each takes its service's default from the host set now.
TEST(FilingEndpointsTest, AnEmptyAddressTakesItsServicesHostFromTheSettings) {
  platform::testing::TempHome home;
  const fs::path ini = home.Root() / "Fiscora2003fbi.ini";
  // The %s is a plain marker that the loop further down replaces with the name of the selected
  // service; no formatting function ever sees it.
  std::string earlier = "[Server]\r\nServer=%s\r\n";
  for (const char* service : {"GGIS", "VSIPS", "TPVS"}) {
    earlier += std::string("[") + service + "]\r\nServerName=" + service +
               "\r\nSubmissionServer=\r\nPollServer=\r\nDeleteServer=\r\nDataRequestServer=\r\n";
  }
  // The submission column is also what DeleteServer and DataRequestServer must become. For TPVS
  // the poll column holds the same address, since that service has a single path for everything.
  const struct {
    const char* selected;
    const char* submission;
    const char* poll;
  } cases[] = {
      {"GGIS", "https://live.example/submission", "https://live.example/poll"},
      {"VSIPS", "https://test.example/submission", "https://test.example/poll"},
      {"TPVS", "https://check.example/SA100/post.slt", "https://check.example/SA100/post.slt"},
  };
  for (const auto& c : cases) {
    // Each round starts from a fresh copy because the replacement uses up the marker.
    std::string text = earlier;
    text.replace(text.find("%s"), 2, c.selected);
    WriteText(ini, text);
    const TIRServer server = ReadServers(ini.string(), {"live.example", "test.example", "check.example"});
    EXPECT_EQ(server.SubmissionServer, c.submission) << c.selected;
    EXPECT_EQ(server.DeleteServer, c.submission) << c.selected;
    EXPECT_EQ(server.DataRequestServer, c.submission) << c.selected;
    EXPECT_EQ(server.PollServer, c.poll) << c.selected;
    EXPECT_EQ(ReadAll(ini), text) << "a file that is there is only read";
  }
}

TEST(FilingEndpointsTest, AFileThatNamesNoServiceIsRefusedByNameAndLeftAsItIs) {
  platform::testing::TempHome home;
  const fs::path ini = home.Root() / "Fiscora2003fbi.ini";
  // A valid file whose service is not one of the three built-in names. The broken cases are
  // variations of it, so each one fails for its damage and not for its content.
  const std::string mine = "[Server]\r\nServer=Mine\r\n[Mine]\r\nSubmissionServer=https://mine/submission\r\n";
  const std::string utf16 = [&] {
    std::string wide = "\xFF\xFE";
    // Little-endian UTF-16 puts a zero byte after each ASCII character, so S becomes 53 00. The
    // braces build a two-character string that keeps that zero.
    for (const char c : mine) wide += std::string{c, '\0'};
    return wide;
  }();
  // In each case the Server value cannot be found. Cutting at 10 characters, for example, keeps
  // exactly "[Server]" and its line end, so the section is there but the key is gone.
  const std::string cases[] = {
      "[Sarver]\r\nServer=Mine\r\n[Mine]\r\nSubmissionServer=https://mine/submission\r\n",  // a flipped byte
      "\xEF\xBB\xBF" + mine,                                                                // a byte-order mark
      mine.substr(0, 10),                                                                   // cut short
      utf16,
      "",
  };
  for (const std::string& bytes : cases) {
    WriteText(ini, bytes);
    try {
      // All three hosts are set, so defaults would be available. They must still not stand in for
      // a file that is present but names no service, and even an empty file counts as present.
      ReadServers(ini.string(), {"live.example", "test.example", "check.example"});
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "read: " << bytes;
    } catch (const EIniFileException& error) {
      EXPECT_EQ(std::string(error.what()),
                "The endpoints file " + ini.string() + " names no service: it has no [Server] Server value");
    }
    // The refused file must keep its bytes, so that a user's damaged settings can still be
    // repaired by hand.
    EXPECT_EQ(ReadAll(ini), bytes);
  }
}

TEST(FilingEndpointsTest, TheServiceNameDecidesTheKindAndTheFrameKeyWins) {
  platform::testing::TempHome home;
  const fs::path ini = home.Root() / "fbi.ini";
  // The three flags are compared with IsLive, IsTPVS and IsVSIPS, in that order. A filled
  // FrameFileByInternet beats ServerName, an empty one falls back to it, and with neither key the
  // name is GGIS. Matching ignores case but the spelling is kept: vsips sets IsVSIPS and is
  // returned as vsips. An unknown name sets no flag.
  const struct {
    std::string section;
    std::string name;
    bool live, test, validation;
  } cases[] = {
      {"ServerName=GGIS\r\n", "GGIS", true, false, false},
      {"ServerName=vsips\r\n", "vsips", false, false, true},
      {"ServerName=TPVS\r\n", "TPVS", false, true, false},
      {"ServerName=Other\r\n", "Other", false, false, false},
      {"ServerName=GGIS\r\nFrameFileByInternet=VSIPS\r\n", "VSIPS", false, false, true},
      {"FrameFileByInternet=\r\nServerName=TPVS\r\n", "TPVS", false, true, false},
      {"", "GGIS", true, false, false},
  };
  for (const auto& c : cases) {
    // The extra keys are appended last so that they fall into the [Mine] section.
    WriteText(ini, "[Server]\r\nServer=Mine\r\n[Mine]\r\nPollServer=https://p/poll\r\n" + c.section);
    // No hosts are passed, so the poll address can only come from the file.
    const TIRServer server = ReadServers(ini.string(), {});
    EXPECT_EQ(server.ServerName, c.name) << c.section;
    EXPECT_EQ(server.IsLive, c.live) << c.section;
    EXPECT_EQ(server.IsTPVS, c.test) << c.section;
    EXPECT_EQ(server.IsVSIPS, c.validation) << c.section;
    EXPECT_EQ(server.PollServer, "https://p/poll");
  }
  EXPECT_EQ(EndpointsFileName("/opt/fiscora/Fiscora2003"), "/opt/fiscora/Fiscora2003fbi.ini");
  // An .exe extension is dropped before fbi.ini is added, so both forms of the program's path lead
  // to the same file.
  EXPECT_EQ(EndpointsFileName("/opt/fiscora/Fiscora2003.exe"), "/opt/fiscora/Fiscora2003fbi.ini");
}

TEST(FilingRequestTest, DigestIsBase64OfTheMd5OfTheTrimmedPassword) {
  EXPECT_EQ(PasswordDigest("secret"), "Xr3iwEcK8GOQv6kT6hwscZ==");
  // Blanks, tabs and line ends around the password are removed before hashing, so this must equal
  // the digest above.
  EXPECT_EQ(PasswordDigest(" \tsecret\r\n"), "Xr3iwEcK8GOQv6kT6hwscZ==");
  // An empty password is still hashed. The 16 digest bytes always make 24 base64 characters, so
  // the result is never an empty string.
  EXPECT_EQ(PasswordDigest(""), "1B0C2L2PlpHlcYnY0EgItt==");
}

TEST(FilingRequestTest, PollAndDeleteCarryTheHeadKeyAndChannel) {
  // The sender holds the user's ID, the password already digested, and the test flag that becomes
  // GatewayTest 1 or 0. The angle brackets in the ID show that values are escaped on their way
  // into the XML.
  const RequestSender sender{"user<1>", "Xr3iwEcK8GOQv6kT6hwscZ==", true};
  const std::string poll = BuildPollRequest(sender, "ABC&1", "1234567890");
  const std::vector<std::string> pollParts = {
      "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\" >",
      "<EnvelopeVersion>1.0</EnvelopeVersion>",
      "<Class>IR-SA-SA100</Class>",
      "<Qualifier>poll</Qualifier>",
      "<Function>submit</Function>",
      "<CorrelationID>ABC&amp;1</CorrelationID>",
      "<Transformation>XML</Transformation>",
      "<GatewayTest>1</GatewayTest>",
      "<SenderID>user&lt;1&gt;</SenderID>",
      "<Method>MD5</Method>",
      "<Role>principal</Role>",
      "<Value>Xr3iwEcK8GOQv6kT6hwscZ==</Value>",
      "<Key Type =\"UTR\" >1234567890</Key>",
      "<Body></Body>",
  };
  // Each search starts where the previous part was found, so the parts must appear in the order
  // listed and not merely somewhere in the request.
  std::size_t at = 0;
  for (const std::string& part : pollParts) {
    const std::size_t found = poll.find(part, at);
    // Stops the test on a missing part, because the next search would otherwise start from npos
    // and fail for no reason of its own.
    ASSERT_NE(found, std::string::npos) << part << "\n" << poll;
    at = found;
  }
  // The empty fourth field is the taxpayer reference: the Key element is still written, with
  // nothing in it.
  const std::string remove = BuildDeleteRequest({"u", "d", false}, "ID9", "", "channel-1", "Fiscora 2003", "1.0.0.0");
  for (const std::string part :
       {"<Qualifier>request</Qualifier>", "<Function>delete</Function>", "<GatewayTest>0</GatewayTest>",
        "<Key Type =\"UTR\" ></Key>", "<Organisation>IR</Organisation>", "<Name>channel-1</Name>",
        "<Product>Fiscora 2003</Product>", "<Version>1.0.0.0</Version>"}) {
    EXPECT_NE(remove.find(part), std::string::npos) << part;
  }
}

TEST(FilingRequestTest, TheListRunsToTheDateGivenAndTheDataRequestHasNoKey) {
  // Only the end date comes from the caller; the start date and both times are fixed, so the list
  // covers whole days.
  const std::string list = BuildListRequest({"u", "d", false}, "", "14/09/2003");
  for (const std::string part :
       {"<Function>list</Function>", "<CorrelationID></CorrelationID>", "<Key Type =\"UTR\" ></Key>",
        "<StartDate>01/01/1999</StartDate>", "<EndDate>14/09/2003</EndDate>", "<StartTime>00:00:00</StartTime>",
        "<EndTime>23:59:59</EndTime>"}) {
    EXPECT_NE(list.find(part), std::string::npos) << part;
  }
  const std::string data = BuildDataRequest({"u", "d", false}, "14/09/2003");
  // The space after Key matters: without it the search would also match the empty Keys element
  // that the request does contain.
  EXPECT_EQ(data.find("<Key "), std::string::npos);
  EXPECT_NE(data.find("<Keys></Keys>"), std::string::npos);
  EXPECT_NE(data.find("<EndDate>14/09/2003</EndDate>"), std::string::npos);
}

TEST(FilingLogTest, EachLoggingTransactionTakesTheNextFreeName) {
  platform::testing::TempHome home;
  // Neither folder exists yet; choosing a name is expected to create the whole path.
  const fs::path folder = home.Root() / "returns" / "2003";
  const std::string current = (folder / "smith.ret").string();
  const std::string first = ChooseLogFileName(current);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(first, (folder / "smith.log").string());
  // The test creates each chosen file itself, so the next call finds the name taken and moves on:
  // smith.log, then smith_1.log, then smith_2.log.
  WriteText(first, "x");
  EXPECT_EQ(ChooseLogFileName(current), (folder / "smith_1.log").string());
  WriteText(folder / "smith_1.log", "x");
  EXPECT_EQ(ChooseLogFileName(current), (folder / "smith_2.log").string());
  // A link counts as taken.
  fs::create_symlink("/nonexistent", folder / "jones.log");
  // The link's target does not exist, so a check that follows links would report the name as free.
  // The link itself has to be looked at.
  EXPECT_EQ(ChooseLogFileName((folder / "jones.ret").string()), (folder / "jones_1.log").string());
}

TEST(FilingLogTest, EntriesAreSeparatedAndTheFileIsPrivateAndNeverALink) {
  platform::testing::TempHome home;
  const fs::path file = home.Root() / "smith.log";
  const fs::path target = home.Root() / "elsewhere";
  WriteText(target, "keep");
  // A link already sits at the log's path. Writing through it would overwrite the file called
  // elsewhere, so Start has to put a regular file in its place.
  fs::create_symlink(target, file);
  TTransactionLog log;
  log.Start(file.string());
  log.Write(LogEntryKind::Request, "14/09/2003 03:04:05 pm", "<a/>");
  log.Write(LogEntryKind::Response, "14/09/2003 03:04:06 pm", "<b/>");
  log.Write(LogEntryKind::PreparedReturn, "14/09/2003 03:04:07 pm", "<c/>");
  // Closed before the checks so that they read the finished file.
  log.Close();
  // Three line ends follow each heading and also separate the entries; there are none before the
  // first heading or after the last body.
  EXPECT_EQ(ReadAll(file),
            "[Request @ 14/09/2003 03:04:05 pm]\r\n\r\n\r\n<a/>"
            "\r\n\r\n\r\n[Response @ 14/09/2003 03:04:06 pm]\r\n\r\n\r\n<b/>"
            "\r\n\r\n\r\n[Return prepared @ 14/09/2003 03:04:07 pm]\r\n\r\n\r\n<c/>");
  EXPECT_EQ(ReadAll(target), "keep");
  EXPECT_FALSE(fs::is_symlink(file));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file-type bits. What remains must let the owner read and write and give
  // nobody else access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Every occurrence is replaced. The mask is eight asterisks for a six-letter secret, so it does
  // not copy the secret's length.
  EXPECT_EQ(MaskSecret("a SECRET b SECRET", "SECRET"), "a ******** b ********");
}

// Shared by the page tests. The ampersand and the angle brackets are there so that a value put on
// a page without escaping would show up. The last field is the date the list page prints; the
// receipt prints the date passed to it.
const PageContext kContext{"Fiscora 2003", "/home/u/smith & co.ret", "Mr <Smith>", "14/09/2003 03:04:05 pm"};

std::string Page(const PageLines& lines) { return JoinPageLines(lines); }
// Turns the page into the plain text a reader would see, which lets tests check rows and cells
// without the markup.
std::string Text(const PageLines& lines) { return AnswerPageText(JoinPageLines(lines)); }

TEST(FilingPageTextTest, EachRowIsALineWithItsCellsSeparatedByTabs) {
  // A tab goes between cells, not after them, so two blank cells before x give two tabs. Any text
  // ends with one newline, while an empty page stays empty. Repeated P tags still make only one
  // blank line.
  const struct {
    std::string html;
    std::string text;
  } cases[] = {
      {"<TABLE><TR><TH>a</TH><TH>b c</TH></TR>\r\n<TR><TD>1</TD><TD>2</TD></TR></TABLE>", "a\tb c\n1\t2\n"},
      {"<TR><TD>&nbsp;</TD><TD>&nbsp;</TD><TD>x</TD></TR>", "\t\tx\n"},                // blank cells stay cells
      {"<TH>h1</TH><TH>h2</TH><TR><TD>1</TD><TD>2</TD></TR>", "h1\th2\n1\t2\n"},       // header cells without a row
      {"<P>\r\nDate: x &amp; y<BR>\r\nnext  \r\n  line", "Date: x & y\nnext line\n"},  // blanks collapse
      {"one<P>two<P><P>three", "one\n\ntwo\n\nthree\n"},                               // one blank line a paragraph
      {"<TD VALIGN=TOP WIDTH=40%><font size=\"-1\">wrapped\r\ntext</FONT></TD>", "wrapped text\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerPageText(c.html), c.text) << c.html;
}

TEST(FilingPageTest, ValuesAreUnescapedFromTheAnswerAndEscapedForThePage) {
  const PageLines receiptLines = ReceiptPage(kContext, "2003-09-14 <&>");
  // The same value is checked twice: escaped in the markup here, and back in its original form in
  // the plain text below.
  EXPECT_NE(Page(receiptLines).find("2003-09-14 &lt;&amp;&gt;</FONT>"), std::string::npos);
  EXPECT_NE(Text(receiptLines)
                .find("Fiscora 2003 - Inland Revenue Internet Filing Receipt\n\n"
                      "Date:\t2003-09-14 <&>\nFile:\t/home/u/smith & co.ret\nUser:\tMr <Smith>\n\n"
                      "A successful receipt"),
            std::string::npos)
      << Text(receiptLines);

  const std::string response = Text(SubmissionResponsePage(kContext, "T", "ID1"));
  EXPECT_NE(response.find("CorrelationID:\tID1\n\nYour tax return details were submitted"), std::string::npos)
      << response;

  const std::string table = FormatMessageTable(MessageStyle::Alert, "Fatal Submission Error", "a <b> & c");
  // The whole table is compared, so any change to its markup shows here. Both the title cell's
  // colours depend on the style, as the Plain case below shows.
  EXPECT_EQ(table,
            "<table width=\"100%\" cellpadding=2><tr><td bgcolor=\"Maroon\"><font size=\"-1\" color=\"White\" "
            "FACE=\"Verdana,Tahoma,Arial,Helvetica\"><b>Fatal Submission Error</b></font></td></tr><tr><td><font "
            "size=\"-1\" face=\"Verdana,Tahoma,Arial,Helvetica\">a &lt;b&gt; &amp; c</font></td></tr></table>");
  EXPECT_NE(
      FormatMessageTable(MessageStyle::Plain, "T", "x").find("bgcolor=\"#DCD6AD\"><font size=\"-1\" color=\"Black\""),
      std::string::npos);
}

TEST(FilingPageTest, TheListShowsEachRecordWithQuotedLinksOrHeadersOnly) {
  // The first ID contains a double quote, which would end the HREF attribute early if it were not
  // written as an entity.
  ParsedAnswer listed(
      "<GovTalkMessage><Body><StatusReport>"
      "<StatusRecord><CorrelationID>A\"1</CorrelationID><Status>SUBMISSION_RESPONSE</Status>"
      "<Timestamp>t1</Timestamp></StatusRecord>"
      "<StatusRecord><CorrelationID>B2</CorrelationID><Status>ACK</Status><Timestamp>t2</Timestamp></StatusRecord>"
      "</StatusReport></Body></GovTalkMessage>");
  const std::string page = Page(ListPage(kContext, listed.Root()));
  const std::string text = Text(ListPage(kContext, listed.Root()));
  EXPECT_NE(text.find("Date:\t14/09/2003 03:04:05 pm\n"), std::string::npos) << text;
  // The heading row ends in two tabs because its last two cells, above View and Remove, are blank:
  // five columns, three of them named.
  EXPECT_TRUE(
      text.ends_with("CorrelationID\tStatus\tTimestamp\t\t\nA\"1\tSUBMISSION_RESPONSE\tt1\tView\tRemove\n"
                     "B2\tACK\tt2\tView\tRemove\n"));
  // A link holds an action word, a bar and the correlation ID, so the ID alone tells which
  // submission to poll or delete.
  EXPECT_NE(page.find("<A HREF=\"poll|A&quot;1\"><B>View</B></A>"), std::string::npos);
  EXPECT_NE(page.find("<A HREF=\"delete|B2\"><B>Remove</B></A>"), std::string::npos);
  EXPECT_LT(page.find(">A&quot;1</FONT></TD>"), page.find(">B2</FONT></TD>"));
  EXPECT_TRUE(page.ends_with("</TABLE>\r\n</FONT>\r\n"));

  // An answer without a StatusReport is an empty list, not an error: the headings appear with no
  // rows below.
  ParsedAnswer empty("<GovTalkMessage><Body></Body></GovTalkMessage>");
  EXPECT_TRUE(
      Text(ListPage(kContext, empty.Root())).ends_with("User:\tMr <Smith>\n\nCorrelationID\tStatus\tTimestamp\t\t\n"));

  // Here the record exists but lacks its Status. That must raise an error naming the missing
  // element, not list a half-filled row.
  ParsedAnswer partial(
      "<G><StatusReport><StatusRecord><CorrelationID>X</CorrelationID></StatusRecord>"
      "</StatusReport></G>");
  try {
    ListPage(kContext, partial.Root());
    ADD_FAILURE() << "a record without a status was listed";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "The gateway's answer has no Status.");
  }
}

std::string ValidationError(const std::string& fields) { return "<Error>" + fields + "</Error>"; }

// Built with ValidationError when the program starts, and shared by the two tests that need the
// gateway's "would have succeeded" answer.
const std::string kTestOnlyError = ValidationError(
    "<RaisedBy>ir-ggis</RaisedBy><Number>2001</Number><Type>Business Rule</Type>"
    "<Text>Return would have been successfully processed if sent under non-test conditions.</Text>");

TEST(FilingPageTest, OnlyALastTestOnlyErrorIsATestOnlySuccess) {
  // The four answers differ only in where the test-only error stands. Followed by error 9 it does
  // not count, because a real error came last; preceded by error 9 it does.
  ParsedAnswer only("<G><ErrorResponse>" + kTestOnlyError + "</ErrorResponse></G>");
  ParsedAnswer first("<G><ErrorResponse>" + kTestOnlyError + ValidationError("<Number>9</Number>") +
                     "</ErrorResponse></G>");
  ParsedAnswer last("<G><ErrorResponse>" + ValidationError("<Number>9</Number>") + kTestOnlyError +
                    "</ErrorResponse></G>");
  ParsedAnswer none("<G><GovTalkErrors/></G>");
  EXPECT_TRUE(IsTestOnlySuccess(only.Root().FindNode("ErrorResponse", false)));
  EXPECT_FALSE(IsTestOnlySuccess(first.Root().FindNode("ErrorResponse", false)));
  EXPECT_TRUE(IsTestOnlySuccess(last.Root().FindNode("ErrorResponse", false)));
  // This answer has no ErrorResponse, so the function must accept whatever the lookup gives for a
  // missing node and answer false.
  EXPECT_FALSE(IsTestOnlySuccess(none.Root().FindNode("ErrorResponse", false)));
}

TEST(FilingPageTest, TheErrorPageListsBothTablesAndRemembersTheLastError) {
  // The gateway part has one filled error and one empty one; the empty one is still counted and
  // still gets a row. The number 24 error is the one whose text may be replaced.
  ParsedAnswer answer(
      "<G><GatewayTimestamp>T</GatewayTimestamp><GovTalkErrors>"
      "<Error><Text>bad &amp; worse</Text><RaisedBy>Gateway</RaisedBy><Number>1</Number></Error><Error/>"
      "</GovTalkErrors><ErrorResponse>"
      "<Error><Location>4.1</Location><Number>24</Number><Text>UTR wrong</Text><RaisedBy>IR</RaisedBy></Error>"
      "</ErrorResponse></G>");
  // After the page context come the taxpayer reference, the correlation ID and the test-only flag.
  ErrorPageContext context{kContext, "1234567890", "CID", false};
  ErrorPage page = BuildErrorPage(context, answer.Root());
  std::string html = Page(page.Lines);
  // Every row of both tables on its own line, its cells separated by tabs;
  // the empty Error gives a row of blank cells.
  const std::string text = AnswerPageText(html);
  // The gateway table has five columns, so the empty error becomes four tabs; the validation table
  // has nine. With a reference of ten characters, error 24 gets a longer explanation in place of
  // the text "UTR wrong".
  const std::string expected =
      "Date:\tT\nFile:\t/home/u/smith & co.ret\nUser:\tMr <Smith>\nUTR:\t1234567890\nCorrelation ID:\tCID\n"
      "Number of gateway errors: 2\n\n"
      "GOVERNMENT GATEWAY ERROR MESSAGES\n"
      "Error message text\tLocation\tRaised by\tNumber\tType\n"
      "bad & worse\t\tGateway\t1\t\n"
      "\t\t\t\t\n\n"
      "Number of Inland Revenue validation errors: 1\n"
      "FILING BY INTERNET ERROR MESSAGES\n"
      "Error message text\tLocation\tSchedule ref.\tSchedule occurrence\tBox number\tGo to box\tRaised by\tNumber"
      "\tType\n"
      "The Revenue has sent this error message: \"The Tax Reference (UTR) entered must be 10 numerics. Please check\". "
      "As your entry is 10 digits, it means that the reference isn't correct. Please contact the Revenue to confirm "
      "your correct 10 digit UTR.\t4.1\t\t\t\t\tIR\t24\t\n";
  EXPECT_TRUE(text.ends_with(expected)) << text;
  // The answer's entity is decoded once and encoded once; a second encoding would show the reader
  // the entity itself.
  EXPECT_NE(html.find("bad &amp; worse</FONT>"), std::string::npos);
  EXPECT_NE(html.find("As your entry is 10 digits"), std::string::npos);
  EXPECT_EQ(html.find("UTR wrong"), std::string::npos);
  // The validation errors come after the gateway's, so the last error on the page is the Revenue's
  // number 24.
  EXPECT_EQ(page.RaisedBy, "IR");
  EXPECT_EQ(page.Number, "24");

  context.Utr = "123456789";  // nine characters: the gateway's own text
  html = Page(BuildErrorPage(context, answer.Root()).Lines);
  EXPECT_NE(html.find("UTR wrong"), std::string::npos);
  EXPECT_EQ(html.find("As your entry is 10 digits"), std::string::npos);

  ParsedAnswer withoutErrors("<G><GatewayTimestamp>T</GatewayTimestamp></G>");
  // With neither error list in the answer there is nothing to show, and the builder throws instead
  // of returning an empty page.
  EXPECT_THROW(BuildErrorPage(context, withoutErrors.Root()), Exception);
}

TEST(FilingPageTest, ATestOnlySuccessShowsTheMessagesTableAlone) {
  ParsedAnswer answer("<G><GatewayTimestamp>T</GatewayTimestamp><ErrorResponse>" + kTestOnlyError +
                      "</ErrorResponse></G>");
  // The last field marks a test-only success. It drops the gateway table, takes the word ERROR out
  // of the headings and rewords the message for the user, but the error's source and number are
  // still returned.
  const ErrorPage page = BuildErrorPage({kContext, "", "", true}, answer.Root());
  const std::string html = Page(page.Lines);
  EXPECT_EQ(html.find("GOVERNMENT GATEWAY ERROR MESSAGES"), std::string::npos);
  EXPECT_NE(html.find("<CAPTION>FILING BY INTERNET MESSAGES</CAPTION>"), std::string::npos);
  EXPECT_NE(html.find("<B>Message text</B>"), std::string::npos);
  EXPECT_NE(html.find("if the \"Test only\" tick box were not ticked."), std::string::npos);
  EXPECT_EQ(page.RaisedBy, "ir-ggis");
  EXPECT_EQ(page.Number, "2001");
}

}  // namespace parts_test

namespace parts_test {

TEST(FilingSettingsTest, SettingsAreReadFromTheProgramsKeyAndEmptyUntilSet) {
  platform::testing::TempHome home;
  const std::string appKey = "\\Software\\Orvane\\FilingTest";
  // Read before the key exists: missing settings come back as empty strings and do not raise an
  // error.
  FilingSettings empty = ReadFilingSettings(appKey);
  EXPECT_EQ(empty.Hosts.LiveGateway, "");
  EXPECT_EQ(empty.ChannelURI, "");
  {
    TRegistry registry;
    // Nothing has made this key yet, so it is opened with creation allowed; the test cannot go on
    // without it.
    ASSERT_TRUE(registry.OpenKey(appKey + "\\Filing", true));
    registry.WriteString(kLiveGatewayHostValue, "live.example");
    registry.WriteString(kValidationHostValue, "check.example");
    registry.WriteString(kChannelValue, "channel-9");
    registry.WriteString(ids::kExtraCaFileValue, "/etc/fiscora/ca.pem");
  }
  const FilingSettings settings = ReadFilingSettings(appKey);
  EXPECT_EQ(settings.Hosts.LiveGateway, "live.example");
  // This value was deliberately not written, so it must stay empty while the ones around it are
  // filled.
  EXPECT_EQ(settings.Hosts.TestGateway, "");
  EXPECT_EQ(settings.Hosts.ValidationService, "check.example");
  EXPECT_EQ(settings.ChannelURI, "channel-9");
  EXPECT_EQ(settings.ExtraCaFile, "/etc/fiscora/ca.pem");
}

// One budget counts the ticks of every wait: the thirtieth gives up, and
// the next wait has thirty again.
TEST(RetryBudget, TheThirtiethTickGivesUpAndTheBudgetStartsAfresh) {
  TRetryBudget budget;
  // The second round starts without a call to Reset, so it passes only if the refused tick itself
  // restored the budget.
  for (int round = 0; round < 2; ++round) {
    int sent = 0;
    while (budget.Tick()) ++sent;
    // The tick that gives up returns false and is not counted, which leaves 29 of 30.
    EXPECT_EQ(sent, 29) << "round " << round;  // the messages say "thirty times"
  }
  // One tick is used up first. Without the Reset that follows, the loop would count only 28.
  budget.Tick();
  budget.Reset();
  int sent = 0;
  while (budget.Tick()) ++sent;
  EXPECT_EQ(sent, 29) << "after a reset";
}

}  // namespace parts_test
