// A couple's second pass (pension payments brought back, box 14.4) runs on
// a working copy of one client, made without a file and so without the
// other client. No step the pass runs reads the other client (their
// allowances pass between them through boxes each return holds, 16.7 and
// 16.10), so the copy lacks nothing: one client's figures are the same
// whatever the other's return holds, and the same on that client's return
// alone; and the copy's pass leaves the other client as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/module/ikbfile.h"
#include "testpaths.h"
#include "tools/lib/retcalc/returnentry.h"
#include "tools/tests/retcalc/testing/modulereturns.h"

namespace {

using namespace retcalctest;

const std::string kSpousePrefix = "SPOUSE.";

std::string CoupleReturn() {
  std::ifstream in(std::filesystem::path(FISCORA_SOURCE_DIR) /
                   "tools/tests/retcalc/returns/couple-allowance-shared-brought-back.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of Lines that belong to the spouse (Spouse) or to the first
// client (not Spouse).
std::string LinesOf(const std::string& lines, bool spouse) {
  std::istringstream input(lines);
  std::string kept;
  for (std::string line; std::getline(input, line);) {
    if ((line.rfind(kSpousePrefix, 0) == 0) == spouse) kept += line + "\n";
  }
  return kept;
}

// Every field value and flag of one client after a recalculation, without
// the spouse's prefix.
std::string CalculatedClient(const std::string& lines, bool spouse) {
  com::ComPtr<IKBFile> file = NewReturn(lines);
  file->Recalculate();
  std::ostringstream printed;
  retcalc::PrintCalculated(*file.Get(), printed, retcalc::PrintScope::EveryValueAndFlags);
  std::string client = LinesOf(printed.str(), spouse);
  if (!spouse) return client;
  std::string own;
  std::istringstream input(client);
  for (std::string line; std::getline(input, line);) own += line.substr(kSpousePrefix.size()) + "\n";
  return own;
}

TEST(CoupleSecondPass, TheHusbandsFiguresDoNotDependOnHisWife) {
  const std::string couple = CoupleReturn();
  const std::string husband = CalculatedClient(couple, false);
  // His second pass ran: box 101 holds what it saved (worked by hand in the
  // return's expected figures).
  ASSERT_NE(husband.find("SA100.R[101] = 322.20"), std::string::npos) << husband;

  const struct {
    const char* Name;
    std::string Lines;
  } cases[] = {
      {"his return alone", LinesOf(couple, false)},
      {"she brings payments back too and has more income",
       couple + "SPOUSE.SA100.R[62] = 500.00\nSPOUSE.SA100.R[28] = 25,000.00\n"},
      {"she claims the whole minimum amount", couple + "SPOUSE.SA100.B[34] = 2\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(CalculatedClient(c.Lines, false), husband) << c.Name;
}

TEST(CoupleSecondPass, TheWorkingCopyLeavesTheWifeAsSheWas) {
  const std::string couple = CoupleReturn();
  // Without box 14.4 no copy is made: her figures then are the reference.
  std::string withoutPass;
  std::istringstream input(couple);
  for (std::string line; std::getline(input, line);) {
    if (line.rfind("SA100.R[62] ", 0) != 0) withoutPass += line + "\n";
  }
  const std::string wife = CalculatedClient(couple, true);
  ASSERT_NE(wife.find("SA150ReliefAdjustments.R[4] = 1,055.00"), std::string::npos) << wife;
  EXPECT_EQ(wife, CalculatedClient(withoutPass, true));
}

}  // namespace
