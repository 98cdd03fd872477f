#include "base/appkey.h"

#include <filesystem>
#include <mutex>

#include "base/programfiles.h"
#include "platform/identifiers.h"

std::string AppRegistryKeyFor(const std::string& programPath) {
  std::string name = std::filesystem::path(programPath).filename().string();
  name = name.substr(0, name.find('.'));
  return std::string("\\Software\\") + ids::kMakerName + "\\" + name;
}

std::string AppRegistryKey() {
  static std::once_flag once;
  static std::string key;
  std::call_once(once, [] { key = AppRegistryKeyFor(ProgramFileName()); });
  return key;
}
