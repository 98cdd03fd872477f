// Tests: a working folder for the object's lifetime; the former one comes
// back when the object goes, however the test leaves.
#pragma once

#include <filesystem>
#include <system_error>

namespace platform::testing {

class CurrentFolderScope {
 public:
  explicit CurrentFolderScope(const std::filesystem::path& folder) : former_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolderScope() {
    std::error_code ignored;
    std::filesystem::current_path(former_, ignored);
  }

  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

 private:
  std::filesystem::path former_;
};

}  // namespace platform::testing
