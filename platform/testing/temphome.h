// Tests: a fresh temporary folder that stands in for the user's folders,
// with the process (and every child it starts) pointed into it:
//   HOME              <root>/home
//   XDG_CONFIG_HOME   <root>/config   (the registry hives land here)
//   XDG_RUNTIME_DIR   <root>/run      (mode 0700: the channel sockets)
//   TMPDIR            <root>/tmp
//   FISCORA_FIXED_DRIVE_FOLDER <root> (its files count as on a fixed
//                     drive, as the user's folders are, even where the
//                     machine keeps temporary folders in RAM: autosave works)
// XDG_DATA_HOME, XDG_CACHE_HOME and XDG_DOCUMENTS_DIR are cleared so their
// defaults fall under HOME. The root itself is the test's own scratch folder. When the
// object goes every variable it changed comes back and the folder is
// removed with its contents. Throws when the folder cannot be made.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/testing/envscope.h"
#include "platform/volumekind.h"

namespace platform::testing {

class TempHome {
 public:
  explicit TempHome(const std::string& prefix = "fiscora-test") : root_(MakeFolder(prefix)) {
    for (const char* folder : {"home", "config", "run", "tmp"}) std::filesystem::create_directory(root_ / folder);
    std::filesystem::permissions(Runtime(), std::filesystem::perms::owner_all);
    Set("HOME", Home().string());
    Set("XDG_CONFIG_HOME", Config().string());
    Set("XDG_RUNTIME_DIR", Runtime().string());
    Set("TMPDIR", Temp().string());
    Set(kFixedDriveFolderVariable, root_.string());
    Unset("XDG_DATA_HOME");
    Unset("XDG_CACHE_HOME");
    Unset("XDG_DOCUMENTS_DIR");
  }

  ~TempHome() {
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }

  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Home() const { return root_ / "home"; }
  std::filesystem::path Config() const { return root_ / "config"; }
  std::filesystem::path Runtime() const { return root_ / "run"; }
  std::filesystem::path Temp() const { return root_ / "tmp"; }

  // Sets or clears a variable until the object goes.
  void Set(const std::string& name, const std::string& value) { environment_.Set(name, value); }
  void Unset(const std::string& name) { environment_.Unset(name); }

  // Points XDG_CONFIG_HOME at a plain file, so no registry hive can be
  // created or written from then on.
  void BlockConfig() {
    const std::filesystem::path blocker = root_ / "config-blocker";
    std::ofstream(blocker) << "not a folder";
    Set("XDG_CONFIG_HOME", blocker.string());
  }

 private:
  static std::filesystem::path MakeFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder from " + pattern);
    return pattern;
  }

  std::filesystem::path root_;
  EnvironmentScope environment_;
};

}  // namespace platform::testing
