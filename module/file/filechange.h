// TFileChange: a background thread that watches an open return file for
// writes made by another process and posts the registered message
// "KBS:FileChanged" to the main thread when the file's modification time
// changes. The notice carries the file's identifier (lParam), never a
// pointer: the receiver looks the file up among those still open, so a
// notice that arrives after the file was closed finds nothing.
//
// The thread touches only its own fields, the file system and the posting
// function, which must be safe to call from another thread (a queued post).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/folderwatch.h"

// Posts (Msg, WParam, LParam) to the main thread's queue.
using TPostMessage = std::function<void(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)>;

// The number registered under "KBS:FileChanged".
std::uint32_t FileChangedMessage();

// The folder watched for a file: its path part, without a trailing slash
// except for the root folder.
std::string WatchedFolder(const std::string& fileName);

class TFileChange {
 public:
  // How long the thread waits at most before looking again.
  static constexpr int kWaitMilliseconds = 500;

  // Starts watching at once.
  TFileChange(std::string fileName, std::intptr_t fileId, TPostMessage post);
  // Asks the thread to stop and waits for it.
  ~TFileChange();
  TFileChange(const TFileChange&) = delete;
  TFileChange& operator=(const TFileChange&) = delete;

  const std::string& FileName() const { return fileName_; }

 private:
  void Execute();

  const std::string fileName_;
  const std::intptr_t fileId_;
  const TPostMessage post_;
  platform::FolderWatch watch_;
  // The file's age when it was last looked at; taken before the thread
  // starts so that a write right after construction is seen.
  std::int64_t age_;
  std::thread thread_;
};
