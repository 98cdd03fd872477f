#include "base/appkey.h"

#include <filesystem>
#include <mutex>

#include "base/programfiles.h"
#include "platform/identifiers.h"

namespace {

std::mutex keyLock;
bool keyKnown = false;
std::string cachedKey;

}  // namespace

std::string AppRegistryKeyFor(const std::string& programPath) {
  std::string name = std::filesystem::path(programPath).filename().string();
  name = name.substr(0, name.find('.'));
  return std::string("\\Software\\") + ids::kMakerName + "\\" + name;
}

std::string AppRegistryKey() {
  std::lock_guard<std::mutex> guard(keyLock);
  if (!keyKnown) {
    cachedKey = AppRegistryKeyFor(ProgramFileName());
    keyKnown = true;
  }
  return cachedKey;
}

void SetAppRegistryKey(const std::string& key) {
  std::lock_guard<std::mutex> guard(keyLock);
  cachedKey = key;
  keyKnown = true;
}
