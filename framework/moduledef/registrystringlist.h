// A list of texts kept in the settings store: "Count" and "Item<i>" values
// of one section.
#pragma once

#include <string>

#include "base/stringlist.h"

class TCustomIniFile;

class TRegistryStringList : public TStringList {
 public:
  // Replaces the texts by "Count" texts (default 0; a missing "Item<i>"
  // reads as empty).
  void ReadRegistry(TCustomIniFile& iniFile, const std::string& section);
  void WriteRegistry(TCustomIniFile& iniFile, const std::string& section);
};
