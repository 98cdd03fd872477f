/*
 * Checks the registry key, version, path, temporary file and shortcut helpers against real files
 * in a temporary folder. The cases share no fixture. Those that move the current folder or TMPDIR
 * put it back as their last step, because both belong to the whole process. Some expectations hold
 * only while the test program is called applib_tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/lib/core/winutil.h"
#include "platform/ipc/testsupport.h"

namespace {

namespace fs = std::filesystem;
using ipc::testing::TempFolder;

// The stream is a temporary, so the text is flushed and the file closed before the function
// returns.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(AppRegistryKey, ProgramNameCutBeforeFirstDot) {
  EXPECT_EQ(AppRegistryKeyFor("/opt/tax/My.Tax"), "\\Software\\Orvane\\My");
  // The cut is at the first dot, not the last: "My.Tax.exe" gives "My", not "My.Tax".
  EXPECT_EQ(AppRegistryKeyFor("My.Tax.exe"), "\\Software\\Orvane\\My");
  EXPECT_EQ(AppRegistryKeyFor("/opt/fiscora/Fiscora2003"), "\\Software\\Orvane\\Fiscora2003");
  EXPECT_EQ(AppRegistryKey(), "\\Software\\Orvane\\applib_tests");
}

TEST(FileVersion, ReadFromVersionTextBesideTheFile) {
  TempFolder temp;
  const fs::path program = temp.Path() / "Fiscora2003";
  WriteFile(program, "");
  EXPECT_EQ(FileVersionText(program.string()), "0.0.0.0");

  // 65535 is the largest value a part can have, and the line break after it must not spoil the
  // parse.
  WriteFile(program.string() + ".version", "1.2.3.65535\n");
  EXPECT_EQ(FileVersionText(program.string()), "1.2.3.65535");
  VS_FIXEDFILEINFO info;
  GetFixedFileInfo(program.string(), info);
  EXPECT_EQ(info.dwSignature, kFixedFileInfoSignature);
  // Two parts share each 32-bit word, the earlier in the high half: 1.2 gives 0x00010002 and
  // 3.65535 gives 0x0003FFFF.
  EXPECT_EQ(info.dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(info.dwFileVersionLS, 0x0003FFFFu);
  EXPECT_EQ(info.dwProductVersionLS, 0x0003FFFFu);

  // Too few parts, a part over 16 bits, letters, too many parts and an empty file. On the first
  // pass info still holds the good version, so a zero signature shows that a failed read clears
  // it.
  for (const char* bad : {"1.2.3", "1.2.3.65536", "a.b.c.d", "1.2.3.4.5", ""}) {
    WriteFile(program.string() + ".version", bad);
    GetFixedFileInfo(program.string(), info);
    EXPECT_EQ(info.dwSignature, 0u) << bad;
    EXPECT_EQ(FileVersionText(program.string()), "0.0.0.0") << bad;
  }
  EXPECT_EQ(FileVersionText((temp.Path() / "missing").string()), "0.0.0.0");
}

TEST(PathNames, ExistingFilesGiveAbsolutePathsMissingGiveEmpty) {
  TempFolder temp;
  const fs::path file = temp.Path() / "Return 2003.S03";
  WriteFile(file, "x");
  const fs::path cwd = fs::current_path();
  // The relative names below resolve against the current folder.
  fs::current_path(temp.Path());

  EXPECT_EQ(LongPathName("Return 2003.S03"), file.string());
  EXPECT_EQ(LongPathName("./sub/../Return 2003.S03"), "");  // "sub" does not exist
  EXPECT_EQ(LongPathName(temp.Path().string()), "");        // a folder does not count
  EXPECT_EQ(LongPathName("missing.S03"), "");
  EXPECT_EQ(LongFileNamePart(file.string()), "Return 2003.S03");
  // The slash at the end is ignored and the folder's own name comes back.
  EXPECT_EQ(LongFileNamePart(temp.Path().string() + "/"), temp.Path().filename().string());
  EXPECT_EQ(LongFileNamePart("missing.S03"), "");
  EXPECT_EQ(ShortPathName("Return 2003.S03"), file.string());
  EXPECT_EQ(ShortPathName(""), "");
  EXPECT_EQ(ShortPathName("missing.S03"), "");

  EXPECT_EQ(LocateProgramFile("Return 2003.S03"), file.string());
  fs::current_path(cwd);
}

TEST(PathNames, ModuleAndProgramFilesAndTheProgramFolder) {
  const std::string program = ProgramFileName();
  EXPECT_EQ(fs::path(program).filename(), "applib_tests");
  EXPECT_EQ(ModuleFileName(), program);  // this code is linked into the program
  TempFolder temp;
  const fs::path cwd = fs::current_path();
  // The new folder is empty, so the program can be found only beside itself.
  fs::current_path(temp.Path());
  EXPECT_EQ(LocateProgramFile("applib_tests"), program);  // found in the program folder
  EXPECT_EQ(LocateProgramFile("no-such-file.dll"), "no-such-file.dll");
  EXPECT_EQ(LocateProgramFile("/no/such/file"), "/no/such/file");
  fs::current_path(cwd);
}

TEST(MakeTempFileName, PrivateNewFilesWithPrefixInTheTempFolder) {
  TempFolder temp;
  const char* old = std::getenv("TMPDIR");
  // Copied at once, since setenv may invalidate the pointer; afterwards old only tells whether the
  // variable was set.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", temp.Path().c_str(), 1);

  const std::string first = MakeTempFileName();
  const std::string second = MakeTempFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(fs::path(first).parent_path(), temp.Path());
  EXPECT_EQ(fs::path(first).filename().string().substr(0, 3), "KBY");
  struct stat info {};
  ASSERT_EQ(stat(first.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  setenv("TMPDIR", (temp.Path() / "missing").c_str(), 1);
  EXPECT_EQ(MakeTempFileName(), "");
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
}

TEST(Conversions, ShortCutsAndGlobalBlocks) {
  EXPECT_EQ(MakeShortCut('S', ssCtrl), 0x4000 + 'S');
  EXPECT_EQ(MakeShortCut('S', ssCtrl | ssShift | ssAlt), 0xE000 + 'S');
  // Alt adds 0x8000, while the mouse button flag adds nothing.
  EXPECT_EQ(MakeShortCut(0x70, ssAlt | ssLeft), 0x8070);
  // A key code above 0xFF gives no shortcut at all, not one cut to 0x70.
  EXPECT_EQ(MakeShortCut(0x170, ssCtrl), 0);

  EXPECT_EQ(CopyGlobalHandle(nullptr), nullptr);
  GlobalHandle block = std::make_unique<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 0, 255});
  GlobalHandle copy = CopyGlobalHandle(block);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), block.get());
  EXPECT_EQ(*copy, *block);
}

}  // namespace
