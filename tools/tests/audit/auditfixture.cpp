#include "tools/tests/audit/auditfixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/module/ikbmodule.h"
#include "module/testing/modulepath.h"
#include "tools/lib/retcalc/auditprint.h"
#include "tools/lib/retcalc/moduleload.h"
#include "tools/lib/retcalc/returnentry.h"

namespace audittest {

const char* const kCleanReturn =
    "SAInfo.S[0] = \"1234567890\"\n"
    "SAInfo.S[1] = \"John\"\n"
    "SAInfo.S[2] = \"Smith\"\n"
    "SAInfo.S[3] = \"1\"\n"
    "SAInfo.S[4] = \"High Street\"\n"
    "SAInfo.R[2] = 01/03/1950\n"
    "SAInfo.B[3] = 2\n"
    "SAInfo.S[16] = \"2\"\n"
    "SAInfo.S[17] = \"Tax Street\"\n"
    // Box 23.1: no balance collected through the tax code, so a return with
    // tax due raises no coding message of its own.
    "SA100.B[58] = 1\n";

const char* const kByInternet =
    "SAInfo.B[5] = 1\n"
    "SA100.B[49] = 2\n";

com::ComPtr<IKBFile> CalculatedReturn(const std::string& lines) {
  // One module for the whole test program, as the main program keeps it.
  static com::ComPtr<IKBModule> module = retcalc::LoadReturnModule(ModuleLibraryPath());
  com::ComPtr<IKBFile> file = module->CreateFile(kWordFalse);
  std::istringstream input(lines);
  retcalc::EnterLines(*file.Get(), input);
  file->Recalculate();
  return file;
}

std::vector<std::string> AuditKeys(IKBFile& file) {
  std::vector<std::string> keys;
  for (const retcalc::AuditLine& line : retcalc::AuditLines(file, false)) keys.push_back(line.Key());
  return keys;
}

std::vector<std::string> AuditKeys(const std::string& lines) { return AuditKeys(*CalculatedReturn(lines).Get()); }

void ExpectCases(const std::vector<AuditCase>& cases) {
  for (const AuditCase& c : cases) {
    EXPECT_EQ(AuditKeys(kCleanReturn + c.Lines), c.Expected) << c.Name;
  }
}

}  // namespace audittest
