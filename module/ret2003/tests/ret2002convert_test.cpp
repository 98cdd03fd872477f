// The previous-year converter: its answers as a module, the headers it
// reads from last year's files and the returns it carries them into.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "base/daycount.h"
#include "framework/filer.h"
#include "framework/header/ikbfileheader.h"
#include "framework/module/ikbcarryforwardwarnings.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/stream.h"
#include "framework/variantarray.h"
#include "module/client/formrecords.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/singlegroup.h"
#include "module/prevyear/carryforward.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfileheader.h"
#include "module/prevyear/testing/filelines.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "module/prevyear/valuekinds.h"
#include "module/ret2003/ret2002convert.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/cp1252.h"

namespace {

using prevyear_test::BytesOf;
using prevyear_test::ChildSeed;
using prevyear_test::LinesOf;
using prevyear_test::TaxFileWriter;

// The personal details' seed in a whole file of seed 1, and their lines.
const int kPersonal = ChildSeed(1, 1);
constexpr int kForenamesLine = 2, kSurnameLine = 3, kMaritalEndLine = 18, kMaritalStartLine = 19, kUTRLine = 27;

// Host services that find the return module served in the test.
class ServicesWithModule : public RecordingServices {
 public:
  explicit ServicesWithModule(ret2003test::ModuleServer& server) : server_(server) {}
  com::ComPtr<IKBModule> FindModuleByClassID(const GUID& classId) override {
    return classId == ret2003::kModuleClassId ? server_.Module() : nullptr;
  }

 private:
  ret2003test::ModuleServer& server_;
};

class ConverterTest : public ::testing::Test {
 protected:
  ConverterTest() { converter->SetServices(&services); }

  std::u16string Save(const TaxFileWriter& writer) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "last year.TAX";
    std::ofstream(path, std::ios::binary) << writer.Bytes();
    return platform::cp1252::ToUtf16(path.string());
  }
  std::string Item(IKBFileHeader& header, std::int32_t item) {
    return header.GetInformationValue(0, item)->GetString();
  }

  ret2003test::ModuleServer server;
  ServicesWithModule services{server};
  com::ComPtr<TRet2002FiscoraConvert> converter{new TRet2002FiscoraConvert};
};

TEST_F(ConverterTest, AnswersAsTheModuleOfLastYearsFiles) {
  EXPECT_EQ(converter->GetFileExtension(), u".TAX");
  EXPECT_EQ(converter->GetFileExtDescription(), u"2002 Fiscora SA (*.TAX)");
  EXPECT_EQ(converter->GetModuleKind(), 1);
  EXPECT_EQ(converter->GetInterfaceKind(), 3);
  EXPECT_EQ(converter->GetFileSignature(), nullptr);
  const std::string version = platform::cp1252::FromUtf16(converter->GetVersionText());
  EXPECT_TRUE(std::regex_match(version, std::regex("2002 Fiscora SA Conversion\t[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")))
      << version;
  EXPECT_EQ(converter->GetCarryForwardModule().Get(), server.Module().Get());
}

TEST_F(ConverterTest, TheHeaderCarriesTheTaxpayersNamesAndReference) {
  TaxFileWriter w;
  w.Set(kPersonal, kForenamesLine, "John");
  w.Set(kPersonal, kSurnameLine, "Smith");
  w.Set(kPersonal, kUTRLine, "12345 67890");
  w.WholeFile(1);
  com::ComPtr<IKBFileHeader> header = converter->ReadFileHeader(Save(w));
  ASSERT_TRUE(header);
  EXPECT_EQ(Item(*header.Get(), 1), "Smith");
  EXPECT_EQ(Item(*header.Get(), 2), "John");
  EXPECT_EQ(Item(*header.Get(), 11), "1234567890");
  EXPECT_EQ(Item(*header.Get(), 79), "Smith, John");
  EXPECT_EQ(header->GetInformationValue(0, 36)->GetInteger(), 37351);  // 5 April 2002
  EXPECT_EQ(header->GetDisplayName(), "Smith, John");
  EXPECT_EQ(header->GetHeaderTag(), 3);

  TaxFileWriter nameless;
  nameless.Set(kPersonal, kForenamesLine, "");
  nameless.Set(kPersonal, kSurnameLine, "");
  nameless.WholeFile(1);
  header = converter->ReadFileHeader(Save(nameless));
  ASSERT_TRUE(header);
  EXPECT_EQ(Item(*header.Get(), 79), "<NoName>");
  EXPECT_EQ(header->GetDisplayName(), "<NoName>");

  TaxFileWriter other;
  other.Set(1, 1, "[Tax Return]");
  other.WholeFile(1);
  EXPECT_FALSE(converter->ReadFileHeader(Save(other)));
}

