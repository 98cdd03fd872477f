// Tests: a write past a size fails while the object lives, as a write to a
// full disk does (the process's file size limit, with the signal such a
// write raises ignored). The limit and the signal's handling before come
// back when the object goes.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace platform::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) : oldHandler_(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

}  // namespace platform::testing
