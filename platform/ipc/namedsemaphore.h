// Named semaphores between processes of one user, as lock files in the
// runtime folder. A name is held by at most one live process at a time; the
// lock of a process that died is taken over by the next one that asks.
// The hold is an flock on the file, so it ends with the process however it
// ends; the file itself stays for the next holder (removing it could let two
// processes hold locks on two files of one name). Nothing is synced to the
// disk: the runtime folder may lie on one, and a start would wait for it.
#pragma once

#include <memory>
#include <string>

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
  NamedSemaphore(std::string name, int lockFile);

  std::string name_;
  int lockFile_;
};

// A name that may become a file name in the runtime folder: not empty, not
// "." or "..", no "/" and no control characters.
bool IsValidObjectName(const std::string& name);

}  // namespace ipc
