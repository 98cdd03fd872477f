// Returns of format 301 that the module refuses, written here with the
// module served in process, are refused by the calculator's --open too,
// each refusal naming the file given.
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

}  // namespace
