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

#include "platform/testing/temphome.h"

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.emplace("settings-test");
    dir_ = home_->Root();
  }

  void TearDown() override { home_.reset(); }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::filesystem::path dir_;

 private:
  std::optional<platform::testing::TempHome> home_;
};
