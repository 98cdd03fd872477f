#include "updater/install/fileaccessstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace {

// Pause between two tries on a locked file.
constexpr std::chrono::milliseconds kRetryPause{20};

FileMode ModeOf(patch::CreationDisposition disposition, bool writeAccess) {
  if (disposition == patch::CreationDisposition::CreateAlways) return FileMode::Create;
  return writeAccess ? FileMode::OpenReadWrite : FileMode::OpenRead;
}

// Makes the file when it is missing, leaving an existing one as it is.
void CreateIfMissing(const std::string& fileName, mode_t permissions) {
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, permissions);
  if (fd >= 0) ::close(fd);
}

}  // namespace

TFileAccessStream::TFileAccessStream(const std::string& fileName, std::chrono::milliseconds timeout,
                                     patch::CreationDisposition disposition, FileShare share, bool writeAccess,
                                     mode_t permissions) {
  if (disposition == patch::CreationDisposition::OpenAlways) CreateIfMissing(fileName, permissions);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    try {
      file_ = std::make_unique<TFileStream>(fileName, ModeOf(disposition, writeAccess), share, permissions);
      return;
    } catch (const EFOpenError& error) {
      if (!error.Locked() || std::chrono::steady_clock::now() >= deadline)
        throw EFOpenError("Cannot open file " + fileName, error.Locked());
    }
    // A retry's pause: a lock on a file gives no notice when it is let go.
    std::this_thread::sleep_for(kRetryPause);
  }
}
