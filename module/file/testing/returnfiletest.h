// The fixture of the return-file tests: a temporary home, the test module's
// files kept alive by the test, and the bytes of saved files at the header's
// fixed places.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/header/filecheck.h"
#include "framework/littleendian.h"
#include "module/file/testing/returnfixture.h"
#include "platform/com/comptr.h"
#include "platform/testing/temphome.h"

namespace filetest {

using namespace clienttest;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Header fields at fixed places: after the 8-byte signature come the module
// data version, the format version, the protection kind and PasswordCheck.
constexpr std::size_t kDataVersionAt = 8;
constexpr std::size_t kKindAt = 16;
constexpr std::size_t kCheckAt = 20;
constexpr std::size_t kVersionAt = 12;
constexpr std::size_t kFileKindAt = 30;

inline Bytes ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const Bytes& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutInt32(Bytes& bytes, std::size_t at, std::uint32_t value) { StoreLittleEndian(value, &bytes[at]); }

// The bytes with their check made anew over them, as someone who changed
// the file on purpose would.
inline Bytes Resealed(Bytes bytes) {
  bytes.resize(bytes.size() - kFileCheckBytes);
  AppendFileCheck(bytes);
  return bytes;
}

class ReturnFileTest : public ::testing::Test {
 protected:
  // A new file object, kept alive by the test.
  TestReturnFile& NewFile() {
    auto* file = new TestReturnFile(defs);
    files.emplace_back(file);
    return *file;
  }
  // A couple with a value in each client and three slips for the first.
  TestReturnFile& FilledCouple() {
    TestReturnFile& file = NewFile();
    file.CreateSecondClient();
    file.First().Page()->SetNumber(0, Pounds(1234.56));
    file.First().Page()->SetText(0, "Smith");
    for (int i = 0; i < 3; ++i) file.First().AddFormCopy(kSlipCombination, kSourceEntry);
    file.Second().Page()->SetNumber(1, Pounds(99));
    return file;
  }
  // Opening that must fail with Message; returns the text raised.
  template <class Error>
  std::string OpenFails(TestReturnFile& file, const fs::path& path) {
    try {
      file.OpenFile(path.string(), false);
    } catch (const Error& error) {
      return error.what();
    }
    ADD_FAILURE() << "opened";
    return {};
  }

  platform::testing::TempHome home;
  fs::path folder = home.Home();
  fs::path returnPath = folder / "J.Smith 2003.S03";
  FakeDefinitions defs;
  std::vector<com::ComPtr<IKBFileHeader>> files;
};

}  // namespace filetest
