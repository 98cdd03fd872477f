// Decodes arbitrary text as a download URL: whatever name is accepted must
// stay in the folder it is put in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "updater/install/filenames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::string folder = "/srv/Patch";
  const std::optional<std::string> path = UrlToFileName(folder, url);
  if (!path) return 0;
  const std::string name = path->substr(folder.size() + 1);
  if (path->compare(0, folder.size() + 1, folder + "/") != 0 || !patch::IsPlainFileName(name)) std::abort();
  return 0;
}
