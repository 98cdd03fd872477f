/*
 * Finds the running binary through the dynamic loader and /proc, and turns the names of existing
 * paths into absolute ones. The lookups test the path with IsExisting before AbsoluteText rewrites
 * it, and most report failure as an empty string; LocateProgramFile hands its argument back
 * instead.
 */
#include "base/programfiles.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool IsExisting(const std::string& path, bool foldersCount) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && (foldersCount || !S_ISDIR(info.st_mode));
}

// Normalising works on the text alone: "/a/link/../b" becomes "/a/b" even where "link" points
// elsewhere.
std::string AbsoluteText(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? std::string() : absolute.lexically_normal().string();
}

std::string ReadLink(const char* path) {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned size.
  const ssize_t size = readlink(path, buffer, sizeof(buffer));
  return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace

std::string ModuleFileName() {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&ModuleFileName), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) &&
      map && map->l_name && map->l_name[0] == '/') {
    return map->l_name;
  }
  // The main program's own entry has no name of its own.
  return ProgramFileName();
}

std::string ProgramFileName() { return ReadLink("/proc/self/exe"); }

std::string LocateProgramFile(const std::string& fileName) {
  if (IsExisting(fileName, false)) return AbsoluteText(fileName);
  if (fileName.empty() || fileName.front() == '/') return fileName;
  const std::string inProgramFolder = (fs::path(ModuleFileName()).parent_path() / fileName).string();
  return IsExisting(inProgramFolder, false) ? inProgramFolder : fileName;
}

std::string LongPathName(const std::string& path) { return IsExisting(path, false) ? AbsoluteText(path) : ""; }

std::string LongFileNamePart(const std::string& path) {
  if (!IsExisting(path, true)) return "";
  fs::path absolute = fs::path(AbsoluteText(path));
  // "/a/b/" has no filename part after its last slash; its parent path "/a/b" then gives "b".
  return absolute.has_filename() ? absolute.filename().string() : absolute.parent_path().filename().string();
}

std::string ShortPathName(const std::string& path) { return IsExisting(path, true) ? AbsoluteText(path) : ""; }
