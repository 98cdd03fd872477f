// The floor of a whole calculator run: a program that loads the calculation
// module as the calculator does (by absolute path, every symbol bound at
// load), asks its structure version and ends. start_bench starts it side by
// side with the calculator, so a run's cost above it is the calculator's own.
#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MODULE.so\n", argv[0]);
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  using VersionFunction = int (*)();
  auto version = reinterpret_cast<VersionFunction>(dlsym(module, "DllGetKBVersion"));
  return version != nullptr && version() > 0 ? 0 : 1;
}
