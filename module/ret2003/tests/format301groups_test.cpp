// Returns of format 301 (no check over the file) read by the 2003 return:
// a directory entry renamed to another group's name, and a module data
// version changed in the header, are refused rather than read into the
// wrong group or upgraded as a file they are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/littleendian.h"
#include "framework/stream.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupkinds.h"
#include "module/file/testing/format301.h"
#include "module/file/testing/format301damage.h"
#include "module/ret2003/ret2003client.h"
#include "module/ret2003/ret2003file.h"
#include "module/ret2003/tests/moduleserver.h"
#include "platform/utf8.h"

namespace {

class Format301GroupsTest : public ::testing::Test {
 protected:
  static constexpr char kFileName[] = "relabelled.S03";

  static TRet2003File& Object(const com::ComPtr<IKBFile>& file) {
    return static_cast<TRet2003File&>(*file->GetFileObject());
  }

  // Gives the first field of a page a value, so that the page is written.
  static void FillPage(TSingleGroup& page) {
    if (page.DefinedNumbers() > 0) {
      page.SetNumber(0, Pounds(1234));
    } else if (page.DefinedTexts() > 0) {
      page.SetText(0, "Filled");
    } else {
      page.SetChoice(0, 1);
    }
  }

  // Writes a return of format 301 whose group Name holds a value.
  filetest::Format301 WriteWithGroup(const std::string& name) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    TKBClient* client = Object(file).FirstClient();
    TPrimativeGroup* group = client->GetGroups().FindByName(name);
    EXPECT_NE(group, nullptr) << name;
    if (auto* table = AsTable(group)) {
      FillPage(*table->GetRow(table->AddRow()));
    } else if (auto* page = AsPage(group)) {
      FillPage(*page);
    }
    return filetest::WriteFormat301(Object(file));
  }

  // Opens the bytes as the return kFileName: the exception's message, or ""
  // when it opens.
  std::string OpenError(const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    Object(file).SetFileName(Utf8ToWide(kFileName));
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    try {
      Object(file).LoadFromFiler(filer, false);
    } catch (const Exception& e) {
      return e.Message().empty() ? "refused" : e.Message();
    }
    return "";
  }

  ret2003test::ModuleServer server;
};

TEST_F(Format301GroupsTest, AGroupRenamedToAnotherOfOtherShapeIsRefused) {
  struct Rename {
    const char* from;
    const char* to;
  };
  // Each group renamed to one whose page, row or copy has other counts (a
  // page to copies, a page to another page, tables of other rows).
  const Rename renames[] = {
      {"SA105", "SA104"},
      {"SA106Page2", "SA106Page4"},
      {"SA108Page4", "SA108Page5"},
      {"SA108Page6", "SA108Page5"},
  };
  for (const Rename& rename : renames) {
    SCOPED_TRACE(std::string(rename.from) + " renamed " + rename.to);
    const filetest::Format301 format = WriteWithGroup(rename.from);
    EXPECT_EQ(OpenError(format.bytes), "");  // the file as written opens
    const filetest::SectionPlaces places = filetest::PlacesOf(format);
    const filetest::SectionPlaces::Entry* entry = nullptr;
    for (const auto& each : places.entries) {
      if (each.name == rename.from) entry = &each;
      EXPECT_NE(each.name, rename.to);  // the group renamed to is not written itself
    }
    EXPECT_NE(entry, nullptr);
    if (entry == nullptr) continue;
    EXPECT_NE(OpenError(filetest::Damaged(format.bytes, filetest::TextEdits(entry->nameAt, entry->name, rename.to))),
              "");
  }
}

// Files of module data version 769 numbered the type of disposal from 0, so
// their rows hold at most the type before a table's last; the last type in
// a row shows a file numbered from 1 whose header was changed to 769.
TEST_F(Format301GroupsTest, AVersion769FileHoldingTheLastTypeOfDisposalIsRefused) {
  using Table = TExpandingGroup* TRet2003Forms::*;
  struct Case {
    const char* what;
    Table table;
    std::uint8_t type;
    bool refused;
  };
  const Case cases[] = {
      {"a settlor's gain without mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse, 5, true},
      {"a settlor's gain with mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithMixedUse, 5, true},
      {"quoted shares among the losses", &TRet2003Forms::SA108Page2CapitalLosses, 4, true},
      {"quoted shares without mixed use", &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse, 4, false},
      {"other assets among the losses", &TRet2003Forms::SA108Page2CapitalLosses, 3, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    com::ComPtr<IKBFile> written = server.Module()->CreateFile(kWordFalse);
    TExpandingGroup* table = static_cast<TRet2003Client*>(Object(written).FirstClient())->Forms().*test.table;
    table->GetRow(table->AddRow())->SetChoice(0, test.type);
    std::vector<std::uint8_t> bytes = filetest::WriteFormat301(Object(written)).bytes;
    for (const std::int32_t version : {kRet2003DisposalTypeVersion, kRet2003OldestDataVersion}) {
      StoreLittleEndian(static_cast<std::uint32_t>(version), &bytes[filetest::kDataVersionByte]);
      const bool raised = version < kRet2003DisposalTypeVersion;
      const std::string error = OpenError(bytes);
      if (raised && test.refused) {
        EXPECT_NE(error.find(kFileName), std::string::npos) << version << ": " << error;
      } else {
        EXPECT_EQ(error, "") << version;
      }
    }
  }
}

}  // namespace
