/*
 * Answers questions about a return file's name and mode through std::filesystem, keeping no state.
 */
#include "module/file/filepaths.h"

#include <filesystem>

#include "platform/cp1252.h"

namespace fs = std::filesystem;

namespace returnfile {

bool HasReadOnlyAttribute(const std::string& fileName) {
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  // A missing file counts as writable, so a new name can be saved.
  if (error || !fs::exists(status)) return false;
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Mode 0444 gives true, 0464 false.
  return (status.permissions() & kAnyWrite) == fs::perms::none;
}

bool SameExtension(const std::string& fileName, const std::string& extension) {
  return platform::cp1252::SameText(fs::path(fileName).extension().string(), extension);
}

// A name without an extension gains one; an empty extension removes it.
std::string WithExtension(const std::string& fileName, const std::string& extension) {
  return fs::path(fileName).replace_extension(extension).string();
}

}  // namespace returnfile
