// The return --open names, held from before it is read until it is saved
// again, as the main program holds an open return: another program's save
// of it meanwhile is refused as "in use", so no save is lost between the
// calculator's reading and its writing.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/fileaccess.h"

namespace retcalc {

class OpenedReturn {
 public:
  OpenedReturn() = default;
  // Takes a shared lock on the file (others may read it, none may save
  // it); raises std::runtime_error naming the file when another program
  // holds it for saving or it cannot be opened.
  explicit OpenedReturn(const std::string& fileName);

  // Called before the return is saved under FileName. When that is the
  // held file: raises std::runtime_error when the file was replaced or
  // changed since it was read (by a program that ignores the lock), else
  // lets the hold go so that the save can take the file.
  void ReleaseForSaving(const std::string& fileName);

 private:
  std::string fileName_;
  platform::UniqueFd fd_;
  struct stat read_ {};  // the file as it was read
};

// Raises std::runtime_error naming the file when FileName stands but is no
// regular file (a device, a FIFO, a socket, a folder): a save would replace
// it or wait on it for ever.
void CheckSaveTarget(const std::string& fileName);

}  // namespace retcalc
