/*
 * Creates folders and renames files through stat, mkdir and rename, reporting failure by a false
 * result unless ForceFolders is asked to raise. ExtractBaseName works on the text alone and does
 * not touch the disk.
 */
#include "framework/filenames.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/exception.h"

bool ForceFolders(const std::string& path, bool raiseOnError) {
  if (path.empty() || path.front() != '/') return false;
  size_t end = 0;
  while (end < path.size()) {
    // Each pass takes in one more folder: "/a/b" gives "/a", then "/a/b".
    end = path.find('/', end + 1);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(0, end);
    // This also skips a trailing slash and the root "/" itself.
    if (folder.back() == '/') continue;  // "//" in the path
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    // Another process may create the folder between stat and mkdir, so EEXIST counts as success,
    // but only if a directory is there.
    const bool made = mkdir(folder.c_str(), 0777) == 0 ||
                      (errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    if (!made) {
      if (raiseOnError) throw Exception(FormatMessage1("Unable to create directory: \"%s\"", path));
      return false;
    }
  }
  return true;
}

bool RenameToExtension(const std::string& fileName, const std::string& extension) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  const size_t slash = fileName.rfind('/');
  const size_t dot = fileName.rfind('.');
  // A dot inside a folder name is no extension: "/a.b/c" gets the new one appended.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string target = (hasExtension ? fileName.substr(0, dot) : fileName) + extension;
  if (target == fileName) return true;
  // rename() replaces an existing file of the new name in one step.
  return std::rename(fileName.c_str(), target.c_str()) == 0;
}

std::string ExtractBaseName(std::string_view fileName) {
  const size_t separator = fileName.find_last_of("/\\:");
  if (separator != std::string_view::npos) fileName.remove_prefix(separator + 1);
  const size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}
