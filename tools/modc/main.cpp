// modc: compiles the module's data sources into the resource blob that the
// library carries and the French language file written beside it.
//   modc SOURCE_FOLDER MODULE_BLOB LANGUAGE_FILE
//   modc --dump DUMP_TEXT MODULE_BLOB      (the dumper's text back to a blob)
//   modc --check-code SOURCE_FOLDER FIELD_NAMES SOURCE_LIST STAMP
//     (the sources compiled, refused when a field that the code in the
//     files SOURCE_LIST names reads or writes is on no page and not declared
//     hidden; STAMP written when they pass)
//   modc --stored-names MODULE_BLOB        (prints the names returns store)
//   modc --check-stored-names MODULE_BLOB LIST STAMP
//     (refused when the blob's names differ from the list LIST of its data
//     version; STAMP written when they are the same)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "framework/moduledef/resourcemodule.h"
#include "tools/lib/modc/compiler.h"
#include "tools/lib/modc/storednames.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Written beside the target and renamed, so a failed run never leaves a
  // half-written blob that the build would take for a good one.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
  }
  std::filesystem::rename(temporary, path);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> StoredNamesOfBlob(const std::string& path) {
  return modc::StoredNameLines(modc::ResourcesOfBlob(ReadWholeFile(path)));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--dump") {
      std::ifstream in(argv[2], std::ios::binary);
      if (!in) throw std::runtime_error(std::string(argv[2]) + ": cannot be read");
      std::ostringstream text;
      text << in.rdbuf();
      modc::ResourceMap resources = modc::CompileDump(argv[2], text.str());
      ResourceBlobWriter writer;
      for (const auto& [name, bytes] : resources) writer.Add(std::string(modc::kModulePrefix) + "_" + name, bytes);
      WriteFile(argv[3], writer.Bytes());
      return 0;
    }
    if (argc == 6 && std::string(argv[1]) == "--check-code") {
      const modc::FieldUses uses = modc::CodeUsesOfSources(argv[3], argv[4]);
      modc::CompileDirectory(argv[2], &uses);
      const std::string stamp = std::to_string(uses.size()) + " fields used by the code\n";
      WriteFile(argv[5], std::vector<uint8_t>(stamp.begin(), stamp.end()));
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--stored-names") {
      for (const std::string& line : StoredNamesOfBlob(argv[2])) std::printf("%s\n", line.c_str());
      return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "--check-stored-names") {
      const std::vector<uint8_t> list = ReadWholeFile(argv[3]);
      const std::string difference = modc::StoredNamesDifference(
          StoredNamesOfBlob(argv[2]), modc::ReadStoredNameList(std::string(list.begin(), list.end())), argv[3]);
      if (!difference.empty()) throw std::runtime_error(difference);
      const std::string stamp = std::string(argv[3]) + " holds the data's names\n";
      WriteFile(argv[4], std::vector<uint8_t>(stamp.begin(), stamp.end()));
      return 0;
    }
    if (argc != 4) {
      std::fprintf(stderr,
                   "usage: modc SOURCE_FOLDER MODULE_BLOB LANGUAGE_FILE\n"
                   "       modc --dump DUMP_TEXT MODULE_BLOB\n"
                   "       modc --check-code SOURCE_FOLDER FIELD_NAMES SOURCE_LIST STAMP\n"
                   "       modc --stored-names MODULE_BLOB\n"
                   "       modc --check-stored-names MODULE_BLOB LIST STAMP\n");
      return 2;
    }
    modc::CompiledModule module = modc::CompileDirectory(argv[1]);
    WriteFile(argv[2], module.ModuleBlob());
    WriteFile(argv[3], module.LanguageBlob());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "modc: %s\n", e.what());
    return 1;
  }
}
