/*
 * Checks how the program finds its registry key, its version and its files. The version comes from
 * a text file beside the program, and a missing or malformed one reads as 0.0.0.0. Path tests work
 * in a temporary folder made current, because relative names are resolved from there. Two tests
 * depend on the test binary being called base_tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/appkey.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "platform/testing/currentfolder.h"
#include "platform/testing/temphome.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::CurrentFolderScope;
using platform::testing::TempHome;

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can read it. An existing file is replaced.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(AppRegistryKey, ProgramNameCutBeforeFirstDot) {
  // The folder is removed first, then the name is cut at its first dot, not its last: "My.Tax"
  // leaves "My".
  EXPECT_EQ(AppRegistryKeyFor("/opt/tax/My.Tax"), "\\Software\\Orvane\\My");
  EXPECT_EQ(AppRegistryKeyFor("My.Tax.exe"), "\\Software\\Orvane\\My");
  EXPECT_EQ(AppRegistryKeyFor("/opt/fiscora/Fiscora2003"), "\\Software\\Orvane\\Fiscora2003");
  EXPECT_EQ(AppRegistryKey(), "\\Software\\Orvane\\base_tests");
  SetAppRegistryKey("\\Software\\Orvane\\Other");
  EXPECT_EQ(AppRegistryKey(), "\\Software\\Orvane\\Other");
  // The key is shared by the whole process, so the default is put back for the tests that run
  // later in this binary.
  SetAppRegistryKey(AppRegistryKeyFor("base_tests"));
}

TEST(FileVersion, ReadFromVersionTextBesideTheFile) {
  TempHome temp;
  const fs::path program = temp.Root() / "Fiscora2003";
  WriteFile(program, "");
  EXPECT_EQ(FileVersionText(program.string()), "0.0.0.0");

  WriteFile(program.string() + ".version", "1.2.3.65535\n");
  EXPECT_EQ(FileVersionText(program.string()), "1.2.3.65535");
  VS_FIXEDFILEINFO info;
  GetFixedFileInfo(program.string(), info);
  EXPECT_EQ(info.dwSignature, kFixedFileInfoSignature);
  // Each 32-bit field packs two parts of 16 bits: 1 and 2 give 0x00010002, 3 and 65535 give
  // 0x0003FFFF. That is why 65536 is refused below.
  EXPECT_EQ(info.dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(info.dwFileVersionLS, 0x0003FFFFu);
  EXPECT_EQ(info.dwProductVersionLS, 0x0003FFFFu);

  for (const char* bad : {"1.2.3", "1.2.3.65536", "a.b.c.d", "1.2.3.4.5", ""}) {
    WriteFile(program.string() + ".version", bad);
    GetFixedFileInfo(program.string(), info);
    // info still holds the valid signature from the previous read, so the call has to clear it to
    // report failure.
    EXPECT_EQ(info.dwSignature, 0u) << bad;
    EXPECT_EQ(FileVersionText(program.string()), "0.0.0.0") << bad;
  }
  EXPECT_EQ(FileVersionText((temp.Root() / "missing").string()), "0.0.0.0");
}

TEST(PathNames, ExistingFilesGiveAbsolutePathsMissingGiveEmpty) {
  TempHome temp;
  const fs::path file = temp.Root() / "Return 2003.S03";
  WriteFile(file, "x");
  CurrentFolderScope inRoot(temp.Root());

  EXPECT_EQ(LongPathName("Return 2003.S03"), file.string());
  EXPECT_EQ(LongPathName("./sub/../Return 2003.S03"), "");  // "sub" does not exist
  EXPECT_EQ(LongPathName(temp.Root().string()), "");        // a folder does not count
  EXPECT_EQ(LongPathName("missing.S03"), "");
  EXPECT_EQ(LongFileNamePart(file.string()), "Return 2003.S03");
  // The name part also works for a folder, ignoring the final slash, although LongPathName gives
  // nothing for folders.
  EXPECT_EQ(LongFileNamePart(temp.Root().string() + "/"), temp.Root().filename().string());
  EXPECT_EQ(LongFileNamePart("missing.S03"), "");
  EXPECT_EQ(ShortPathName("Return 2003.S03"), file.string());
  EXPECT_EQ(ShortPathName(""), "");
  EXPECT_EQ(ShortPathName("missing.S03"), "");

  EXPECT_EQ(LocateProgramFile("Return 2003.S03"), file.string());
}

TEST(PathNames, ModuleAndProgramFilesAndTheProgramFolder) {
  const std::string program = ProgramFileName();
  EXPECT_EQ(fs::path(program).filename(), "base_tests");
  EXPECT_EQ(ModuleFileName(), program);  // this code is linked into the program
  TempHome temp;
  CurrentFolderScope inRoot(temp.Root());
  // The current folder is an empty temporary one, so the file can only come from the program's own
  // folder. Names found in neither place are returned unchanged.
  EXPECT_EQ(LocateProgramFile("base_tests"), program);  // found in the program folder
  EXPECT_EQ(LocateProgramFile("no-such-file.dll"), "no-such-file.dll");
  EXPECT_EQ(LocateProgramFile("/no/such/file"), "/no/such/file");
}

}  // namespace
