/*
 * Gives the INI interface direct access to a file: reads and writes go through privateprofile, and
 * nothing is cached between calls. Name lists and values are cut to fixed buffer sizes on reading,
 * and a failed write or section erasure raises an exception.
 */
#include "base/inifile.h"

#include <utility>
#include <vector>

#include "base/privateprofile.h"

namespace {

constexpr std::size_t kValueBufferSize = 2048;  // the value and its terminating zero
constexpr std::size_t kNameBufferSize = 16384;  // zero-separated names and a final zero

// The names that fit a zero-separated list of kNameBufferSize bytes.
void AddNamesThatFit(const std::vector<std::string>& names, TStringList& strings) {
  // Starts at 1 for the list's final zero; each name then costs its length plus its own zero.
  std::size_t used = 1;
  for (const auto& name : names) {
    used += name.size() + 1;
    // Stops at the first name that does not fit, even if a shorter one after it would.
    if (used > kNameBufferSize) break;
    strings.Add(name);
  }
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

void TIniFile::RaiseWriteError() const { throw EIniFileException(FormatMessage1("Unable to write to %s", FileName())); }

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defaultValue) {
  auto value = privateprofile::ReadValue(FileName(), section, ident);
  if (!value) return defaultValue;
  // A value of 2,048 bytes comes back as 2,047, leaving room for the zero.
  if (value->size() >= kValueBufferSize) value->resize(kValueBufferSize - 1);
  return *value;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  if (!privateprofile::WriteValue(FileName(), section, ident, value)) RaiseWriteError();
}

void TIniFile::ReadSection(const std::string& section, TStringList& strings) {
  strings.Clear();
  AddNamesThatFit(privateprofile::ValueNames(FileName(), section), strings);
}

void TIniFile::ReadSections(TStringList& strings) {
  strings.Clear();
  AddNamesThatFit(privateprofile::SectionNames(FileName()), strings);
}

void TIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
  TStringList names;
  // Goes through ReadSection and ReadString, so both size limits hold here too.
  ReadSection(section, names);
  strings.Clear();
  for (int i = 0; i < names.Count(); ++i)
    strings.Add(names.Strings(i) + "=" + ReadString(section, names.Strings(i), ""));
}

void TIniFile::EraseSection(const std::string& section) {
  if (!privateprofile::DeleteSection(FileName(), section)) RaiseWriteError();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  privateprofile::DeleteValue(FileName(), section, ident);
}

void TIniFile::UpdateFile() {}
