// fuzzseeds: writes the seed inputs of the module-resource fuzz targets from
// the compiled module data (tools/lib/fuzzseeds/seeds.h).
//   fuzzseeds MODULE_BLOB LANGUAGE_FILE SEED_FOLDER
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lib/fuzzseeds/seeds.h"

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string(path) + ": cannot be read");
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzzseeds MODULE_BLOB LANGUAGE_FILE SEED_FOLDER\n");
    return 2;
  }
  try {
    const modc::ResourceMap module = modc::ResourcesOfBlob(ReadFile(argv[1]));
    const modc::ResourceMap language = modc::ResourcesOfBlob(ReadFile(argv[2]));
    fuzzseeds::WriteSeeds(fuzzseeds::SeedsOfModule(module, language), argv[3]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzzseeds: %s\n", e.what());
    return 1;
  }
}
