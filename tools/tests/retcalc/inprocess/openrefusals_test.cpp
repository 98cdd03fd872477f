// Returns of format 301 that the module refuses, written here with the
// module served in process, are refused by the calculator's --open too,
// each refusal naming the file given; one whose damaged link the module
// drops is calculated, each drop told on the standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "module/calc/capitalgainsfields.h"
#include "module/ret2003/testing/format301returns.h"
#include "module/ret2003/testing/moduleserver.h"
#include "tools/tests/retcalc/retcalcrun.h"

namespace {

using retcalctest::Retcalc;

TEST_F(Retcalc, ADamagedReturnOfFormat301IsRefusedNamingTheFile) {
  ret2003test::ModuleServer server;
  IKBModule& module = *server.Module().Get();
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> returns;
  for (const ret2003test::GroupRename& rename : ret2003test::kGroupRenames) {
    returns.emplace_back(std::string("renamed ") + rename.from + ".S03",
                         ret2003test::RenamedGroup(ret2003test::WriteWithGroup(module, rename.from), rename));
  }
  std::vector<std::uint8_t> version769 = ret2003test::WriteWithDisposal(
      module, &TRet2003Forms::SA108Page2GainsOnAssetsWithoutMixedUse, disposal::kSettlorsGain);
  ret2003test::SetDataVersion(version769, kRet2003OldestDataVersion);
  returns.emplace_back("version 769.S03", version769);

  for (const auto& [name, bytes] : returns) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = home.Temp() / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const retcalctest::RunResult refused = Run("--open '" + path.string() + "'");
    EXPECT_NE(refused.Status, 0);
    EXPECT_EQ(refused.Errors, "retcalc: The file " + path.string() + " is damaged.\n");
  }
}

// The last of two disposals' link to its working sheet changed to name a
// copy the file does not hold: both sides of that link are told, naming the
// file, the forms, the row and the copies, and the return is calculated.
TEST_F(Retcalc, AReturnOfFormat301WithADamagedLinkIsCalculatedAndTheDroppedLinkTold) {
  ret2003test::ModuleServer server;
  const filetest::Format301 format = ret2003test::WriteWithLinkedDisposals(*server.Module().Get(), 2);
  std::vector<std::uint8_t> bytes = ret2003test::WithPlainBody(format);
  const std::string sheets = ret2003test::EntryOf(format, "SA108GW").name;
  bytes[ret2003test::LinkRecordAt(bytes, sheets, 1, -1) + 4 + sheets.size()] ^= 1 ^ 2;  // copy 1 becomes 2
  const std::filesystem::path path = home.Temp() / "linked.S03";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const retcalctest::RunResult opened = Run("--open '" + path.string() + "'");
  EXPECT_EQ(opened.Status, 0) << opened.Errors;
  EXPECT_FALSE(opened.Output.empty());
  const std::string row = "\"Capital gains: your disposals\", row 2";
  const std::string sheet = "\"Capital gains: indexation working sheet\", copy ";
  EXPECT_EQ(opened.Errors, "retcalc: " + path.string() + ": the link from " + row + " to " + sheet +
                               "3 was dropped: the file does not hold what it names.\n"
                               "retcalc: " +
                               path.string() + ": the link from " + sheet + "2 to " + row +
                               " was dropped: that form does not link back to it.\n");
}

}  // namespace
