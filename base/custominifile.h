// TCustomIniFile, the abstract settings file: sections of named values with
// typed read and write operations. The stores (memory file, INI file,
// registry key) supply the string operations and the lists; the typed
// operations here keep their values as text through them.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "base/inivalues.h"
#include "base/stringlist.h"
#include "platform/exception.h"

// Failure to write a settings file: "Unable to write to %s".
class FISCORA_EXPORT EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName);
  virtual ~TCustomIniFile();
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  // A file path, or a registry key path for the registry stores.
  const std::string& FileName() const { return fileName_; }

  // Separators and patterns of the typed text values.
  TIniFormatSettings FormatSettings = DefaultIniFormatSettings();

  // True when the section holds at least one value name.
  virtual bool SectionExists(const std::string& section);
  virtual std::string ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) = 0;
  virtual void WriteString(const std::string& section, const std::string& ident, const std::string& value) = 0;
  // Decimal text, or hexadecimal after "0x"; Default when empty or not a number.
  virtual std::int32_t ReadInteger(const std::string& section, const std::string& ident, std::int32_t defaultValue);
  virtual void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
  virtual std::int64_t ReadInt64(const std::string& section, const std::string& ident, std::int64_t defaultValue);
  virtual void WriteInt64(const std::string& section, const std::string& ident, std::int64_t value);
  virtual bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
  virtual void WriteBool(const std::string& section, const std::string& ident, bool value);
  // Decodes the hexadecimal text and writes the bytes to the stream at its
  // position; the number of bytes, 0 when the text is empty. Decoding stops at
  // the first pair that is not hexadecimal; the bytes after it are zero.
  virtual std::int32_t ReadBinaryStream(const std::string& section, const std::string& ident, std::ostream& stream);
  // Currency numbers are value × 10,000.
  virtual std::int64_t ReadCurrency(const std::string& section, const std::string& ident, std::int64_t defaultValue);
  // Dates and times are day counts from 30 December 1899.
  virtual double ReadDate(const std::string& section, const std::string& ident, double defaultValue);
  virtual double ReadDateTime(const std::string& section, const std::string& ident, double defaultValue);
  virtual double ReadFloat(const std::string& section, const std::string& ident, double defaultValue);
  virtual double ReadTime(const std::string& section, const std::string& ident, double defaultValue);
  // The stream's bytes from its position to its end, two upper-case
  // hexadecimal digits a byte.
  virtual void WriteBinaryStream(const std::string& section, const std::string& ident, std::istream& stream);
  virtual void WriteCurrency(const std::string& section, const std::string& ident, std::int64_t value);
  virtual void WriteDate(const std::string& section, const std::string& ident, double value);
  virtual void WriteDateTime(const std::string& section, const std::string& ident, double value);
  virtual void WriteFloat(const std::string& section, const std::string& ident, double value);
  virtual void WriteTime(const std::string& section, const std::string& ident, double value);
  // The value names of a section; the list is cleared first.
  virtual void ReadSection(const std::string& section, TStringList& strings) = 0;
  // The section names; the list is cleared first.
  virtual void ReadSections(TStringList& strings) = 0;
  // The section's name "=" value lines; the list is cleared first.
  virtual void ReadSectionValues(const std::string& section, TStringList& strings) = 0;
  virtual void EraseSection(const std::string& section) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& ident) = 0;
  // True when ReadSection lists the name.
  bool ValueExists(const std::string& section, const std::string& ident);
  // Writes pending changes.
  virtual void UpdateFile() = 0;

 private:
  std::string fileName_;
};
