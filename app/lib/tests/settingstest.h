// A temporary folder for settings tests, with XDG_CONFIG_HOME and HOME
// pointed into it so the registry hives land there too.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the name it has chosen in place of the X's.
    char pattern[] = "/tmp/settings-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // The old values must be saved before the variables are changed, or TearDown would restore the
    // temporary folder.
    Save("XDG_CONFIG_HOME", oldConfig_);
    Save("HOME", oldHome_);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("HOME", dir_.c_str(), 1);
  }

  void TearDown() override {
    Restore("XDG_CONFIG_HOME", oldConfig_);
    Restore("HOME", oldHome_);
    // With an error code the removal reports failure without throwing, so cleaning up cannot fail
    // a test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  // A file that cannot be opened reads as empty text.
  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Replaces the old contents; the folder must already exist.
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::filesystem::path dir_;

 private:
  // An unset variable leaves the slot empty, and Restore then unsets it instead of setting it to
  // an empty string.
  static void Save(const char* name, std::optional<std::string>& slot) {
    if (const char* value = std::getenv(name)) slot = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      ::setenv(name, slot->c_str(), 1);
    else
      ::unsetenv(name);
  }

  std::optional<std::string> oldConfig_, oldHome_;
};
