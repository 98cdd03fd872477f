/*
 * Answers whether gains on at least two life policies are declared. Both entry points gather the
 * four tables, by name from a client or directly from a return's forms, and pass them to the same
 * count.
 */
#include "module/calc/policygains.h"

#include <cstdint>
#include <string>

#include "framework/errors.h"
#include "module/calc/amountsteps.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_policygains {

constexpr std::int32_t kMultiplePolicies = 2;

using TPolicyTables = std::array<TExpandingGroup*, kPolicyGainsTables.size()>;

// The null check happens when a table's turn comes, so tables after the second policy found are
// not looked at.
TExpandingGroup& PolicyTable(TExpandingGroup* table) {
  if (table == nullptr) throw EInvalidFormNo();
  return *table;
}

bool CountsMultiplePolicies(const TPolicyTables& tables) {
  std::int32_t policies = 0;
  for (TExpandingGroup* table : tables) {
    // The count runs across tables: one changed row in the first and one in the third reach two,
    // and the loop stops there.
    AddIfPositiveInt(PolicyTable(table).CountChangedRows(), policies);
    if (policies >= kMultiplePolicies) return true;
  }
  return false;
}

TExpandingGroup* FindTable(TGroupClient& client, std::string_view name) {
  return AsTable(client.GetGroups().FindByName(std::string(name)));
}

}  // namespace calc_policygains
}  // namespace

bool HasMultiplePolicyGains(TGroupClient& client) {
  using namespace calc_policygains;
  TPolicyTables tables{};
  for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = FindTable(client, kPolicyGainsTables[i]);
  return CountsMultiplePolicies(tables);
}

bool HasMultiplePolicyGains(const TRet2003Forms& forms) {
  using namespace calc_policygains;
  return CountsMultiplePolicies({forms.SA100WSGainsAnnuitiesTable, forms.SA100WSGainsInsuranceTable,
                                 forms.SA100WSGainsLifeInsuranceTable, forms.SA106WSLifeInsuranceTable});
}
