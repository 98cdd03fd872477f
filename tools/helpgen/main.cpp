// helpgen: writes the help sets the help window shows, below OUTPUT's
// "help" folder: the module's (from its compiled data BLOB) and the
// program's (from the text source PROGRAMHELP), each with its Qt help
// project, and the collection project over both. Ends with 1, naming each
// fault, when a set has a context without a page (or its anchor) or a dead link,
// or the program's help serves a menu's context (app/host/menuhelp.h) with none.
//   helpgen BLOB MODULEHELPFILE PROGRAMHELP PROGRAMHELPFILE OUTPUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "app/help/helpset.h"
#include "app/host/menuhelp.h"
#include "tools/lib/helpgen/helpproject.h"
#include "tools/lib/helpgen/modulehelp.h"
#include "tools/lib/helpgen/programhelp.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string(path) + ": cannot be read");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: helpgen BLOB MODULEHELPFILE PROGRAMHELP PROGRAMHELPFILE OUTPUT\n");
    return 2;
  }
  try {
    const std::string blob = ReadFile(argv[1]);
    const modc::ResourceMap resources = modc::ResourcesOfBlob(std::vector<uint8_t>(blob.begin(), blob.end()));
    const std::filesystem::path moduleSet = help::HelpSetFolder(argv[5], argv[2]);
    const std::filesystem::path programSet = help::HelpSetFolder(argv[5], argv[4]);
    helpgen::BuildModuleHelp(resources).Write(moduleSet);
    const helpgen::HelpSetBuilder program = helpgen::BuildProgramHelp(argv[3], ReadFile(argv[3]));
    helpgen::RequireContexts(program, kMenuHelpContexts);
    program.Write(programSet);
    std::ofstream collection(moduleSet.parent_path() / help::kHelpCollectionProject,
                             std::ios::binary | std::ios::trunc);
    collection << helpgen::CollectionProjectText({moduleSet.filename().string() + help::kCompiledHelpExtension,
                                                  programSet.filename().string() + help::kCompiledHelpExtension});
    if (!collection) throw std::runtime_error("the help collection project cannot be written");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "helpgen: %s\n", e.what());
    return 1;
  }
}
