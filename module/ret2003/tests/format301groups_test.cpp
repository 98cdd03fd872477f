// Returns of format 301 (no check over the file) read by the 2003 return:
// a directory entry renamed to another group's name, and a module data
// version changed in the header, are refused rather than read into the
// wrong group or upgraded as a file they are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/stream.h"
#include "module/calc/capitalgainsfields.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/testing/format301returns.h"
#include "module/ret2003/testing/moduleserver.h"
#include "platform/utf8.h"

namespace {

class Format301GroupsTest : public ::testing::Test {
 protected:
  static constexpr char kFileName[] = "relabelled.S03";

  // Opens the bytes as the return kFileName: the exception's message, or ""
  // when it opens.
  std::string OpenError(const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    ret2003test::FileObject(*file.Get()).SetFileName(Utf8ToWide(kFileName));
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    try {
      ret2003test::FileObject(*file.Get()).LoadFromFiler(filer, false);
    } catch (const Exception& e) {
      return e.Message().empty() ? "refused" : e.Message();
    }
    return "";
  }

  ret2003test::ModuleServer server;
};

TEST_F(Format301GroupsTest, AGroupRenamedToAnotherOfOtherShapeIsRefused) {
  for (const ret2003test::GroupRename& rename : ret2003test::kGroupRenames) {
    SCOPED_TRACE(std::string(rename.from) + " renamed " + rename.to);
    const filetest::Format301 format = ret2003test::WriteWithGroup(*server.Module().Get(), rename.from);
    EXPECT_EQ(OpenError(format.bytes), "");  // the file as written opens
    for (const auto& entry : filetest::PlacesOf(format).entries) {
      EXPECT_NE(entry.name, rename.to);  // the group renamed to is not written itself
    }
    EXPECT_NE(OpenError(ret2003test::RenamedGroup(format, rename)), "");
  }
}

// Files of module data version 769 numbered the type of disposal from 0, so
// their rows hold at most the type before a table's last; the last type in
// a row shows a file numbered from 1 whose header was changed to 769.
TEST_F(Format301GroupsTest, AVersion769FileHoldingTheLastTypeOfDisposalIsRefused) {
  struct Case {
    const char* what;
    ret2003test::DisposalTable table;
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
    std::vector<std::uint8_t> bytes = ret2003test::WriteWithDisposal(*server.Module().Get(), test.table, test.type);
    for (const std::int32_t version : {kRet2003DisposalTypeVersion, kRet2003OldestDataVersion}) {
      ret2003test::SetDataVersion(bytes, version);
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

// Two disposals, each linked to its own working sheet: a file whose
// disposals' link records name each other's sheet (the sheets' records
// unchanged) is refused as damaged, never opened with the sheets swapped or
// unlinked. As written, each disposal opens with its own sheet.
TEST_F(Format301GroupsTest, DisposalsWhoseLinksNameEachOthersWorkingSheetAreRefused) {
  com::ComPtr<IKBFile> source = server.Module()->CreateFile(kWordFalse);
  const TRet2003Forms& forms = ret2003test::FirstForms(*source.Get());
  TExpandingGroup& disposals = *forms.SA108MasterTable;
  TMultiSingle& sheets = *forms.SA108GW;
  const char* const assets[] = {"Shares", "Cottage"};
  for (const char* asset : assets) {
    TSingleGroup& disposal = *disposals.GetRow(disposals.AddRow());
    auto& sheet = static_cast<TSingleGroup&>(*sheets.GetCopy(sheets.AddCopy(kSourceEntry)));
    disposal.SetText(disposal::kDescription, asset);
    sheet.SetText(gainsworking::kDescription, asset);
    disposal.LinkGroup(&sheet);
  }
  const filetest::Format301 format = filetest::WriteFormat301(ret2003test::FileObject(*source.Get()));
  const std::vector<std::uint8_t> plain = ret2003test::WithPlainBody(format);
  const auto opened = [&](const std::vector<std::uint8_t>& bytes) {
    com::ComPtr<IKBFile> file = server.Module()->CreateFile(kWordFalse);
    TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
    ret2003test::FileObject(*file.Get()).LoadFromFiler(filer, false);
    return file;
  };
  com::ComPtr<IKBFile> reopened = opened(plain);
  const TRet2003Forms& read = ret2003test::FirstForms(*reopened.Get());
  for (std::int32_t row = 0; row < 2; ++row) {
    auto* sheet = AsPage(read.SA108MasterTable->GetRow(row)->FindLinkTo(*read.SA108GW));
    ASSERT_NE(sheet, nullptr) << row;
    EXPECT_EQ(sheet->GetText(gainsworking::kDescription), assets[row]);
  }

  // The disposals' link records: client 0, the sheets' item name, the
  // sheet's copy, then row -1 (a copy is no row).
  const std::string name = ret2003test::EntryOf(format, "SA108GW").name;
  std::string record = {0, 0, static_cast<char>(name.size()), 0};
  record += name;
  std::vector<std::size_t> copyBytes;
  for (auto at = plain.begin(); (at = std::search(at, plain.end(), record.begin(), record.end())) != plain.end();
       ++at) {
    const auto copyAt = static_cast<std::size_t>(at - plain.begin()) + record.size();
    if (plain[copyAt + 2] == 0xFF && plain[copyAt + 3] == 0xFF) copyBytes.push_back(copyAt);
  }
  ASSERT_EQ(copyBytes.size(), 2U);
  std::vector<std::uint8_t> swapped = plain;
  for (std::size_t at : copyBytes) swapped[at] ^= 1;  // copy 0 becomes 1, 1 becomes 0
  EXPECT_EQ(OpenError(swapped), "The file " + std::string(kFileName) + " is damaged.");
}

// Five disposals (rows 0 to 4), each linked to its working sheet (copies 0
// to 4): a link record changed to name a row, copy or client the file does
// not hold is refused as damage, never dropped (which would detach a sheet's
// cost from its disposal, or count a gain twice). As written, each opens.
TEST_F(Format301GroupsTest, ALinkToARowCopyOrClientTheFileDoesNotHoldIsRefused) {
  constexpr std::int16_t kLast = 4;
  const filetest::Format301 format = ret2003test::WriteWithLinkedDisposals(*server.Module().Get(), kLast + 1);
  const std::vector<std::uint8_t> plain = ret2003test::WithPlainBody(format);
  ASSERT_EQ(OpenError(plain), "");
  const std::string sheets = ret2003test::EntryOf(format, "SA108GW").name;
  const std::string disposals = ret2003test::EntryOf(format, "SA108MasterTable").name;
  // The last disposal's record of its sheet, and the sheet's record back.
  const std::size_t toSheet = ret2003test::LinkRecordAt(plain, sheets, kLast, -1);
  const std::size_t toDisposal = ret2003test::LinkRecordAt(plain, disposals, 0, kLast);
  const auto copyAt = [](std::size_t record, const std::string& name) { return record + 4 + name.size(); };
  const auto rowAt = [&](std::size_t record, const std::string& name) { return copyAt(record, name) + 2; };
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t mask;
    std::string missing;
  };
  const Case cases[] = {
      {"a sheet's link back to disposal row 5", rowAt(toDisposal, disposals), 4 ^ 5, disposals + " row 5"},
      {"a disposal's link to sheet copy 5", copyAt(toSheet, sheets), 4 ^ 5, sheets + " copy 5"},
      {"a disposal's link to client 1 of a single return", toSheet, 1, sheets + " of client 1"},
      {"a sheet's link to client 2", toDisposal, 2, disposals + " of client 2"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::uint8_t> damaged = plain;
    damaged[test.at] ^= test.mask;
    EXPECT_EQ(OpenError(damaged), "The file " + std::string(kFileName) + " is damaged: A link names the group " +
                                      test.missing + ", which the file does not hold");
  }
}

}  // namespace
