/*
 * Reads, writes and deletes keys and their default strings in the classes-root hive. Writing
 * appends a terminating zero and reading cuts the text at the first zero, so callers handle plain
 * text only.
 */
#include "platform/com/classesroot.h"

#include "platform/registry.h"

namespace com {

platform::RegistryStore& ClassesRoot() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

std::optional<std::string> ReadDefaultString(const std::string& keyPath) {
  const auto value = ClassesRoot().GetValue(keyPath, "");
  if (!value || (value->type != platform::RegType::String && value->type != platform::RegType::ExpandString)) {
    return std::nullopt;
  }
  // Without a zero, find returns npos and substr keeps the whole value.
  return value->data.substr(0, value->data.find('\0'));
}

bool WriteDefaultString(const std::string& keyPath, const std::string& text) {
  platform::RegistryStore& store = ClassesRoot();
  // Registry strings are stored with their terminating zero.
  return store.CreateKey(keyPath) && store.SetValue(keyPath, "", {platform::RegType::String, text + '\0'});
}

bool DeleteKeyIfPresent(const std::string& keyPath) {
  platform::RegistryStore& store = ClassesRoot();
  return !store.KeyExists(keyPath) || store.DeleteKey(keyPath);
}

}  // namespace com