TEST_F(ConverterTest, AFileIsCarriedIntoANewRecalculatedReturn) {
  TaxFileWriter w;
  w.Set(kPersonal, kSurnameLine, "Smith");
  w.Set(kPersonal, kMaritalStartLine, "1");
  w.Set(kPersonal, kMaritalEndLine, "0");
  const int job = ChildSeed(ChildSeed(ChildSeed(ChildSeed(1, 2), 1), 1), 1);  // income, employment, jobs, job 1
  constexpr int kDateFinishedLine = 6;
  w.Set(job, kDateFinishedLine, "  /  /    ");
  w.WholeFile(1);
  com::ComPtr<IKBFile> file = converter->CarryForwardFromFile(Save(w));
  ASSERT_TRUE(file);
  auto* client = dynamic_cast<TRet2003Client*>(file->GetClient()->GetClientObject());
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->Forms().SAInfo->GetText(carried::kSurname), "Smith");
  EXPECT_EQ(client->Forms().SAInfo->GetChoice(carried::kMaritalStatusStart), 2);
  // The running job is carried.
  ASSERT_GE(client->Forms().SA101->GetCopyCount(), 1);
  auto* page = dynamic_cast<TSingleGroup*>(client->Forms().SA101->GetCopy(client->Forms().SA101->GetCopyCount() - 1));
  EXPECT_EQ(page->GetText(carried::kEmployerName), prevyear_test::TextAt(job, 2));
}

// The seeds of a whole file of seed 1 (the test writer's layout): income,
// its employment, jobs, ministers, self-employment, partnerships, property.
const int kIncome = ChildSeed(1, 2);
const int kEmployment = ChildSeed(kIncome, 1);
int JobSeed(int n) { return ChildSeed(ChildSeed(kEmployment, 1), n); }
int BusinessDetailsSeed(int n) { return ChildSeed(ChildSeed(ChildSeed(ChildSeed(kIncome, 2), 1), n), 1); }
const int kPartnership = ChildSeed(ChildSeed(kIncome, 3), 1);
const int kProperty = ChildSeed(kIncome, 9);
constexpr char kBlankDate[] = "  /  /    ";
// The form of the Lloyd's underwriters page, which is never included.
constexpr std::int32_t kSA103LForm = 40;

