#include "module/file/filechange.h"

#include <sys/stat.h>

#include <utility>

#include "platform/windowmessage.h"

namespace {

// The file's modification time to the nanosecond; 0 when it is missing.
std::int64_t FileAge(const std::string& fileName) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

}  // namespace

std::uint32_t FileChangedMessage() {
  static const std::uint32_t number = platform::RegisterWindowMessage("KBS:FileChanged");
  return number;
}

std::string WatchedFolder(const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fileName.substr(0, slash);
}

TFileChange::TFileChange(std::string fileName, std::intptr_t fileId, TPostMessage post)
    : fileName_(std::move(fileName)),
      fileId_(fileId),
      post_(std::move(post)),
      watch_(WatchedFolder(fileName_)),
      age_(FileAge(fileName_)),
      thread_([this] { Execute(); }) {}

TFileChange::~TFileChange() {
  watch_.Stop();
  thread_.join();
}

// A folder that cannot be watched ends the thread quietly. Writes to other
// files of the folder wake the loop but post nothing, because the watched
// file's age does not change; several writes at one wake-up give one notice.
void TFileChange::Execute() {
  for (;;) {
    switch (watch_.Wait(kWaitMilliseconds)) {
      case platform::FolderWatch::Wake::TimedOut: continue;
      case platform::FolderWatch::Wake::Changed: break;
      case platform::FolderWatch::Wake::Stopped:
      case platform::FolderWatch::Wake::Failed: return;
    }
    const std::int64_t now = FileAge(fileName_);
    if (now != age_) {
      age_ = now;
      post_(FileChangedMessage(), 0, fileId_);
    }
  }
}
