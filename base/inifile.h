// TIniFile: an INI text file read and written value by value; every
// operation goes to the file at once (see privateprofile.h).
#pragma once

#include "base/custominifile.h"

class TIniFile : public TCustomIniFile {
 public:
  explicit TIniFile(std::string fileName);

  // At most 2,047 characters of the value; Default when it is missing.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) override;
  // Raises EIniFileException "Unable to write to %s" when the file cannot be written.
  void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
  void ReadSection(const std::string& section, TStringList& strings) override;
  void ReadSections(TStringList& strings) override;
  void ReadSectionValues(const std::string& section, TStringList& strings) override;
  // Raises "Unable to write to %s" when the file cannot be written.
  void EraseSection(const std::string& section) override;
  // Never raises.
  void DeleteKey(const std::string& section, const std::string& ident) override;
  // Writes go to the file at once: nothing is pending.
  void UpdateFile() override;

 private:
  [[noreturn]] void RaiseWriteError() const;
};