// Last year's file of a taxpayer with two running jobs and a finished one,
// a ministry, a running and a ceased business, a running partnership, a
// property loss and dividend names.
TaxFileWriter LastYearsFile() {
  TaxFileWriter w;
  w.Set(kPersonal, kSurnameLine, "Smith");
  w.Set(kPersonal, kMaritalStartLine, "1");
  w.Set(kPersonal, kMaritalEndLine, "0");
  constexpr int kJobFinishedLine = 6;
  for (int n : {1, 2, 3}) w.Set(JobSeed(n), kJobFinishedLine, n == 2 ? "05/10/2001" : kBlankDate);
  constexpr int kStartLine = 5, kEndLine = 6, kValue10Line = 10, kCessationLine = 11;
  for (int n : {1, 2}) {
    w.Set(BusinessDetailsSeed(n), kStartLine, "06/04/2001");
    w.Set(BusinessDetailsSeed(n), kEndLine, "05/04/2002");
    w.Set(BusinessDetailsSeed(n), kValue10Line, kBlankDate);
    w.Set(BusinessDetailsSeed(n), kCessationLine, n == 2 ? "31/12/2001" : kBlankDate);
  }
  constexpr int kValue5Line = 5, kStoppedLine = 6;
  w.Set(kPartnership, kValue5Line, kBlankDate);
  w.Set(kPartnership, kStoppedLine, kBlankDate);
  // Property: income of 1,000.00 against 2,500.00 brought forward.
  constexpr int kLastPropertyLine = 42, kIncomeLine = 6, kBroughtForwardLine = 35;
  for (int line = 1; line <= kLastPropertyLine; ++line) w.Set(kProperty, line, "0");
  w.Set(kProperty, kIncomeLine, "1000");
  w.Set(kProperty, kBroughtForwardLine, "2500");
  w.WholeFile(1, {.jobs = 3, .businesses = 2});
  return w;
}

TEST_F(ConverterTest, AWholeFileBecomesARecalculatedReturnThatSavesAndReopens) {
  com::ComPtr<IKBFile> file = converter->CarryForwardFromFile(Save(LastYearsFile()));
  ASSERT_TRUE(file);
  const auto check = [&](IKBFile& carried) {
    auto* client = dynamic_cast<TRet2003Client*>(carried.GetClient()->GetClientObject());
    ASSERT_NE(client, nullptr);
    const TRet2003Forms& forms = client->Forms();
    const auto copy = [](TMultiSingle* pages, int n) { return dynamic_cast<TSingleGroup*>(pages->GetCopy(n)); };
    ASSERT_EQ(forms.SA101->GetCopyCount(), 2);
    EXPECT_EQ(copy(forms.SA101, 0)->GetText(carried::kEmployerName), prevyear_test::TextAt(JobSeed(1), 2));
    EXPECT_EQ(copy(forms.SA101, 1)->GetText(carried::kEmployerName), prevyear_test::TextAt(JobSeed(3), 2));
    ASSERT_EQ(forms.SA101M->GetCopyCount(), 1);
    EXPECT_EQ(copy(forms.SA101M, 0)->GetText(carried::kNatureOfPost),
              prevyear_test::TextAt(ChildSeed(ChildSeed(kEmployment, 3), 1), 1));
    ASSERT_EQ(forms.SA103->GetCopyCount(), 1);
    EXPECT_EQ(copy(forms.SA103, 0)->GetNumber(carried::kAccountingPeriodStart),
              DayCountOfDate(2002, 4, 6) * kAmountScale);
    EXPECT_EQ(copy(forms.SA103, 0)->GetNumber(carried::kAccountingPeriodEnd),
              DayCountOfDate(2003, 4, 5) * kAmountScale);
    EXPECT_EQ(forms.SA104->GetCopyCount(), 1);
    EXPECT_EQ(forms.SA105->GetNumber(carried::kLandPropertyLossBroughtForward), 1500 * kAmountScale);
    const auto included = [&](std::int32_t formNo, std::int16_t n) {
      const TFileFormRecord* record = client->FindFormRecord(MakeFormRef(formNo, n, 0), false);
      return record != nullptr && (record->Flags & kFormSelected) != 0;
    };
    for (const std::int32_t form : {kCarriedFormSAInfo, kCarriedFormSA100, kCarriedFormSA101M, kCarriedFormSA103,
                                    kCarriedFormSA104, kCarriedFormSA105}) {
      EXPECT_TRUE(included(form, 0)) << form;
    }
    EXPECT_TRUE(included(kCarriedFormSA101, 1));
    EXPECT_FALSE(included(kSA103LForm, 0));
  };
  check(*file.Get());
  // Recalculated: the balance at the end of the period (box 3.115, a
  // calculated box) follows the carried balance at its start.
  constexpr std::int32_t kBalanceAtEnd = 96;
  auto* business = dynamic_cast<TSingleGroup*>(
      dynamic_cast<TRet2003Client*>(file->GetClient()->GetClientObject())->Forms().SA103->GetCopy(0));
  EXPECT_NE(business->GetNumber(carried::kBalanceAtStart), 0);
  EXPECT_EQ(business->GetNumber(kBalanceAtEnd), business->GetNumber(carried::kBalanceAtStart));

  const std::filesystem::path saved = std::filesystem::temp_directory_path() / "carried.S03";
  file->SaveFileAs(saved.u16string(), nullptr, false, false, false, false);
  file = com::ComPtr<IKBFile>();  // lets go of the saved file
  com::ComPtr<IKBFile> reopened = server.Module()->OpenFile(saved.u16string(), false);
  ASSERT_TRUE(reopened);
  check(*reopened.Get());
}

