#include "framework/moduledef/registrystringlist.h"

#include <cstdint>

#include "base/inifiles.h"

namespace {

std::string ItemName(int index) { return "Item" + std::to_string(index); }

}  // namespace

void TRegistryStringList::ReadRegistry(TCustomIniFile& iniFile, const std::string& section) {
  Clear();
  const std::int32_t count = iniFile.ReadInteger(section, "Count", 0);
  for (std::int32_t i = 0; i < count; ++i) Add(iniFile.ReadString(section, ItemName(i), ""));
}

void TRegistryStringList::WriteRegistry(TCustomIniFile& iniFile, const std::string& section) {
  iniFile.WriteInteger(section, "Count", Count());
  for (int i = 0; i < Count(); ++i) iniFile.WriteString(section, ItemName(i), Strings(i));
}
