/*
 * Turns a name into an exclusive flock on a file called name.lock in the runtime folder. Create
 * checks the name before it becomes part of a path, then opens and locks the file without waiting.
 * The descriptor passes to the returned object only once the lock is won; a lost attempt closes it
 * here.
 */
#include "platform/ipc/namedsemaphore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

#include "platform/ipc/runtimefolder.h"

namespace ipc {

bool IsValidObjectName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

NamedSemaphore::NamedSemaphore(std::string name, int lockFile) : name_(std::move(name)), lockFile_(lockFile) {}

NamedSemaphore::~NamedSemaphore() { close(lockFile_); }  // the flock goes with the descriptor

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(const std::string& name, Result& result) {
  result = Result::Failed;
  if (!IsValidObjectName(name)) return nullptr;
  const std::filesystem::path folder = RuntimeFolder();
  if (folder.empty()) return nullptr;

  const std::string file = (folder / (name + ".lock")).string();
  const int lockFile = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFile < 0) return nullptr;
  if (flock(lockFile, LOCK_EX | LOCK_NB) == 0) {
    result = Result::Created;
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(name, lockFile));
  }
  // errno is read before close, which may overwrite it. Other errors keep the Failed set at the
  // top.
  if (errno == EWOULDBLOCK) result = Result::AlreadyExists;
  close(lockFile);
  return nullptr;
}

}  // namespace ipc
