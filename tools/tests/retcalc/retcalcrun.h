// The calculator run as a program by the tests: its output, errors and
// status, with input files written into a temporary home.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/temphome.h"
#include "retcalcpath.h"
#include "testpaths.h"

namespace retcalctest {

inline const std::filesystem::path kData = std::filesystem::path(FISCORA_SOURCE_DIR) / "tools/tests/retcalc";

struct RunResult {
  int Status = -1;
  std::string Output;
  std::string Errors;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Retcalc : public ::testing::Test {
 protected:
  // Runs the calculator with Arguments (already quoted where needed), its
  // standard input read from Input (nothing by default). A run that waits
  // for ever is ended after two minutes and fails with status 124.
  RunResult Run(const std::string& arguments, const std::string& input = "/dev/null") const {
    const std::filesystem::path out = home.Temp() / "out.txt";
    const std::filesystem::path err = home.Temp() / "err.txt";
    const std::string command = std::string("timeout 120 '") + RETCALC_PATH + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "' <'" + input + "'";
    RunResult result;
    result.Status = std::system(command.c_str());
    result.Output = ReadFile(out);
    result.Errors = ReadFile(err);
    return result;
  }

  std::string Write(const char* name, const std::string& text) const {
    const std::filesystem::path path = home.Temp() / name;
    std::ofstream(path) << text;
    return "'" + path.string() + "'";
  }

  std::string TempPath(const char* name) const { return "'" + (home.Temp() / name).string() + "'"; }

  platform::testing::TempHome home;
};

}  // namespace retcalctest
