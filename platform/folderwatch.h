// Change notices of one folder (inotify), in place of the Windows change
// notification handles: a waiter that wakes when a file of the folder is
// written, touched or replaced, or when it is asked to stop.
#pragma once

#include <string>

#include "platform/fileaccess.h"

namespace platform {

class FolderWatch {
 public:
  enum class Wake { TimedOut, Changed, Stopped, Failed };

  // Watches Folder, without its subfolders. Valid() is false when the
  // folder cannot be watched.
  explicit FolderWatch(const std::string& folder);
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Valid() const { return notify_.Valid() && stop_.Valid(); }
  // Waits up to Milliseconds; Changed drains every notice that is waiting,
  // so several writes seen at one wake-up count once.
  Wake Wait(int milliseconds);
  // Safe from any thread: the waiting (and every later) Wait returns
  // Stopped at once.
  void Stop();

 private:
  UniqueFd notify_;
  UniqueFd stop_;
};

}  // namespace platform
