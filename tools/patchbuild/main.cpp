// The patch builder: see tools/lib/patchbuild/patchbuild.h.
#include <iostream>
#include <string>
#include <vector>

#include "tools/lib/patchbuild/patchbuild.h"

// argv[0], the program's name, is left out; Run's answer becomes the exit code.
int main(int argc, char** argv) {
  return patchbuild::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
