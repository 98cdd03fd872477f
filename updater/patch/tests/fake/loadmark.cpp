// A library whose start-up code leaves a file behind (the path in the
// variable FISCORA_LOAD_MARK), so a test can show it was never loaded.
#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void LeaveMark() {
  if (const char* path = std::getenv("FISCORA_LOAD_MARK")) {
    if (std::FILE* file = std::fopen(path, "w")) std::fclose(file);
  }
}

}  // namespace
