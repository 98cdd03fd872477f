/*
 * Turns a class description into registry keys and back. RegisterServer writes the keys,
 * ServerRegistered compares the same keys with the same texts, and UnregisterServer deletes them,
 * so a key added to one belongs in the others too. Class ids are stored as GuidToString writes
 * them.
 */
#include "platform/com/classregistry.h"

#include <filesystem>
#include <optional>

#include "platform/com/classesroot.h"
#include "platform/registry.h"

namespace com {

std::string ClassIdKey(const GUID& classId) { return "CLSID\\" + GuidToString(classId); }

bool RegisterServer(const ServerClass& serverClass, const std::string& serverKey, const std::string& serverPath) {
  if (!std::filesystem::path(serverPath).is_absolute()) return false;
  const std::string classKey = ClassIdKey(serverClass.classId);
  // The writes stop at the first that fails, and the keys written before it stay.
  bool written = WriteDefaultString(classKey, serverClass.description) &&
                 WriteDefaultString(classKey + "\\" + serverKey, serverPath);
  if (written && !serverClass.progId.empty()) {
    written = WriteDefaultString(classKey + "\\ProgID", serverClass.progId) &&
              WriteDefaultString(serverClass.progId, serverClass.description) &&
              WriteDefaultString(serverClass.progId + "\\Clsid", GuidToString(serverClass.classId));
  }
  return written;
}

bool ServerRegistered(const ServerClass& serverClass, const std::string& serverKey, const std::string& serverPath) {
  const std::string classKey = ClassIdKey(serverClass.classId);
  const auto holds = [](const std::string& keyPath, const std::string& text) {
    // A missing value compares unequal to every text, the empty one included.
    return ReadDefaultString(keyPath) == text;
  };
  if (!holds(classKey, serverClass.description) || !holds(classKey + "\\" + serverKey, serverPath)) return false;
  return serverClass.progId.empty() ||
         (holds(classKey + "\\ProgID", serverClass.progId) && holds(serverClass.progId, serverClass.description) &&
          holds(serverClass.progId + "\\Clsid", GuidToString(serverClass.classId)));
}

bool UnregisterServer(const ServerClass& serverClass) {
  bool removed = DeleteKeyIfPresent(ClassIdKey(serverClass.classId));
  if (!serverClass.progId.empty()) {
    // Another server may have taken the identifier over since; leave it.
    const auto owner = ReadDefaultString(serverClass.progId + "\\Clsid");
    const auto ownerId = owner ? ParseGuid(*owner) : std::nullopt;
    // The identifier's key goes when it names no class or this one; an owner that does not parse
    // as a class id counts as another's, and the key stays. The deletion stands before "&&
    // removed" so that it runs even when deleting the class key failed.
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
  // The hive counts as writable only if the probe key can be removed again.
  return store.DeleteKey(kProbeKey);
}

}  // namespace com
