// The audit list of a recalculated return as the calculator prints it: one
// line per entry, in the list's order.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class IKBFile;

namespace retcalc {

struct AuditLine {
  std::int32_t Number = 0;
  std::int32_t Category = 0;
  std::int32_t Copy = 0;
  std::int32_t Row = 0;
  std::string Field;  // the field of a field-level entry, else "-"
  std::string Text;

  // "number category copy row field".
  std::string Key() const;
};

// The entries of the first client's list, or the spouse's. Raises
// std::runtime_error when the return has no such client.
std::vector<AuditLine> AuditLines(IKBFile& file, bool spouse);

// Each entry as its key followed by the message text.
void PrintAudit(IKBFile& file, bool spouse, std::ostream& output);

}  // namespace retcalc
