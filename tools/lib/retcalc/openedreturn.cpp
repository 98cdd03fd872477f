/*
 * Guards a return's file between reading and saving with a shared advisory lock and a snapshot of
 * its fstat data. The constructor takes both; ReleaseForSaving compares the file with the snapshot
 * before it drops the lock. CheckSaveTarget stands apart and looks just at the kind of file a
 * target is.
 */
#include "tools/lib/retcalc/openedreturn.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tools/lib/filekind/filekind.h"

namespace retcalc {

namespace {

bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Compares resolved paths, so ./a and a match, even when the file itself is gone. A path that
// cannot be resolved counts as different.
bool SameName(const std::string& a, const std::string& b) {
  std::error_code error;
  const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
  return !error && first == std::filesystem::weakly_canonical(b, error) && !error;
}

}  // namespace

// O_NONBLOCK keeps the open from waiting on a FIFO that has no writer.
OpenedReturn::OpenedReturn(const std::string& fileName)
    : fileName_(fileName), fd_(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (!fd_.Valid()) throw std::runtime_error(fileName + ": cannot be read: " + std::strerror(errno));
  int result = 0;
  do result = ::flock(fd_.Get(), LOCK_SH | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    if (errno == EWOULDBLOCK) throw std::runtime_error(fileName + ": is in use by another program");
    throw std::runtime_error(fileName + ": cannot be read: " + std::strerror(errno));
  }
  // Taken under the lock, so a program that honours the lock cannot save between this snapshot and
  // the release.
  if (::fstat(fd_.Get(), &read_) != 0) throw std::runtime_error(fileName + ": cannot be read");
}

void OpenedReturn::ReleaseForSaving(const std::string& fileName) {
  if (!fd_.Valid()) return;
  struct stat named {};
  const bool heldFile =
      ::stat(fileName.c_str(), &named) == 0 && named.st_dev == read_.st_dev && named.st_ino == read_.st_ino;
  if (!heldFile) {
    // Another file, saved apart from the held one; unless the opened name
    // itself no longer leads to the file read, which was then replaced.
    if (SameName(fileName, fileName_)) {
      throw std::runtime_error(fileName + ": was replaced since it was read: the return is not saved");
    }
    // The lock stays held here, as the opened file is not the one being written.
    return;
  }
  struct stat now {};
  if (::fstat(fd_.Get(), &now) != 0 || !SameState(now, read_)) {
    throw std::runtime_error(fileName + ": was changed since it was read: the return is not saved");
  }
  fd_.Reset();
}

void CheckSaveTarget(const std::string& fileName) {
  const std::string kind = tools::IrregularFileKind(fileName);
  if (!kind.empty()) throw std::runtime_error(fileName + ": is " + kind + ", not a file a return can be saved to");
}

}  // namespace retcalc
