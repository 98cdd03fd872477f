// Named semaphores between processes of one user, as lock files in the
// runtime folder. A name is held by at most one live process at a time; the
// lock of a process that died is taken over by the next one that asks.
#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace ipc {

class NamedSemaphore {
 public:
  enum class Result {
    Created,        // this process now holds the name
    AlreadyExists,  // a live process holds it
    Failed,         // no lock could be made (bad name, unsafe or unwritable folder)
  };

  // Tries to take the name. On Created the returned object holds it until it
  // is destroyed; otherwise the object is null.
  static std::unique_ptr<NamedSemaphore> Create(const std::string& name, Result& result);

  ~NamedSemaphore();
  NamedSemaphore(const NamedSemaphore&) = delete;
  NamedSemaphore& operator=(const NamedSemaphore&) = delete;

  const std::string& Name() const { return name_; }

 private:
  NamedSemaphore(std::string name, std::unique_ptr<QLockFile> lock);

  std::string name_;
  std::unique_ptr<QLockFile> lock_;
};

// A name that may become a file name in the runtime folder: not empty, not
// "." or "..", no "/" and no control characters.
bool IsValidObjectName(const std::string& name);

}  // namespace ipc
