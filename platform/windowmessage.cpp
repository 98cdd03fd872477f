/*
 * Hands out message numbers from one locked, process-wide map keyed by the upper-cased name.
 */
#include "platform/windowmessage.h"

#include <map>
#include <mutex>

#include "platform/cp1252.h"

namespace platform {

std::uint32_t RegisterWindowMessage(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::uint32_t> numbers;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::string key = cp1252::UpperCase(name);
  // Entries are never removed, so the size before insertion is the next free offset: a third new
  // name gets 0xC002.
  auto [it, added] = numbers.try_emplace(key, kFirstRegisteredMessage + static_cast<std::uint32_t>(numbers.size()));
  return it->second;
}

}  // namespace platform
