// Registry keys as settings files.
//
// TRegIniFile: the registry class with INI-style operations on the key it
// opens (creating it) at construction. A section is a subkey of that key, a
// path from the root when it begins with "\", or the key itself when empty.
// Values are kept as text (integers in decimal, Booleans "0"/"1"), besides
// binary values.
//
// TRegistryIniFile: the same key seen as a TCustomIniFile, whose typed
// operations keep registry types (REG_DWORD integers, 8-byte binary numbers
// and dates) but still read values that were stored as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/custominifile.h"
#include "base/registryclass.h"

class TRegistryIniFile;

class TRegIniFile : public TRegistry {
 public:
  explicit TRegIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  using TRegistry::DeleteKey;
  using TRegistry::ReadInteger;
  using TRegistry::ReadString;
  using TRegistry::WriteInteger;
  using TRegistry::WriteString;

  // Each operation opens the section's key for the call only.
  std::string ReadString(const std::string& section, const std::string& ident, const std::string& defaultValue);
  // Creates the section key when missing and writes REG_SZ.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  // The string value as a decimal integer; Default when missing or not a
  // number. A value that is not a string raises "Invalid data type for '%s'".
  std::int32_t ReadInteger(const std::string& section, const std::string& ident, std::int32_t defaultValue);
  void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
  void WriteBool(const std::string& section, const std::string& ident, bool value);

  void ReadSection(const std::string& section, TStringList& strings);
  // The subkey names of the open key.
  void ReadSections(TStringList& strings);
  void ReadSectionValues(const std::string& section, TStringList& strings);
  void EraseSection(const std::string& section);
  void DeleteKey(const std::string& section, const std::string& ident);

  // 0 when the section or the value is missing.
  std::int32_t GetValueSize(const std::string& section, const std::string& ident);
  std::int32_t ReadBinary(const std::string& section, const std::string& ident, void* buffer, std::int32_t bufSize);
  // Creates the section key when missing and writes REG_BINARY.
  void WriteBinary(const std::string& section, const std::string& ident, const void* buffer, std::int32_t bufSize);

 private:
  friend class TRegistryIniFile;
  // The path of the section's key, nullopt when it does not exist.
  std::optional<std::string> SectionKey(const std::string& section) const;
  // Creates the section's key when missing ("Failed to create key %s") and
  // returns its path.
  std::string CreatedSectionKey(const std::string& section);

  std::string fileName_;
};

class TRegistryIniFile : public TCustomIniFile {
 public:
  explicit TRegistryIniFile(std::string fileName);
  ~TRegistryIniFile() override;

  TRegIniFile& RegIniFile() { return regIniFile_; }

  // The section key can be opened (even when it holds nothing).
  bool SectionExists(const std::string& section) override;
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) override;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
  // Default when missing; a string value is read as decimal text, any other
  // as REG_DWORD (Int32) or 8-byte REG_BINARY (Int64).
  std::int32_t ReadInteger(const std::string& section, const std::string& ident, std::int32_t defaultValue) override;
  std::int64_t ReadInt64(const std::string& section, const std::string& ident, std::int64_t defaultValue) override;
  // A value already stored as a string stays text; otherwise REG_DWORD
  // (Int32) or 8-byte little-endian REG_BINARY (Int64).
  void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) override;
  void WriteInt64(const std::string& section, const std::string& ident, std::int64_t value) override;
  // Default when missing, else the 8-byte binary value.
  std::int64_t ReadCurrency(const std::string& section, const std::string& ident, std::int64_t defaultValue) override;
  double ReadDate(const std::string& section, const std::string& ident, double defaultValue) override;
  double ReadDateTime(const std::string& section, const std::string& ident, double defaultValue) override;
  double ReadFloat(const std::string& section, const std::string& ident, double defaultValue) override;
  double ReadTime(const std::string& section, const std::string& ident, double defaultValue) override;
  void WriteCurrency(const std::string& section, const std::string& ident, std::int64_t value) override;
  void WriteDate(const std::string& section, const std::string& ident, double value) override;
  void WriteDateTime(const std::string& section, const std::string& ident, double value) override;
  void WriteFloat(const std::string& section, const std::string& ident, double value) override;
  void WriteTime(const std::string& section, const std::string& ident, double value) override;
  void ReadSection(const std::string& section, TStringList& strings) override;
  void ReadSections(TStringList& strings) override;
  void ReadSectionValues(const std::string& section, TStringList& strings) override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& ident) override;
  // Registry writes are already in place.
  void UpdateFile() override;

 private:
  // Runs `read` with the section's key current when the key and the value
  // exist; otherwise the default.
  template <class T, class Read>
  T ReadTyped(const std::string& section, const std::string& ident, T defaultValue, Read read);
  template <class Write>
  void WriteTyped(const std::string& section, Write write);

  TRegIniFile regIniFile_;
};
