/*
 * Saves a text list as numbered values of one settings section and reads it back in index order.
 */
#include "framework/moduledef/registrystringlist.h"

#include <cstdint>

#include "base/custominifile.h"
#include "base/listcount.h"

namespace {

std::string ItemName(int index) { return "Item" + std::to_string(index); }

}  // namespace

void TRegistryStringList::ReadRegistry(TCustomIniFile& iniFile, const std::string& section) {
  Clear();
  TStringList names;
  iniFile.ReadSection(section, names);
  // The section's value names are fetched only to be counted: BoundedListCount gets that number
  // beside the stored count, and its result limits the loop.
  const std::int32_t count = BoundedListCount(iniFile.ReadInteger(section, kListCountValue, 0), names.Count());
  for (std::int32_t i = 0; i < count; ++i) Add(iniFile.ReadString(section, ItemName(i), ""));
}

void TRegistryStringList::WriteRegistry(TCustomIniFile& iniFile, const std::string& section) {
  iniFile.WriteInteger(section, kListCountValue, Count());
  for (int i = 0; i < Count(); ++i) iniFile.WriteString(section, ItemName(i), Strings(i));
}
