/*
 * Maps section and value names onto registry keys and values. An operation on a value turns the
 * section into a key path, makes that key current with a CurrentKeySwap, and calls the TRegistry
 * method that works on the current key; the swap puts the former key back, also when the call
 * raises. Reads go through SectionKey and fall back when the section is missing, while writes go
 * through CreatedSectionKey. TRegistryIniFile owns a TRegIniFile and shares its open key, adding
 * ReadTyped and WriteTyped for values that keep their registry type.
 */
#include "base/regini.h"

#include <cstring>
#include <utility>

// ---- TRegIniFile ----

TRegIniFile::TRegIniFile(std::string fileName) : fileName_(std::move(fileName)) { OpenKey(fileName_, true); }

// The path is resolved against the key open at the time of the call, so this must run before a
// swap. With "Software\App" open, "Forms" gives "Software\App\Forms", "\Forms" gives "Forms" and
// an empty section gives "Software\App".
std::optional<std::string> TRegIniFile::SectionKey(const std::string& section) const {
  std::string path = ResolveKey(section);
  if (!KeyPathExists(path)) return std::nullopt;
  return path;
}

// CreateKey raises on failure, so a returned path names a key that was created or already there.
// It does not make that key current, so both calls resolve the section against the same open key.
std::string TRegIniFile::CreatedSectionKey(const std::string& section) {
  CreateKey(section);
  return ResolveKey(section);
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& defaultValue) {
  const auto key = SectionKey(section);
  if (!key) return defaultValue;
  // The swap has to be a named local: a temporary would restore the old key at the end of this
  // statement, before the value is read.
  CurrentKeySwap swap(*this, *key);
  // TRegistry::ReadString gives an empty string for a missing value, so existence is tested first;
  // a stored empty string is returned as it is, not replaced by the default.
  return ValueExists(ident) ? TRegistry::ReadString(ident) : defaultValue;
}

void TRegIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  // The argument is evaluated before the swap changes the current key, so the section still
  // resolves against the key that was open before.
  CurrentKeySwap swap(*this, CreatedSectionKey(section));
  TRegistry::WriteString(ident, value);
}

std::int32_t TRegIniFile::ReadInteger(const std::string& section, const std::string& ident, std::int32_t defaultValue) {
  const auto key = SectionKey(section);
  if (!key) return defaultValue;
  CurrentKeySwap swap(*this, *key);
  if (!ValueExists(ident)) return defaultValue;
  return inivalues::ParseDecimal32(TRegistry::ReadString(ident)).value_or(defaultValue);
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

// The default travels as 1 or 0, so a missing or unreadable number returns it unchanged. Any
// number but zero is true: a stored "2" reads as true.
bool TRegIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

void TRegIniFile::ReadSection(const std::string& section, TStringList& strings) {
  // Clearing comes before the lookup, so a missing section leaves an empty list and not the
  // caller's old entries.
  strings.Clear();
  const auto key = SectionKey(section);
  if (!key) return;
  CurrentKeySwap swap(*this, *key);
  GetValueNames(strings);
}

// Needs no swap, because the sections are the direct subkeys of the key that is already open.
void TRegIniFile::ReadSections(TStringList& strings) { GetKeyNames(strings); }

// The names are collected in a list of their own because ReadSection clears the one it is given.
// Each ReadString then makes the section current and restores the former key again.
void TRegIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
  TStringList names;
  ReadSection(section, names);
  strings.Clear();
  for (int i = 0; i < names.Count(); ++i)
    strings.Add(names.Strings(i) + "=" + ReadString(section, names.Strings(i), ""));
}

// The one-argument DeleteKey removes a whole key, the two-argument one below a single value. An
// empty section resolves to the open key itself, so the deletion then applies to that key.
void TRegIniFile::EraseSection(const std::string& section) { TRegistry::DeleteKey(section); }

// A missing section is left missing and not created, and the result of DeleteValue is dropped, so
// deleting an absent value passes silently.
void TRegIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  const auto key = SectionKey(section);
  if (!key) return;
  CurrentKeySwap swap(*this, *key);
  DeleteValue(ident);
}

std::int32_t TRegIniFile::GetValueSize(const std::string& section, const std::string& ident) {
  const auto key = SectionKey(section);
  if (!key) return 0;
  CurrentKeySwap swap(*this, *key);
  const std::int32_t size = GetDataSize(ident);
  // GetDataSize marks a missing value with -1, which becomes 0 here; a missing value and an empty
  // one therefore look the same to the caller.
  return size < 0 ? 0 : size;
}

// Returns the number of bytes copied. The buffer stays untouched when the section or the value is
// missing.
std::int32_t TRegIniFile::ReadBinary(const std::string& section, const std::string& ident, void* buffer,
                                     std::int32_t bufSize) {
  const auto key = SectionKey(section);
  if (!key) return 0;
  CurrentKeySwap swap(*this, *key);
  return ReadBinaryData(ident, buffer, bufSize);
}

// The section key is created before WriteBinaryData checks the size, so a negative size raises
// with the key already in place.
void TRegIniFile::WriteBinary(const std::string& section, const std::string& ident, const void* buffer,
                              std::int32_t bufSize) {
  CurrentKeySwap swap(*this, CreatedSectionKey(section));
  WriteBinaryData(ident, buffer, bufSize);
}

// ---- TRegistryIniFile ----

TRegistryIniFile::TRegistryIniFile(std::string fileName) : TCustomIniFile(fileName), regIniFile_(std::move(fileName)) {}

TRegistryIniFile::~TRegistryIniFile() = default;

