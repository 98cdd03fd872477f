/*
 * Answers questions about files and the running program from the Linux file system and the dynamic
 * loader, and offers a few small conversions. Failures are reported through the result, as an
 * empty string, a null handle, a zero-filled record or the unchanged name, and no message is
 * given. The path functions share IsExisting and AbsoluteText, and the registry key and
 * program-folder lookup build on ProgramFileName and ModuleFileName. The one piece of state kept
 * between calls is the cached registry key.
 */
#include "app/lib/core/winutil.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <link.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/identifiers.h"

namespace fs = std::filesystem;

namespace {

// stat follows symbolic links, so a link to a missing target counts as missing. Without
// foldersCount only directories are refused.
bool IsExisting(const std::string& path, bool foldersCount) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && (foldersCount || !S_ISDIR(info.st_mode));
}

// The normalising works on the text alone: ".." removes the component before it even where that is
// a symbolic link.
std::string AbsoluteText(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? std::string() : absolute.lexically_normal().string();
}

std::string ReadLink(const char* path) {
  char buffer[PATH_MAX];
  // readlink writes no terminating zero, so the returned size must set the string's length.
  const ssize_t size = readlink(path, buffer, sizeof(buffer));
  return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

// "a.b.c.d" with four numbers of 0 to 65535 each.
bool ParseVersion(const std::string& text, std::uint32_t parts[4]) {
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t digits = 0;
    std::uint32_t value = 0;
    // The limit of six digits keeps value at 999999 or less, so it cannot overflow. A seventh
    // digit stays unread and then fails the test for a dot or for the end of the text.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
      value = value * 10 + static_cast<std::uint32_t>(text[at++] - '0');
      ++digits;
    }
    if (digits == 0 || value > 0xFFFF) return false;
    parts[i] = value;
    if (i < 3 && (at >= text.size() || text[at++] != '.')) return false;
  }
  while (at < text.size() && (text[at] == '\n' || text[at] == '\r' || text[at] == ' ')) ++at;
  return at == text.size();
}

}  // namespace

std::string AppRegistryKeyFor(const std::string& programPath) {
  std::string name = fs::path(programPath).filename().string();
  // Without a dot, find gives npos and the whole name is kept.
  name = name.substr(0, name.find('.'));
  return std::string("\\Software\\") + ids::kMakerName + "\\" + name;
}

std::string AppRegistryKey() {
  static std::once_flag once;
  static std::string key;
  // Threads that arrive during the first call wait here until the key is complete.
  std::call_once(once, [] { key = AppRegistryKeyFor(ProgramFileName()); });
  return key;
}

std::string LocateProgramFile(const std::string& fileName) {
  // A relative name is tried against the current directory first, so a file there wins over one in
  // the program folder.
  if (IsExisting(fileName, false)) return AbsoluteText(fileName);
  if (fileName.empty() || fileName.front() == '/') return fileName;
  const std::string inProgramFolder = (fs::path(ModuleFileName()).parent_path() / fileName).string();
  return IsExisting(inProgramFolder, false) ? inProgramFolder : fileName;
}

void GetFixedFileInfo(const std::string& fileName, VS_FIXEDFILEINFO& info) {
  // Clearing first means that each early return below leaves a zero signature, by which a caller
  // can tell that no version was found.
  info = VS_FIXEDFILEINFO{};
  if (fileName.empty()) return;
  std::ifstream in(fileName + ".version");
  std::string text;
  if (!in || !std::getline(in, text)) return;
  std::uint32_t parts[4];
  if (!ParseVersion(text, parts)) return;
  info.dwSignature = kFixedFileInfoSignature;
  info.dwStrucVersion = 0x00010000;
  info.dwFileVersionMS = info.dwProductVersionMS = (parts[0] << 16) | parts[1];
  info.dwFileVersionLS = info.dwProductVersionLS = (parts[2] << 16) | parts[3];
}

std::string FileVersionText(const std::string& fileName) {
  VS_FIXEDFILEINFO info;
  GetFixedFileInfo(fileName, info);
  return std::to_string(info.dwFileVersionMS >> 16) + "." + std::to_string(info.dwFileVersionMS & 0xFFFF) + "." +
         std::to_string(info.dwFileVersionLS >> 16) + "." + std::to_string(info.dwFileVersionLS & 0xFFFF);
}

std::string LongPathName(const std::string& path) { return IsExisting(path, false) ? AbsoluteText(path) : ""; }

std::string LongFileNamePart(const std::string& path) {
  if (!IsExisting(path, true)) return "";
  fs::path absolute = fs::path(AbsoluteText(path));
  // A path with a trailing slash has no file name: "/tmp/data/" takes "data" from its parent path
  // instead.
  return absolute.has_filename() ? absolute.filename().string() : absolute.parent_path().filename().string();
}

std::string ShortPathName(const std::string& path) { return IsExisting(path, true) ? AbsoluteText(path) : ""; }

std::string ModuleFileName() {
  Dl_info info{};
  link_map* map = nullptr;
  // The loader is asked which module contains this function's own address; a name that is not
  // absolute is passed over.
  if (dladdr1(reinterpret_cast<void*>(&ModuleFileName), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) &&
      map && map->l_name && map->l_name[0] == '/') {
    return map->l_name;
  }
  // The main program's own entry has no name of its own.
  return ProgramFileName();
}

std::string ProgramFileName() { return ReadLink("/proc/self/exe"); }

std::string MakeTempFileName() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "";
  std::string pattern = (fs::path(folder) / "KBYXXXXXX.tmp").string();
  // mkstemps needs the six X's directly before the suffix, whose length is 4 for ".tmp". It writes
  // the chosen letters into pattern, which is then the name to return.
  const int fd = mkstemps(pattern.data(), 4);  // creates the file with mode 0600
  if (fd < 0) return "";
  close(fd);
  return pattern;
}

std::uint16_t MakeShortCut(std::uint16_t key, TShiftState shift) {
  // With the high byte clear, the additions below touch separate bits and cannot overflow: 0x41
  // with Shift and Ctrl gives 0x6041.
  if (key & 0xFF00) return 0;
  std::uint16_t result = key;
  if (shift & ssShift) result += 0x2000;
  if (shift & ssCtrl) result += 0x4000;
  if (shift & ssAlt) result += 0x8000;
  return result;
}

GlobalHandle CopyGlobalHandle(const GlobalHandle& handle) {
  if (!handle) return nullptr;
  return std::make_unique<std::vector<std::uint8_t>>(*handle);
}
