/*
 * Moves typed values between callers and a hive's RegistryStore as a type and a string of raw
 * bytes. The current key is just the pair open_ and currentPath_: OpenKey sets it, CloseKey clears
 * it and CurrentKeySwap replaces it for a while. Key names pass through ResolveKey, value data is
 * read through GetValue and written through PutValue. With no key open, GetValue finds nothing and
 * PutValue raises.
 */
#include "base/registryclass.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// An empty part adds no separator, so a subkey of the root does not get a leading backslash.
std::string JoinPath(const std::string& base, const std::string& sub) {
  if (base.empty()) return sub;
  if (sub.empty()) return base;
  return base + "\\" + sub;
}

// Types without a case here become rdUnknown, which ReadBinaryData still accepts as raw bytes.
TRegDataType KindOf(platform::RegType type) {
  switch (type) {
    case platform::RegType::String: return TRegDataType::rdString;
    case platform::RegType::ExpandString: return TRegDataType::rdExpandString;
    case platform::RegType::Dword: return TRegDataType::rdInteger;
    case platform::RegType::Binary: return TRegDataType::rdBinary;
    default: return TRegDataType::rdUnknown;
  }
}

// Copies the value's memory in the machine's byte order, so T must be trivially copyable.
template <class T>
std::string BytesOf(const T& value) {
  std::string bytes(sizeof(T), '\0');
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

// `bytes` must hold at least sizeof(T) bytes; ReadFixed ensures this by demanding the exact size.
template <class T>
T ValueOf(const std::string& bytes) {
  T value;
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

}  // namespace

// batch_ is built from store_, so store_ must stay declared before it in the class.
TRegistryBatch::TRegistryBatch(platform::Hive root) : store_(platform::RegistryStore::ForHive(root)), batch_(store_) {}

void TRegistryBatch::Commit() {
  if (!batch_.Commit()) throw ERegistryException(FormatMessage1("Failed to set data for '%s'", store_.File().string()));
}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

// Looked up by root_ at each call, so a new root takes effect at once and no stale store is kept.
platform::RegistryStore& TRegistry::Store() const { return platform::RegistryStore::ForHive(root_); }

bool TRegistry::KeyPathExists(const std::string& path) const { return Store().KeyExists(path); }

void TRegistry::SetRootKey(platform::Hive root) {
  if (root == root_) return;
  root_ = root;
  // The open path belongs to the old hive; keeping it would silently point at the same path in the
  // new one.
  CloseKey();
}

std::string TRegistry::ResolveKey(const std::string& key) const {
  const bool relative = key.empty() || key.front() != '\\';
  const std::string path = relative ? key : key.substr(1);
  return relative && open_ ? JoinPath(currentPath_, path) : path;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const bool relative = key.empty() || key.front() != '\\';
  const std::string given = relative ? key : key.substr(1);
  const std::string path = ResolveKey(key);
  // An empty name, or a lone "\", means the open key or the root, which is only checked for
  // existence and not created.
  const bool ok = (!canCreate || given.empty()) ? KeyPathExists(path) : Store().CreateKey(path);
  if (ok) {
    open_ = true;
    currentPath_ = path;
  }
  // On failure the key that was open before stays current.
  return ok;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) { return OpenKey(key, false); }

bool TRegistry::KeyExists(const std::string& key) { return KeyPathExists(ResolveKey(key)); }

void TRegistry::CloseKey() {
  open_ = false;
  currentPath_.clear();
}

bool TRegistry::CreateKey(const std::string& key) {
  if (!Store().CreateKey(ResolveKey(key))) throw ERegistryException(FormatMessage1("Failed to create key %s", key));
  return true;
}

// Only the store changes: if the open key is deleted, open_ and currentPath_ keep their values.
bool TRegistry::DeleteKey(const std::string& key) { return Store().DeleteKey(ResolveKey(key)); }

// nullopt stands both for no open key and for a missing value, so callers cannot tell the two
// apart.
std::optional<platform::RegValue> TRegistry::GetValue(const std::string& name) {
  if (!open_) return std::nullopt;
  return Store().GetValue(currentPath_, name);
}

void TRegistry::PutValue(const std::string& name, platform::RegType type, std::string data) {
  if (!open_ || !Store().SetValue(currentPath_, name, platform::RegValue{type, std::move(data)}))
    throw ERegistryException(FormatMessage1("Failed to set data for '%s'", name));
}

void TRegistry::RaiseInvalidType(const std::string& name) {
  throw ERegistryException(FormatMessage1("Invalid data type for '%s'", name));
}

// A missing value raises here, whereas ReadString returns an empty string; callers that want a
// default ask GetDataInfo first, as TRegistryIniFile::ReadTyped does.
std::string TRegistry::ReadFixed(const std::string& name, platform::RegType type, std::size_t size) {
  const auto value = GetValue(name);
  if (!value) throw ERegistryException(FormatMessage1("Failed to get data for '%s'", name));
  if (value->type != type || value->data.size() != size) RaiseInvalidType(name);
  return value->data;
}

bool TRegistry::DeleteValue(const std::string& name) { return open_ && Store().DeleteValue(currentPath_, name); }

bool TRegistry::ValueExists(const std::string& name) {
  TRegDataInfo info;
  return GetDataInfo(name, info);
}

bool TRegistry::GetDataInfo(const std::string& name, TRegDataInfo& info) {
  // Resetting first makes a missing value read as rdUnknown with size 0, which GetDataType relies
  // on when it ignores the result.
  info = TRegDataInfo{};
  const auto value = GetValue(name);
  if (!value) return false;
  info.RegData = KindOf(value->type);
  info.DataSize = static_cast<std::int32_t>(value->data.size());
  return true;
}

std::int32_t TRegistry::GetDataSize(const std::string& name) {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const std::string& name) {
  TRegDataInfo info;
  GetDataInfo(name, info);
  return info.RegData;
}

void TRegistry::GetKeyNames(TStringList& strings) {
  strings.Clear();
  if (!open_) return;
  for (const auto& name : Store().SubKeyNames(currentPath_)) strings.Add(name);
}

void TRegistry::GetValueNames(TStringList& strings) {
  strings.Clear();
  if (!open_) return;
  for (const auto& name : Store().ValueNames(currentPath_)) strings.Add(name);
}

std::string TRegistry::ReadString(const std::string& name) {
  const auto value = GetValue(name);
  if (!value) return std::string();
  if (value->type != platform::RegType::String && value->type != platform::RegType::ExpandString)
    RaiseInvalidType(name);
  // Without a zero, find returns npos and substr takes the whole data, so "abc" reads the same
  // with or without its terminator.
  return value->data.substr(0, value->data.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  // The terminator counts towards the data size: "abc" is stored as 4 bytes, and GetDataSize
  // reports 4.
  PutValue(name, platform::RegType::String, value + '\0');
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
  return ValueOf<std::int32_t>(ReadFixed(name, platform::RegType::Dword, sizeof(std::int32_t)));
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
  PutValue(name, platform::RegType::Dword, BytesOf(value));
}

double TRegistry::ReadFloat(const std::string& name) {
  return ValueOf<double>(ReadFixed(name, platform::RegType::Binary, sizeof(double)));
}

std::int64_t TRegistry::ReadCurrency(const std::string& name) {
  return ValueOf<std::int64_t>(ReadFixed(name, platform::RegType::Binary, sizeof(std::int64_t)));
}

// The three date reads return the double as stored. After WriteDateTime with 1.75, ReadDate gives
// 1.75 too, with the time part still in it.
double TRegistry::ReadDateTime(const std::string& name) { return ReadFloat(name); }
double TRegistry::ReadDate(const std::string& name) { return ReadFloat(name); }
double TRegistry::ReadTime(const std::string& name) { return ReadFloat(name); }

void TRegistry::WriteFloat(const std::string& name, double value) {
  PutValue(name, platform::RegType::Binary, BytesOf(value));
}

void TRegistry::WriteCurrency(const std::string& name, std::int64_t value) {
  PutValue(name, platform::RegType::Binary, BytesOf(value));
}

void TRegistry::WriteDateTime(const std::string& name, double value) { WriteFloat(name, value); }
void TRegistry::WriteDate(const std::string& name, double value) { WriteFloat(name, value); }
void TRegistry::WriteTime(const std::string& name, double value) { WriteFloat(name, value); }

std::int32_t TRegistry::ReadBinaryData(const std::string& name, void* buffer, std::int32_t bufSize) {
  const auto value = GetValue(name);
  if (!value) return 0;
  const TRegDataType kind = KindOf(value->type);
  // A value is copied whole or not at all: 10 bytes raise for a buffer of 8. The sign is tested
  // before the cast, because -1 as size_t would be huge and let any size through.
  if ((kind != TRegDataType::rdBinary && kind != TRegDataType::rdUnknown) || bufSize < 0 ||
      value->data.size() > static_cast<std::size_t>(bufSize))
    RaiseInvalidType(name);
  if (!value->data.empty()) std::memcpy(buffer, value->data.data(), value->data.size());
  return static_cast<std::int32_t>(value->data.size());
}

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, std::int32_t bufSize) {
  // Must come before the string is built, as a negative size would put the end of the range before
  // its start.
  if (bufSize < 0) throw ERegistryException(FormatMessage1("Failed to set data for '%s'", name));
  const char* bytes = static_cast<const char*>(buffer);
  PutValue(name, platform::RegType::Binary, std::string(bytes, bytes + bufSize));
}

// Saves the old state before overwriting it, and does not check that `path` exists. The root is
// not saved, so it must not be changed while a swap lives.
TRegistry::CurrentKeySwap::CurrentKeySwap(TRegistry& registry, const std::string& path)
    : registry_(registry), open_(registry.open_), path_(registry.currentPath_) {
  registry_.open_ = true;
  registry_.currentPath_ = path;
}

// Also undoes any OpenKey or CloseKey made during the swap. Nested swaps unwind in reverse order,
// each restoring what it found.
TRegistry::CurrentKeySwap::~CurrentKeySwap() {
  registry_.open_ = open_;
  registry_.currentPath_ = path_;
}
