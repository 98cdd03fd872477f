// TMemIniFile: an INI text file held wholly in memory and written back only
// by UpdateFile. Section and value names are looked up ignoring case through
// hashed lists; a section or name that occurs twice is found as the later one.
#pragma once

#include <cstdint>
#include <string>

#include "base/custominifile.h"
#include "base/hashedstrings.h"

class TMemIniFile : public TCustomIniFile {
 public:
  // Loads the file when FileName is not empty and the file exists. A file
  // that exists but cannot be read raises EIniFileException, so that a later
  // UpdateFile never overwrites settings it did not see.
  explicit TMemIniFile(std::string fileName);
  ~TMemIniFile() override;

  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) override;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
  void ReadSection(const std::string& section, TStringList& strings) override;
  void ReadSections(TStringList& strings) override;
  void ReadSectionValues(const std::string& section, TStringList& strings) override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& ident) override;
  // Writes the whole content to FileName: per section "[" name "]", its
  // lines and an empty line. The file is replaced atomically; a failure
  // raises "Unable to write to %s" and leaves the old file in place.
  void UpdateFile() override;

  // CRC-32 over the section names and their lines in order, starting from
  // 0xFFFFFFFF, without separators and without final inversion.
  std::uint32_t ContentCRC() const;

 private:
  void LoadFromText(const std::string& text);
  void ClearSections();
  // The lines of the section (the later one of a repeated name), or null.
  THashedStringList* FindSection(const std::string& section) const;
  THashedStringList& AddSection(const std::string& section);
  static THashedStringList* LinesOf(const TStringList& sections, int index);

  THashedStringList sections_;
};