TEST_F(ConverterTest, AFileThatCannotBeReadOrCarriedRaisesItsErrorAndGivesNoReturn) {
  TaxFileWriter old;
  old.Set(1, 2, "7");
  old.WholeFile(1);
  try {
    converter->CarryForwardFromFile(Save(old));
    ADD_FAILURE() << "a version 7 file was carried";
  } catch (const EInvalidFiscoraVersion& e) {
    EXPECT_EQ(std::string(e.what()).substr(std::string(e.what()).find(", line 2: ")),
              ", line 2: Cannot read - this file was created with version 7 of Fiscora");
  }

  TaxFileWriter married;
  married.Set(kPersonal, kMaritalStartLine, "255");
  married.WholeFile(1);
  try {
    converter->CarryForwardFromFile(Save(married));
    ADD_FAILURE() << "a marital status of 255 was carried";
  } catch (const ETaxFileError& e) {
    EXPECT_NE(std::string(e.what()).find(", SAInfo choice 1: the marital status 255 is outside the range -1 to 254"),
              std::string::npos)
        << e.what();
  }
}

// A value the return cannot take (a marital status that gives no choice)
// refuses the file, naming it, the line the value stands on and the field.
TEST_F(ConverterTest, AValueTheReturnCannotTakeRefusesTheFileNamingItsLine) {
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"256", "the marital status 256 is outside the range -1 to 254"},
      {"7", "the marital status 7 is not one the return takes: The field SAInfo.B[1] has no choice 8."},
  };
  for (const Case& c : cases) {
    TaxFileWriter old;
    old.Set(kPersonal, kMaritalEndLine, "0");
    old.Set(kPersonal, kMaritalStartLine, c.text);
    old.WholeFile(1);
    const std::string bytes = old.Bytes();
    const std::size_t at = bytes.find("\n" + c.text + "\r");
    ASSERT_NE(at, std::string::npos) << c.text;
    const std::int64_t line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), '\n') + 1;
    const std::u16string path = Save(old);
    try {
      converter->CarryForwardFromFile(path);
      ADD_FAILURE() << c.text << " was carried";
    } catch (const ETaxFileError& e) {
      EXPECT_EQ(e.what(), platform::cp1252::FromUtf16(path) + ", line " + std::to_string(line) +
                              ", SAInfo choice 1: " + c.reason);
    }
  }
}

// Every group of a carried return as it saves.
std::vector<std::vector<std::uint8_t>> SavedGroups(IKBFile& file) {
  auto* client = dynamic_cast<TRet2003Client*>(file.GetClient()->GetClientObject());
  std::vector<std::vector<std::uint8_t>> groups;
  TGroupCollection& all = client->GetGroups();
  for (std::int32_t i = 0; i < all.Count(); ++i) {
    TKBFiler filer(std::make_unique<TMemoryStream>());
    all.Group(i)->Save(filer);
    groups.push_back(static_cast<TMemoryStream*>(filer.Stream())->Bytes());
  }
  return groups;
}

