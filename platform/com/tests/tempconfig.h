// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, so the
// registry hives the test writes are its own; restores and removes on exit.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

class TempConfigHome {
 public:
  TempConfigHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fiscora-com-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    if (const char* old = getenv("XDG_CONFIG_HOME")) previous_ = old;
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  ~TempConfigHome() {
    if (previous_) {
      setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempConfigHome(const TempConfigHome&) = delete;
  TempConfigHome& operator=(const TempConfigHome&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> previous_;
};
