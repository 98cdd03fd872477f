/*
 * Picks, creates and checks the folder for lock files and sockets. RuntimeFolder takes the path
 * from RuntimeFolderFor, tries mkdir, and returns it only if FolderIsPrivate accepts what is
 * there. Refusals come back as an empty path or false, with a text if the caller passed a string.
 */
#include "platform/ipc/runtimefolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ipc {

namespace {

bool IsExistingFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void SetWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}

}  // namespace

std::filesystem::path RuntimeFolderFor(const std::string& xdgRuntimeDir, uid_t uid) {
  // A relative value such as "relative/run" would depend on the working folder, so it falls back
  // to /tmp.
  if (!xdgRuntimeDir.empty() && xdgRuntimeDir.front() == '/' && IsExistingFolder(xdgRuntimeDir)) {
    return std::filesystem::path(xdgRuntimeDir) / "fiscora";
  }
  return std::filesystem::path("/tmp") / ("fiscora-" + std::to_string(uid));
}

bool FolderIsPrivate(const std::filesystem::path& path, uid_t uid, std::string* why) {
  // Open without following a final link and check what was opened, so the
  // answer is about the folder itself and not about where a link points.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SetWhy(why, path.string() + ": " + std::strerror(errno));
    return false;
  }
  struct stat info {};
  const bool statOk = fstat(fd, &info) == 0;
  close(fd);
  if (!statOk || !S_ISDIR(info.st_mode)) {
    SetWhy(why, path.string() + " is not a folder");
    return false;
  }
  if (info.st_uid != uid) {
    SetWhy(why, path.string() + " belongs to another user");
    return false;
  }
  // Only write bits count: 0755 passes, 0720 and 0702 do not.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    SetWhy(why, path.string() + " is writable by other users");
    return false;
  }
  return true;
}

std::filesystem::path RuntimeFolder(std::string* error) {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const uid_t uid = getuid();
  const std::filesystem::path folder = RuntimeFolderFor(xdg ? xdg : "", uid);
  // EEXIST says only that something has this name, so the check below must run in both cases. One
  // level suffices, as the parent is /tmp or a folder just seen to exist.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetWhy(error, folder.string() + ": " + std::strerror(errno));
    return {};
  }
  if (!FolderIsPrivate(folder, uid, error)) return {};
  return folder;
}

}  // namespace ipc
