// moddump: prints the resources of a module blob or language file as the
// compiler's text (all of them, or those named; a form's page, for example
// "moddump Ret2003.res 11", with its outline of headings and boxes).
//   moddump BLOB [NAME ...]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/lib/moddump/dump.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: moddump BLOB [NAME ...]\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error(std::string(argv[1]) + ": cannot be read");
    std::vector<uint8_t> blob((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    modc::ResourceMap resources = modc::ResourcesOfBlob(blob);
    if (argc == 2) {
      std::cout << moddump::DumpResources(resources);
      return 0;
    }
    const moddump::GroupNamer groupName = moddump::GroupNamesOf(resources);
    for (int i = 2; i < argc; ++i) {
      auto it = resources.find(argv[i]);
      if (it == resources.end()) throw std::runtime_error(std::string("no resource ") + argv[i]);
      std::cout << moddump::DumpResource(it->first, it->second, groupName);
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moddump: %s\n", e.what());
    return 1;
  }
}
