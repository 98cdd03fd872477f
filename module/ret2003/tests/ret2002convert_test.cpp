// The previous-year converter: its answers as a module, the headers it
// reads from last year's files and the returns it carries them into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "framework/header/ikbfileheader.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/testing/recordingservices.h"
#include "framework/variantarray.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/prevyear/carryforwardfields.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/ret2003/ret2002convert.h"
#include "module/ret2003/ret2003client.h"
#include "moduleserver.h"
#include "platform/cp1252.h"
#include "taxfilewriter.h"

namespace {

using prevyear_test::ChildSeed;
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
  EXPECT_EQ(header->GetDisplayName(), "Smith, John");
  EXPECT_EQ(header->GetHeaderTag(), 3);

  TaxFileWriter nameless;
  nameless.Set(kPersonal, kForenamesLine, "");
  nameless.Set(kPersonal, kSurnameLine, "");
  nameless.WholeFile(1);
  header = converter->ReadFileHeader(Save(nameless));
  ASSERT_TRUE(header);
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
  auto* page = dynamic_cast<TSingleGroup*>(
      client->Forms().SA101->GetCopy(client->Forms().SA101->GetCopyCount() - 1));
  EXPECT_EQ(page->GetText(carried::kEmployerName), prevyear_test::TextAt(job, 2));
}

TEST_F(ConverterTest, AFileThatCannotBeReadOrCarriedRaisesItsErrorAndGivesNoReturn) {
  TaxFileWriter old;
  old.Set(1, 2, "7");
  old.WholeFile(1);
  try {
    converter->CarryForwardFromFile(Save(old));
    ADD_FAILURE() << "a version 7 file was carried";
  } catch (const EInvalidFiscoraVersion& e) {
    EXPECT_STREQ(e.what(), "Cannot read - this file was created with version 7 of Fiscora");
  }

  TaxFileWriter married;
  married.Set(kPersonal, kMaritalStartLine, "255");
  married.WholeFile(1);
  try {
    converter->CarryForwardFromFile(Save(married));
    ADD_FAILURE() << "a marital status of 255 was carried";
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

}  // namespace
