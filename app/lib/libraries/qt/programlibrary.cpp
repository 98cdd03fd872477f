/*
 * Opens a library from the program's folder at the first request for an entry, then looks entries
 * up in it by name. The load is tried once and its result kept, good or bad: after a failed load,
 * later calls return null at once with the first error still in place. A failed lookup replaces
 * the error text, but only the first failure is written as a warning.
 */
#include "app/lib/libraries/qt/programlibrary.h"

#include <dlfcn.h>

#include <QtGlobal>
#include <filesystem>

namespace {

// The folder set for tests; made on first use, since a test program sets it
// while its statics are being made.
struct TFolderOverride {
  std::mutex mutex;
  std::string folder;
};
TFolderOverride& FolderOverride() {
  static TFolderOverride folderOverride;
  return folderOverride;
}

// dlerror gives null when no error is waiting, and a std::string cannot be made from null.
std::string LoaderError() {
  const char* error = dlerror();
  return error != nullptr ? error : "unknown error";
}

}  // namespace

std::string ProgramLibraryFolder() {
  {
    TFolderOverride& set = FolderOverride();
    const std::lock_guard<std::mutex> lock(set.mutex);
    if (!set.folder.empty()) return set.folder;
  }
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

void SetProgramLibraryFolder(const std::string& folder) {
  TFolderOverride& set = FolderOverride();
  const std::lock_guard<std::mutex> lock(set.mutex);
  set.folder = folder;
}

void* TProgramLibrary::Entry(const char* name) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!tried_) {
    tried_ = true;
    const std::string path = (std::filesystem::path(ProgramLibraryFolder()) / fileName_).string();
    // Bound now, so a missing function shows here rather than mid-call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) Fail(LoaderError());
  }
  if (handle_ == nullptr) return nullptr;
  dlerror();
  void* address = dlsym(handle_, name);
  if (address == nullptr) Fail(std::string("it has no entry ") + name);
  return address;
}

std::string TProgramLibrary::Error() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return error_;
}

// Entry calls this with mutex_ already held; the mutex is not recursive, so locking it here again
// would hang.
void TProgramLibrary::Fail(const std::string& error) {
  error_ =
      std::string("The library ") + fileName_ + " cannot be used (" + error + "): " + purpose_ + " is not available.";
  if (reported_) return;
  reported_ = true;
  qWarning("%s", error_.c_str());
}
