// Tests of the patch engine: a program folder, its patch and backup
// folders and a private registry, with a release key made for the test and
// helpers that write installed files and signed patch files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/appkey.h"
#include "platform/identifiers.h"
#include "platform/testing/temphome.h"
#include "updater/install/patcher.h"
#include "updater/patch/patchcrc.h"
#include "updater/patch/signedpatch.h"

namespace patch::testing {

namespace fs = std::filesystem;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
// 1 March 2003, 12:00 UTC, as a POSIX time.
constexpr std::int64_t kSpring2003 = 1'046'520'000;
// The main program's key and file name, as the updater finds them.
inline const std::string kRegistryKey = AppRegistryKeyFor(ids::kMainProgramName);
constexpr const auto& kProduct = ids::kMainProgramName;

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// "a.b.c.d" as the two version words.
inline std::pair<std::uint32_t, std::uint32_t> VersionWords(unsigned a, unsigned b, unsigned c, unsigned d) {
  return {a << 16 | b, c << 16 | d};
}

// A block's description of Content under Name: the version number, a
// last-write time (POSIX seconds) and a structure version.
inline TFileVersion PatchVersion(const std::string& name, const std::vector<std::uint8_t>& content,
                                 std::pair<std::uint32_t, std::uint32_t> version = {},
                                 std::int64_t seconds = kSpring2003, std::uint32_t structure = kNoStructureVersion) {
  TFileVersion described;
  described.ID.FileName = name;
  described.FileType = ftDeployed;
  described.FileLength = static_cast<std::int64_t>(content.size());
  described.CRCValue = PatchCRC(content);
  described.StructureVersion = structure;
  described.FixedInfo.dwFileVersionMS = version.first;
  described.FixedInfo.dwFileVersionLS = version.second;
  const auto fileTime = static_cast<std::uint64_t>((seconds + kSecondsFrom1601To1970) * kTicksPerSecond);
  described.FixedInfo.dwFileDateMS = static_cast<std::uint32_t>(fileTime >> 32);
  described.FixedInfo.dwFileDateLS = static_cast<std::uint32_t>(fileTime);
  return described;
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PatchFolders : public ::testing::Test {
 protected:
  PatchFolders() {
    for (const fs::path& folder : {Program(), PatchFolder(), Backup()}) fs::create_directory(folder);
    patcher_.SetProgramDir(Program().string());
    patcher_.SetPatchDir(PatchFolder().string());
    patcher_.BackupDir = Backup().string();
    patcher_.ProductName = kProduct;
    patcher_.RegistryKey = kRegistryKey;
    patcher_.OwnFileName = "QFUpdate";
    patcher_.OnLog = [this](const std::string& text) { log_.push_back(text); };
  }

  fs::path Program() const { return home_.Root() / "program"; }
  fs::path PatchFolder() const { return home_.Root() / "program" / "Patch"; }
  fs::path Backup() const { return home_.Root() / "program" / "Backup"; }

  // An installed file with its content, a last-write time and, when given,
  // a version ("a.b.c.d" beside it).
  fs::path Install(const std::string& name, const std::string& content, std::int64_t seconds = kSpring2003,
                   const std::string& version = {}) {
    const fs::path path = Program() / name;
    std::ofstream(path, std::ios::binary) << content;
    if (!version.empty()) std::ofstream(path.string() + ".version") << version << "\n";
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    return path;
  }

  // Writes a patch file signed with Signer (the test's release key unless
  // another is given) into Folder (the patch folder unless given).
  fs::path WritePatch(const std::string& fileName, const TSignedPatchWriter& writer,
                      const signing::Ed25519Signer* signer = nullptr, fs::path folder = {}) {
    const fs::path path = (folder.empty() ? PatchFolder() : folder) / fileName;
    WriteBytes(path, writer.Finish(signer ? *signer : signer_));
    return path;
  }

  // A patch file of one block that delivers Content as Version describes it.
  fs::path WriteFilePatch(const std::string& fileName, const TFileVersion& version,
                          const std::vector<std::uint8_t>& content) {
    TSignedPatchWriter writer;
    writer.AddFile(version, content);
    return WritePatch(fileName, writer);
  }

  const TPatchRecord* RecordOf(const std::string& name) { return patcher_.GetPatches().FindOrAdd(name, 0, false); }
  std::uint8_t ActionOf(const std::string& name) { return RecordOf(name)->Action; }

  bool Logged(const std::string& start) const {
    for (const std::string& text : log_)
      if (text.rfind(start, 0) == 0) return true;
    return false;
  }

  platform::testing::TempHome home_{"patchengine-test"};
  const signing::Ed25519Signer signer_ = signing::Ed25519Signer::Generate();
  TPatcher patcher_{signer_.Public()};
  std::vector<std::string> log_;
};

}  // namespace patch::testing
