#include "module/calc/policygains.h"

#include <cstdint>
#include <string>

#include "framework/errors.h"
#include "module/calc/amountsteps.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/tablegroup.h"

namespace {

constexpr std::int32_t kMultiplePolicies = 2;

TExpandingGroup& PolicyTable(TGroupClient& client, std::string_view name) {
  auto* table = dynamic_cast<TExpandingGroup*>(client.GetGroups().FindByName(std::string(name)));
  if (table == nullptr) throw EInvalidFormNo();
  return *table;
}

}  // namespace

bool HasMultiplePolicyGains(TGroupClient& client) {
  std::int32_t policies = 0;
  for (std::string_view name : kPolicyGainsTables) {
    AddIfPositiveInt(PolicyTable(client, name).CountChangedRows(), policies);
    if (policies >= kMultiplePolicies) return true;
  }
  return false;
}
