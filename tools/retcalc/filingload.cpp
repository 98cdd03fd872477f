#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/retcalc/filebyinternet.h"

namespace retcalc {

int FileByInternetLoaded(IKBFile& file, const FilingOptions& options, std::ostream& output) {
  // Only the library beside the running calculator, never one found on a
  // search path or in the current folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string path = (self.parent_path() / kFilingLibrary).string();
  // Kept loaded to the end: Qt's objects live in it.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) throw std::runtime_error(path + " cannot be loaded: " + dlerror());
  auto entry = reinterpret_cast<FileByInternetEntry>(dlsym(library, kFilingEntry));
  if (entry == nullptr) throw std::runtime_error(path + " has no entry " + kFilingEntry);
  return entry(&file, &options, &output);
}

}  // namespace retcalc
