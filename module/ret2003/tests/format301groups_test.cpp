// Returns of format 301 (no check over the file) read by the 2003 return:
// a directory entry renamed to another group's name, and a module data
// version changed in the header, are refused rather than read into the
// wrong group or upgraded as a file they are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/stream.h"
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

}  // namespace
