#include "platform/ipc/namedsemaphore.h"

#include <QLockFile>
#include <QString>

#include "platform/ipc/runtimefolder.h"

namespace ipc {

bool IsValidObjectName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

NamedSemaphore::NamedSemaphore(std::string name, std::unique_ptr<QLockFile> lock)
    : name_(std::move(name)), lock_(std::move(lock)) {}

NamedSemaphore::~NamedSemaphore() = default;  // QLockFile unlocks and removes its file

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(const std::string& name, Result& result) {
  result = Result::Failed;
  if (!IsValidObjectName(name)) return nullptr;
  const std::filesystem::path folder = RuntimeFolder();
  if (folder.empty()) return nullptr;

  const std::string file = (folder / (name + ".lock")).string();
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(file));
  // No age limit: a lock is stale only when its process is gone, however
  // long a live holder has been running. QLockFile also holds a flock on the
  // file, so a live holder's lock is never removed from under it.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    result = Result::Created;
    return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(name, std::move(lock)));
  }
  result = lock->error() == QLockFile::LockFailedError ? Result::AlreadyExists : Result::Failed;
  return nullptr;
}

}  // namespace ipc
