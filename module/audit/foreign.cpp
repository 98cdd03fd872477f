/*
 * Runs the two halves of the foreign audit in order, and gives both the row limit of a table and
 * the check of a row's country.
 */
#include "module/audit/foreign.h"

#include <algorithm>
#include <stdexcept>

#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_foreign {

constexpr TTextMessages kCountryMessages{adFBIForeignCountryInvalid, adFBIForeignCountryToLongEC,
                                         adFBIForeignCountryToLong};

}  // namespace audit_foreign
}  // namespace

void AuditForeign(const TAuditRun& run) {
  AuditForeignTables(run);
  AuditForeignProperty(run);
}

std::int32_t ForeignRowLimit(const TAuditRun& run, const TExpandingGroup& table) {
  const auto slot = std::find(kFilingForeignTables.begin(), kFilingForeignTables.end(), table.Name());
  // Only the foreign tables have a limit; asking for another is a fault of the audit.
  if (slot == kFilingForeignTables.end())
    throw std::logic_error("audit: " + std::string(table.Name()) + " has no row limit");
  // The position of the name in kFilingForeignTables picks the limit, so the two lists must keep
  // the same order: the third table takes the third limit.
  return run.Constants().FilingMaxForeignRows[static_cast<std::size_t>(slot - kFilingForeignTables.begin())];
}

void CheckForeignCountry(const TAuditRun& run, TSingleGroup& row, std::int32_t index) {
  using namespace audit_foreign;
  // The false flag and three messages mean an empty country is not reported here.
  CheckTextField(run, row, index, kNamePattern, false, kCountryMessages);
}