// The swap lives until the result of `read` is computed, so `read` must use the TRegistry methods
// that take only a value name. Passing the section again would resolve it a second time, below the
// section itself. `info` lets `read` choose by the stored kind.
template <class T, class Read>
T TRegistryIniFile::ReadTyped(const std::string& section, const std::string& ident, T defaultValue, Read read) {
  const auto key = regIniFile_.SectionKey(section);
  if (!key) return defaultValue;
  TRegIniFile::CurrentKeySwap swap(regIniFile_, *key);
  TRegDataInfo info;
  if (!regIniFile_.GetDataInfo(ident, info)) return defaultValue;
  return read(info);
}

// `write` runs under the same rule as in ReadTyped: the section's key is already current, so it
// names only the value.
template <class Write>
void TRegistryIniFile::WriteTyped(const std::string& section, Write write) {
  TRegIniFile::CurrentKeySwap swap(regIniFile_, regIniFile_.CreatedSectionKey(section));
  write();
}

bool TRegistryIniFile::SectionExists(const std::string& section) { return regIniFile_.SectionKey(section).has_value(); }

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) {
  return regIniFile_.ReadString(section, ident, defaultValue);
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  regIniFile_.WriteString(section, ident, value);
}

std::int32_t TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                           std::int32_t defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo& info) {
    // Only rdString takes the text path; any other kind goes to TRegistry::ReadInteger, which
    // raises unless it finds a REG_DWORD of four bytes.
    if (info.RegData == TRegDataType::rdString)
      return inivalues::ParseDecimal32(regIniFile_.TRegistry::ReadString(ident)).value_or(defaultValue);
    return regIniFile_.TRegistry::ReadInteger(ident);
  });
}

// ReadCurrency serves here as a plain 8-byte integer read without scaling: 5 written by WriteInt64
// comes back as 5.
std::int64_t TRegistryIniFile::ReadInt64(const std::string& section, const std::string& ident,
                                         std::int64_t defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo& info) {
    if (info.RegData == TRegDataType::rdString)
      return inivalues::ParseDecimal64(regIniFile_.TRegistry::ReadString(ident)).value_or(defaultValue);
    // The binary value's bytes, little-endian; wrong kind or size raises.
    return regIniFile_.ReadCurrency(ident);
  });
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) {
  WriteTyped(section, [&] {
    // A missing value reports rdUnknown and so starts as a REG_DWORD. Writing 15 over the text
    // "12" stores the text "15", which keeps the value readable for TRegIniFile.
    if (regIniFile_.GetDataType(ident) == TRegDataType::rdString)
      regIniFile_.TRegistry::WriteString(ident, std::to_string(value));
    else regIniFile_.TRegistry::WriteInteger(ident, value);
  });
}

void TRegistryIniFile::WriteInt64(const std::string& section, const std::string& ident, std::int64_t value) {
  WriteTyped(section, [&] {
    if (regIniFile_.GetDataType(ident) == TRegDataType::rdString)
      regIniFile_.TRegistry::WriteString(ident, std::to_string(value));
    else regIniFile_.WriteCurrency(ident, value);
  });
}

// Unlike the integer reads, this one and the floating-point and date reads below have no text
// path: a value stored as a string raises instead of being parsed.
std::int64_t TRegistryIniFile::ReadCurrency(const std::string& section, const std::string& ident,
                                            std::int64_t defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo&) { return regIniFile_.ReadCurrency(ident); });
}

double TRegistryIniFile::ReadDate(const std::string& section, const std::string& ident, double defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo&) { return regIniFile_.ReadDate(ident); });
}

double TRegistryIniFile::ReadDateTime(const std::string& section, const std::string& ident, double defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo&) { return regIniFile_.ReadDateTime(ident); });
}

double TRegistryIniFile::ReadFloat(const std::string& section, const std::string& ident, double defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo&) { return regIniFile_.ReadFloat(ident); });
}

double TRegistryIniFile::ReadTime(const std::string& section, const std::string& ident, double defaultValue) {
  return ReadTyped(section, ident, defaultValue, [&](const TRegDataInfo&) { return regIniFile_.ReadTime(ident); });
}

// The value arrives already scaled, 1.25 as 12500, and is stored without further arithmetic.
void TRegistryIniFile::WriteCurrency(const std::string& section, const std::string& ident, std::int64_t value) {
  WriteTyped(section, [&] { regIniFile_.WriteCurrency(ident, value); });
}

void TRegistryIniFile::WriteDate(const std::string& section, const std::string& ident, double value) {
  WriteTyped(section, [&] { regIniFile_.WriteDate(ident, value); });
}

void TRegistryIniFile::WriteDateTime(const std::string& section, const std::string& ident, double value) {
  WriteTyped(section, [&] { regIniFile_.WriteDateTime(ident, value); });
}

// The stored kind is not looked at, so a value kept as text is written as binary here, unlike in
// WriteInteger.
void TRegistryIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
  WriteTyped(section, [&] { regIniFile_.WriteFloat(ident, value); });
}

void TRegistryIniFile::WriteTime(const std::string& section, const std::string& ident, double value) {
  WriteTyped(section, [&] { regIniFile_.WriteTime(ident, value); });
}

void TRegistryIniFile::ReadSection(const std::string& section, TStringList& strings) {
  regIniFile_.ReadSection(section, strings);
}

void TRegistryIniFile::ReadSections(TStringList& strings) { regIniFile_.ReadSections(strings); }

void TRegistryIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
  regIniFile_.ReadSectionValues(section, strings);
}

void TRegistryIniFile::EraseSection(const std::string& section) { regIniFile_.EraseSection(section); }

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  regIniFile_.DeleteKey(section, ident);
}

// An enclosing TRegistryBatch still decides when the hive file is replaced; calling this does not
// commit it.
void TRegistryIniFile::UpdateFile() {}