std::string AllText(const TCarryForwardWarnings& warnings) {
  std::string text;
  for (const TCarryForwardWarning& warning : warnings) text += CarryForwardWarningText(warning) + "\n";
  return text;
}

// A whole file written with each of its figures in turn as "1,234.56" (a
// figure with a thousands separator is no number): the figure reads as 0
// and the read goes on, told once, naming the line; a list's count that is
// no number is no count and refuses the file there. Only the line that
// every other fringe benefit record drops unread is read without a word.
TEST_F(ConverterTest, AFigureThatIsNoNumberReadsAsZeroAndIsToldNamingItsLine) {
  TaxFileWriter w;
  w.WholeFile(1, {.statement = true});
  const std::regex figure("-?[0-9]+(\\.[0-9]+)?");
  const std::string noNumber = "1,234.56";
  const std::vector<std::string> lines = LinesOf(w.Bytes());
  const auto benefits = std::find(lines.begin(), lines.end(), "[Other Fringe Benefit]") - lines.begin();
  const std::vector<std::size_t> dropped = {static_cast<std::size_t>(benefits) + 10};
  std::vector<std::size_t> unsaid;
  int told = 0, refused = 0;
  for (std::size_t i = 3; i < lines.size(); ++i) {  // after the header
    if (!std::regex_match(lines[i], figure)) continue;
    std::vector<std::string> changed = lines;
    changed[i] = noNumber;
    TTaxFileReader F(BytesOf(changed), "old.TAX");
    F.PartnershipStatementPresent = true;
    TTaxDocument doc;
    const auto line = static_cast<std::int64_t>(i + 1);
    try {
      doc.ReadTaxDocument(F, false);
      if (doc.Warnings().empty()) {
        unsaid.push_back(i);
        continue;
      }
      EXPECT_EQ(doc.Warnings().size(), 1u) << line;
      EXPECT_EQ(doc.Warnings()[0].Line, line);
      EXPECT_EQ(doc.Warnings()[0].Reason.rfind("'" + noNumber + "' is not a", 0), 0u) << doc.Warnings()[0].Reason;
      ++told;
    } catch (const ETaxFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("old.TAX, line " + std::to_string(line) + ", ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(": The list's count is 0: it needs at least one entry"), std::string::npos)
          << e.what();
      ++refused;
    }
  }
  EXPECT_EQ(unsaid, dropped);
  EXPECT_GT(told, 1000) << "every figure of every record";
  EXPECT_GT(refused, 10) << "every list's count";
}

// Lines doubled, taken out and emptied just before a notes block (an
// address), and the line before that: the block reads to its end mark, so
// a shifted value stops there. Each damaged file is carried with a warning
// naming the line where the reading departed (an empty line passed over, a
// figure that is no number, a field without its shape), refused where a
// list's count is no count, or, where the block takes the doubled line as
// its first and every field keeps its value, carried as the undamaged file
// without a word.
TEST_F(ConverterTest, ALineDoubledTakenOutOrEmptiedBeforeANotesBlockIsToldRefusedOrCarriedAsTheUndamagedFile) {
  const std::string clean = LastYearsFile().Bytes();
  const std::vector<std::string> lines = LinesOf(clean);
  com::ComPtr<IKBFile> undamaged = converter->CarryForwardFromFile(Save(LastYearsFile()));
  ASSERT_TRUE(undamaged);
  const auto number = [](int seed, int item) { return std::to_string(prevyear_test::IntAt(seed, item)) + ".5"; };
  const int business = ChildSeed(ChildSeed(ChildSeed(kIncome, 2), 1), 1);
  const int details = BusinessDetailsSeed(1), balance = ChildSeed(business, 7);
  enum Damage { kDoubled, kTakenOut, kEmptied };
  enum Outcome { kClean, kTold, kRefused };
  struct Case {
    const char* what;
    std::ptrdiff_t line;  // the damaged line's index in the undamaged file
    Damage damage;
    Outcome outcome;
    int departsAt;  // lines after the damaged one where the reading departs
    std::string reason;
  };
  // Every value line of the writer is its own.
  const auto index = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const std::string ni = prevyear_test::ShapedTextAt(kPersonal, 5, TTextShape::kNINumber);
  const auto birth = index(prevyear_test::DateAt(kPersonal, 4));
  const auto businessesCount = index("[Business]") - 1;
  const auto businessInteger = index(std::to_string(prevyear_test::IntAt(details, 12)));
  const auto drawings = index(number(balance, 13)), capitalIntroduced = index(number(balance, 12));
  const auto ukLoss = index(number(kPartnership, 74));
  const Case cases[] = {
      {"date of birth doubled", birth, kDoubled, kTold, 1, "is not a National Insurance number"},
      {"date of birth taken out", birth, kTakenOut, kTold, 0, "'" + ni + "' is not a date"},
      {"NI number taken out", index(ni), kTakenOut, kTold, 0, "is not a National Insurance number"},
      {"business whole number doubled", businessInteger, kDoubled, kClean, 0, ""},
      {"business whole number taken out", businessInteger, kTakenOut, kTold, 0, "is not a whole number"},
      {"business whole number emptied", businessInteger, kEmptied, kTold, 0, "the line is empty"},
      {"drawings doubled", drawings, kDoubled, kClean, 0, ""},
      {"drawings taken out", drawings, kTakenOut, kTold, 0, "is not a number"},
      {"drawings emptied", drawings, kEmptied, kTold, 0, "the line is empty"},
      {"capital introduced taken out", capitalIntroduced, kTakenOut, kTold, 1, "is not a number"},
      {"capital introduced emptied", capitalIntroduced, kEmptied, kTold, 0, "the line is empty"},
      {"partnership's UK loss doubled", ukLoss, kDoubled, kClean, 0, ""},
      {"partnership's UK loss taken out", ukLoss, kTakenOut, kTold, 0, "is not a number"},
      {"partnership's UK loss emptied", ukLoss, kEmptied, kTold, 0, "the line is empty"},
      {"count of businesses emptied", businessesCount, kEmptied, kRefused, 1, "The list's count is 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LT(c.line, static_cast<std::ptrdiff_t>(lines.size()));
    std::vector<std::string> damaged = lines;
    const auto at = damaged.begin() + c.line;
    if (c.damage == kDoubled) damaged.insert(at, *at);
    if (c.damage == kTakenOut) damaged.erase(at);
    if (c.damage == kEmptied) at->clear();
    TaxFileWriter file;
    const std::string bytes = BytesOf(damaged);
    file.Line(bytes.substr(0, bytes.size() - 2));
    const std::u16string path = Save(file);
    const auto line = c.line + 1 + c.departsAt;
    try {
      TCarryForwardWarnings warnings;
      com::ComPtr<IKBFile> carried = converter->CarryForwardWithWarnings(path, warnings);
      ASSERT_TRUE(carried);
      if (c.outcome == kClean) {
        EXPECT_TRUE(warnings.empty()) << CarryForwardWarningText(warnings.front());
        EXPECT_TRUE(SavedGroups(*carried.Get()) == SavedGroups(*undamaged.Get()));
        continue;
      }
      EXPECT_EQ(c.outcome, kTold) << "carried";
      ASSERT_FALSE(warnings.empty());
      EXPECT_EQ(warnings[0].Line, line) << CarryForwardWarningText(warnings[0]);
      EXPECT_NE(warnings[0].Reason.find(c.reason), std::string::npos) << warnings[0].Reason;
    } catch (const ETaxFileError& e) {
      EXPECT_EQ(c.outcome, kRefused) << e.what();
      const std::string where = platform::cp1252::FromUtf16(path) + ", line " + std::to_string(line) + ", ";
      EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// Last year's files as genuine files hold them: a figure after an empty
// line (the token rule passes over it), a figure that is never carried and
// does not convert, postcodes of a business abroad and with a full stop
// typed after them. Each is carried as the token rule reads it, with one
// warning naming its line.
TEST_F(ConverterTest, AFileThatDepartsFromItsLayoutIsCarriedAsItsLayoutReadsItWithAWarningNamingTheLine) {
  const std::vector<std::string> lines = LinesOf(LastYearsFile().Bytes());
  com::ComPtr<IKBFile> undamaged = converter->CarryForwardFromFile(Save(LastYearsFile()));
  ASSERT_TRUE(undamaged);
  const auto index = [&lines](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const int business = ChildSeed(ChildSeed(ChildSeed(kIncome, 2), 1), 1);
  const auto drawings = index(std::to_string(prevyear_test::IntAt(ChildSeed(business, 7), 13)) + ".5");
  const auto jobKept = index(std::to_string(prevyear_test::IntAt(JobSeed(1), 9)) + ".5");
  const auto homePostcode = index(prevyear_test::ShapedTextAt(kPersonal, 7, TTextShape::kPostcode));
  const auto jobPostcode = index(prevyear_test::ShapedTextAt(JobSeed(1), 16, TTextShape::kPostcode));
  const auto businessesCount = index("[Business]") - 1;
  for (const auto found : {drawings, jobKept, homePostcode, jobPostcode}) ASSERT_LT(found, std::ssize(lines));
  struct Case {
    const char* what;
    std::ptrdiff_t line;    // the line's index in the undamaged file
    const char* text;       // what it holds instead; nullptr: an empty line put before it
    std::ptrdiff_t warned;  // the index of the line the warning names
    std::string reason;
  };
  const Case cases[] = {
      {"an empty line before a figure", drawings, nullptr, drawings,
       "the line is empty; the figure was read from line " + std::to_string(drawings + 2)},
      {"an empty line before a list's count", businessesCount, nullptr, businessesCount, "the line is empty"},
      {"a figure never carried that does not convert", jobKept, "1,234.56", jobKept,
       "'1,234.56' is not a number; read as 0"},
      {"an employer's postcode abroad", jobPostcode, "D-80331", jobPostcode,
       "'D-80331' is not a postcode; read as it stands"},
      {"a full stop typed after the postcode", homePostcode, "LS1 4AB.", homePostcode,
       "'LS1 4AB.' is not a postcode; read as it stands"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> changed = lines;
    if (c.text == nullptr) {
      changed.insert(changed.begin() + c.line, "");
    } else {
      changed[static_cast<std::size_t>(c.line)] = c.text;
    }
    TaxFileWriter file;
    const std::string bytes = BytesOf(changed);
    file.Line(bytes.substr(0, bytes.size() - 2));
    TCarryForwardWarnings warnings;
    com::ComPtr<IKBFile> carried = converter->CarryForwardWithWarnings(Save(file), warnings);
    ASSERT_TRUE(carried);
    ASSERT_EQ(warnings.size(), 1u) << AllText(warnings);
    EXPECT_EQ(warnings[0].Line, c.warned + 1);
    EXPECT_NE(warnings[0].Reason.find(c.reason), std::string::npos) << warnings[0].Reason;
    auto* client = dynamic_cast<TRet2003Client*>(carried->GetClient()->GetClientObject());
    const TRet2003Forms& forms = client->Forms();
    if (c.line == homePostcode) {
      EXPECT_EQ(forms.SAInfo->GetText(carried::kPostcode), c.text);
    } else if (c.line == jobPostcode) {
      EXPECT_EQ(dynamic_cast<TSingleGroup*>(forms.SA101->GetCopy(0))->GetText(carried::kEmployerPostcode), c.text);
    } else {
      EXPECT_TRUE(SavedGroups(*carried.Get()) == SavedGroups(*undamaged.Get()));
    }
  }
}

}  // namespace
