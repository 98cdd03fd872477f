#include "base/appkey.h"

#include <filesystem>
#include <mutex>

#include "base/programfiles.h"
#include "platform/identifiers.h"

namespace {

// Made on first use, so a start-up step of another file that sets the key
// while the program or library is still being initialised finds it ready.
struct TKeyCache {
  std::mutex lock;
  bool known = false;
  std::string key;
};

TKeyCache& KeyCache() {
  static TKeyCache cache;
  return cache;
}

}  // namespace

std::string AppRegistryKeyFor(const std::string& programPath) {
  std::string name = std::filesystem::path(programPath).filename().string();
  name = name.substr(0, name.find('.'));
  return std::string("\\Software\\") + ids::kMakerName + "\\" + name;
}

std::string AppRegistryKey() {
  TKeyCache& cache = KeyCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  if (!cache.known) {
    cache.key = AppRegistryKeyFor(ProgramFileName());
    cache.known = true;
  }
  return cache.key;
}

void SetAppRegistryKey(const std::string& key) {
  TKeyCache& cache = KeyCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.key = key;
  cache.known = true;
}
