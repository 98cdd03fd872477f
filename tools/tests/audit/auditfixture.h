// The audit's test fixtures: a return entered as the calculator's lines (the
// module's reference grammar, "SAInfo.S[2] = \"Smith\"", "SA101.B[1,9] = 1"
// for copy 1), recalculated through the loaded module as the main program
// does, and its audit list read back as "number category copy row field"
// keys in the list's order.
#pragma once

#include <string>
#include <vector>

#include "framework/module/ikbfile.h"
#include "platform/com/comptr.h"

namespace audittest {

// A personal information page the audit has nothing to say about (and box
// 23.1 ticked, so tax due raises no coding message), for a
// paper return; cases add their lines after it (a later line wins).
extern const char* const kCleanReturn;
// The lines that switch the clean return to internet filing (with the tax
// calculation asked for, as internet filing requires).
extern const char* const kByInternet;

// A new return of the loaded module with Lines entered and recalculated.
com::ComPtr<IKBFile> CalculatedReturn(const std::string& lines);

// The keys of the first client's audit list.
std::vector<std::string> AuditKeys(IKBFile& file);
std::vector<std::string> AuditKeys(const std::string& lines);

// One case of a block's table: the lines after the clean return and the
// whole list expected.
struct AuditCase {
  const char* Name;
  std::string Lines;
  std::vector<std::string> Expected;
};

// Runs every case, each reported by its name.
void ExpectCases(const std::vector<AuditCase>& cases);

}  // namespace audittest
