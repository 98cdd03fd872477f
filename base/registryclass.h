// TRegistry: typed access to one open key of a registry hive, with key paths
// that begin with "\" taken from the root and other paths relative to the
// open key (or to the root when none is open).
//
// Values are written through to the hive at once (the store replaces its
// file atomically), so closing a key has nothing left to flush. A saving
// step that writes many values holds a TRegistryBatch: its values are read
// back at once in this process and reach the file in one replace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/stringlist.h"
#include "platform/exception.h"
#include "platform/registry.h"

class FISCORA_EXPORT ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// Registry data kinds.
enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = TRegDataType::rdUnknown;
  std::int32_t DataSize = 0;
};

// Gathers the writes to a hive made while it lives into one replace of the
// hive file (platform::RegistryStore::Batch: batches nest, the outermost
// writes, also when it is left by an exception).
class TRegistryBatch {
 public:
  explicit TRegistryBatch(platform::Hive root = platform::Hive::CurrentUser);

  // Writes what is waiting now (the outermost batch; a nested one leaves it
  // to the outermost); raises "Failed to set data for '%s'" with the hive
  // file's name when the file cannot be written.
  void Commit();

 private:
  platform::RegistryStore& store_;
  platform::RegistryStore::Batch batch_;
};

class TRegistry {
 public:
  // Root: the current user's hive; LazyWrite on; no key open.
  TRegistry();
  virtual ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  platform::Hive RootKey() const { return root_; }
  // Nothing when unchanged; otherwise takes the new root and closes the open key.
  void SetRootKey(platform::Hive root);
  // True while a key is open (the "CurrentKey" handle is set).
  bool HasCurrentKey() const { return open_; }
  // Path of the open key below the root; empty when none is open.
  const std::string& CurrentPath() const { return currentPath_; }
  // Kept for callers that set it; writes reach the hive at once either way.
  bool LazyWrite = true;

  // Opens the key (creating it with CanCreate and a non-empty path) and makes
  // it the current key.
  bool OpenKey(const std::string& key, bool canCreate);
  // Opens an existing key without creating it. The hive files carry no
  // access rights, so this is OpenKey without CanCreate.
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  bool KeyExists(const std::string& key);
  // Raises "Failed to create key %s" when the key cannot be created.
  bool CreateKey(const std::string& key);
  // Deletes the key with all its subkeys and values.
  bool DeleteKey(const std::string& key);

  bool DeleteValue(const std::string& name);
  bool ValueExists(const std::string& name);
  bool GetDataInfo(const std::string& name, TRegDataInfo& info);
  // -1 when the value is missing.
  std::int32_t GetDataSize(const std::string& name);
  // rdUnknown when the value is missing.
  TRegDataType GetDataType(const std::string& name);
  // The subkey and value names of the open key; the list is cleared first.
  void GetKeyNames(TStringList& strings);
  void GetValueNames(TStringList& strings);

  // A string or expandable-string value up to its first zero; '' when the
  // value is missing; any other kind raises "Invalid data type for '%s'".
  std::string ReadString(const std::string& name);
  // REG_SZ with its terminating zero.
  void WriteString(const std::string& name, const std::string& value);
  // REG_DWORD, 4 bytes.
  std::int32_t ReadInteger(const std::string& name);
  void WriteInteger(const std::string& name, std::int32_t value);
  // 8-byte REG_BINARY values: a double, the currency number (value × 10,000)
  // or a day count from 30 December 1899.
  double ReadFloat(const std::string& name);
  std::int64_t ReadCurrency(const std::string& name);
  double ReadDateTime(const std::string& name);
  double ReadDate(const std::string& name);
  double ReadTime(const std::string& name);
  void WriteFloat(const std::string& name, double value);
  void WriteCurrency(const std::string& name, std::int64_t value);
  void WriteDateTime(const std::string& name, double value);
  void WriteDate(const std::string& name, double value);
  void WriteTime(const std::string& name, double value);
  // 0 when the value is missing; a value that is neither binary nor of
  // unknown kind, or larger than BufSize, raises "Invalid data type for '%s'".
  std::int32_t ReadBinaryData(const std::string& name, void* buffer, std::int32_t bufSize);
  void WriteBinaryData(const std::string& name, const void* buffer, std::int32_t bufSize);

 protected:
  // The path below the root that a key path names: "\..." from the root,
  // otherwise relative to the open key (or the root when none is open).
  std::string ResolveKey(const std::string& key) const;
  platform::RegistryStore& Store() const;
  bool KeyPathExists(const std::string& path) const;

  // Makes the key at `path` (below the root) current for its lifetime and
  // restores the previous current key afterwards.
  class CurrentKeySwap {
   public:
    CurrentKeySwap(TRegistry& registry, const std::string& path);
    ~CurrentKeySwap();
    CurrentKeySwap(const CurrentKeySwap&) = delete;
    CurrentKeySwap& operator=(const CurrentKeySwap&) = delete;

   private:
    TRegistry& registry_;
    bool open_;
    std::string path_;
  };

 private:
  std::optional<platform::RegValue> GetValue(const std::string& name);
  void PutValue(const std::string& name, platform::RegType type, std::string data);
  // The raw bytes of a value of exactly that type and size.
  std::string ReadFixed(const std::string& name, platform::RegType type, std::size_t size);
  [[noreturn]] static void RaiseInvalidType(const std::string& name);

  platform::Hive root_ = platform::Hive::CurrentUser;
  bool open_ = false;
  std::string currentPath_;
};
