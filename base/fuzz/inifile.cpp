// The INI readers over arbitrary bytes, as a settings file beside the
// program (the endpoints file among them) may hold after an editor or a
// damaged disk: the line rule, the in-memory INI file and the one-value
// reader, each reading the same file.
//
// Findings besides crashes, leaks and hangs: an in-memory file whose
// written form does not read back to the same sections and lines; a value
// name the one-value reader lists that it then cannot read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/inilines.h"
#include "base/meminifile.h"
#include "base/privateprofile.h"
#include "base/stringlist.h"

namespace fs = std::filesystem;

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The run's own folder for the file read, removed at exit.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-inifile-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return fs::path(pattern);
  }();
  return folder;
}

void ReadEveryValue(const fs::path& file) {
  for (const std::string& section : privateprofile::SectionNames(file)) {
    for (const std::string& name : privateprofile::ValueNames(file, section))
      Require(privateprofile::ReadValue(file, section, name).has_value());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view line : SplitIniLines(text)) ParseIniLine(line);
  IniLineEnd(text);

  const fs::path file = Folder() / "fuzz.ini";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  ReadEveryValue(file);
  std::uint32_t read = 0;
  {
    TMemIniFile ini(file.string());
    TStringList sections;
    ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
      TStringList values;
      ini.ReadSectionValues(sections.Strings(i), values);
    }
    read = ini.ContentCRC();
    ini.UpdateFile();
  }
  Require(TMemIniFile(file.string()).ContentCRC() == read);
  return 0;
}
