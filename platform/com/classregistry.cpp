#include "platform/com/classregistry.h"

#include <filesystem>
#include <optional>

#include "platform/registry.h"

namespace com {

namespace {

platform::RegistryStore& ClassesRoot() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

// Registry strings are stored with their terminating zero.
platform::RegValue StringValue(const std::string& text) {
  return {platform::RegType::String, text + '\0'};
}

std::optional<std::string> ReadDefaultString(const std::string& keyPath) {
  const auto value = ClassesRoot().GetValue(keyPath, "");
  if (!value || (value->type != platform::RegType::String && value->type != platform::RegType::ExpandString)) {
    return std::nullopt;
  }
  return value->data.substr(0, value->data.find('\0'));
}

bool WriteDefaultString(const std::string& keyPath, const std::string& text) {
  platform::RegistryStore& store = ClassesRoot();
  return store.CreateKey(keyPath) && store.SetValue(keyPath, "", StringValue(text));
}

bool DeleteKeyIfPresent(const std::string& keyPath) {
  platform::RegistryStore& store = ClassesRoot();
  return !store.KeyExists(keyPath) || store.DeleteKey(keyPath);
}

}  // namespace

std::string ClassIdKey(const GUID& classId) { return "CLSID\\" + GuidToString(classId); }

bool RegisterServer(const ServerClass& serverClass, const std::string& serverKey, const std::string& serverPath) {
  if (!std::filesystem::path(serverPath).is_absolute()) return false;
  const std::string classKey = ClassIdKey(serverClass.classId);
  bool written = WriteDefaultString(classKey, serverClass.description) &&
                 WriteDefaultString(classKey + "\\" + serverKey, serverPath);
  if (written && !serverClass.progId.empty()) {
    written = WriteDefaultString(classKey + "\\ProgID", serverClass.progId) &&
              WriteDefaultString(serverClass.progId, serverClass.description) &&
              WriteDefaultString(serverClass.progId + "\\Clsid", GuidToString(serverClass.classId));
  }
  return written;
}

bool UnregisterServer(const ServerClass& serverClass) {
  bool removed = DeleteKeyIfPresent(ClassIdKey(serverClass.classId));
  if (!serverClass.progId.empty()) {
    // Another server may have taken the identifier over since; leave it.
    const auto owner = ReadDefaultString(serverClass.progId + "\\Clsid");
    const auto ownerId = owner ? ParseGuid(*owner) : std::nullopt;
    if (!owner || ownerId == serverClass.classId) removed = DeleteKeyIfPresent(serverClass.progId) && removed;
  }
  return removed;
}

std::string RegisteredServerPath(const GUID& classId, const std::string& serverKey) {
  return ReadDefaultString(ClassIdKey(classId) + "\\" + serverKey).value_or("");
}

bool ClassesRootWritable() {
  constexpr char kProbeKey[] = "KBTEMP";
  platform::RegistryStore& store = ClassesRoot();
  if (!store.CreateKey(kProbeKey)) return false;
  return store.DeleteKey(kProbeKey);
}

}  // namespace com
