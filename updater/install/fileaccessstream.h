// TFileAccessStream: a file stream that waits for a file another process
// has locked. Locks are advisory flock locks (framework/stream.h); while the
// open fails on a lock held elsewhere it is tried again after a short sleep,
// until Timeout has passed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/stream.h"

namespace patch {
// How a file is opened when it exists or not.
enum class CreationDisposition {
  OpenExisting,  // the file must exist
  OpenAlways,    // open it, creating it (empty) when it is missing
  CreateAlways,  // create it, emptying any file there
};
}  // namespace patch

class TFileAccessStream : public TStream {
 public:
  // EFOpenError "Cannot open file %s" when the file cannot be opened, or is
  // still locked when Timeout has passed. Permissions are those of a file
  // this open creates.
  TFileAccessStream(const std::string& fileName, std::chrono::milliseconds timeout,
                    patch::CreationDisposition disposition, FileShare share, bool writeAccess,
                    mode_t permissions = 0666);

  std::size_t Read(void* buffer, std::size_t count) override { return file_->Read(buffer, count); }
  std::size_t Write(const void* buffer, std::size_t count) override { return file_->Write(buffer, count); }
  int64_t Seek(int64_t offset, SeekOrigin origin) override { return file_->Seek(offset, origin); }
  void SetSize(int64_t size) override { file_->SetSize(size); }
  int64_t Size() override { return file_->Size(); }
  int Handle() const { return file_->Handle(); }

 private:
  std::unique_ptr<TFileStream> file_;
};
