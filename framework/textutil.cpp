#include "framework/textutil.h"

#include "base/crc32.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "framework/amount.h"
#include "framework/stream.h"
#include "platform/cp1252.h"
#include "platform/exception.h"
#include "platform/registry.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string RemoveChars(std::string_view text, std::string_view unwanted) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (unwanted.find(c) == std::string_view::npos) result += c;
  }
  return result;
}

void TrimRightBlanks(std::string& text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
}

// ---- date and time texts of the fixed-width fields ----

std::string TwoDigits(int value) {
  std::string text = std::to_string(value % 100);
  return text.size() < 2 ? "0" + text : text;
}

// Formats a picture made only of runs of the letters y, m, d, h, n and s as
// the class library's date formatting does: y or yy a two-digit year, three
// or more y the four-digit year; one letter of the others the number without
// a leading zero, two letters with one.
std::string FormatDayCountPicture(std::string_view picture, const DayCountParts& parts) {
  std::string result;
  size_t i = 0;
  while (i < picture.size()) {
    const char letter = picture[i];
    size_t count = 1;
    while (i + count < picture.size() && picture[i + count] == letter) ++count;
    i += count;
    if (letter == 'y') {
      if (count <= 2) {
        result += TwoDigits(parts.year);
      } else {
        std::string year = std::to_string(parts.year);
        result += std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year;
      }
      continue;
    }
    int value = 0;
    switch (letter) {
      case 'm': value = parts.month; break;
      case 'd': value = parts.day; break;
      case 'h': value = parts.hour; break;
      case 'n': value = parts.minute; break;
      case 's': value = parts.second; break;
      default: break;
    }
    result += count >= 2 ? TwoDigits(value) : std::to_string(value);
  }
  return result;
}

void PutPictureField(char* field, int highIndex, double date, std::string_view fullPicture) {
  if (field == nullptr || highIndex < 0) return;
  DayCountParts parts;
  if (!DecodeDayCount(date, parts)) return;
  const size_t letters = std::min(static_cast<size_t>(highIndex) + 1, fullPicture.size());
  PutTextField(field, highIndex, FormatDayCountPicture(fullPicture.substr(0, letters), parts), ' ');
}

// ---- CRC-32 ----

std::uint32_t UpdateCrc(std::uint32_t crc, const unsigned char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) crc = CRC32Update(bytes[i], crc);
  return crc;
}

// ---- folders ----

constexpr const char* kUserShellFolders =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const char* kShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A string value of the current user's hive, up to its terminating zero;
// empty when missing or not a string.
std::string ReadRegistryText(const std::string& keyPath, const std::string& name) {
  auto& store = platform::RegistryStore::ForHive(platform::Hive::CurrentUser);
  const std::optional<platform::RegValue> value = store.GetValue(keyPath, name);
  if (!value || (value->type != platform::RegType::String && value->type != platform::RegType::ExpandString)) {
    return {};
  }
  const std::string& data = value->data;
  return data.substr(0, data.find('\0'));
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

// The value of a shell-quoted assignment in user-dirs.dirs: "..." with \"
// \\ \$ and \` escapes, or an unquoted word.
std::string UnquoteShellValue(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::string(value.substr(0, value.find_first_of(" \t#")));
  std::string result;
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') break;
    if (c == '\\' && i + 1 < value.size()) {
      result += value[++i];
      continue;
    }
    result += c;
  }
  return result;
}

// A user-dirs.dirs path: "$HOME/..." or an absolute path; anything else is
// not a usable folder.
std::string ResolveUserDirPath(const std::string& value, const std::string& home) {
  if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
    return home.empty() ? std::string() : home + value.substr(5);
  }
  if (!value.empty() && value.front() == '/') return value;
  return {};
}

std::string DocumentsDirFromUserDirsFile(const std::string& home) {
  std::string configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    configHome = xdg;
  } else if (!home.empty()) {
    configHome = home + "/.config";
  } else {
    return {};
  }
  std::ifstream file(configHome + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(file, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t equals = line.find('=', start);
    if (equals == std::string::npos) continue;
    std::string_view key = std::string_view(line).substr(start, equals - start);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    if (key != "XDG_DOCUMENTS_DIR") continue;
    // The last assignment wins, as when the shell sources the file.
    found = ResolveUserDirPath(UnquoteShellValue(std::string_view(line).substr(equals + 1)), home);
  }
  return found;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// ---- Texts ----

std::string FoldAccentsUpper(std::string_view text) { return platform::cp1252::FoldAccentsUpper(text); }

std::string MakeOneLine(std::string_view text, int maxLength) {
  std::string result;
  size_t next = 0;
  while (next < text.size() && (maxLength < 0 || result.size() < static_cast<size_t>(maxLength))) {
    const char c = text[next++];
    if (c == '\r' || c == '\n') {
      if (!result.empty() && result.back() != ' ') result += ' ';
    } else {
      result += c;
    }
  }
  if (next < text.size()) result += "...";
  return result;
}

std::string RemoveLineBreaks(std::string_view text) { return RemoveChars(text, "\r\n"); }

std::string StripBlanksAndHyphens(std::string_view text) { return RemoveChars(text, "\r -"); }

std::string StripPathChars(std::string_view text) { return RemoveChars(text, "./:<>\\"); }

std::string FormatPersonName(std::string_view lastName, std::string_view firstName, std::string_view initial,
                             std::string_view defaultName) {
  if (lastName.empty() && firstName.empty()) return std::string(defaultName);
  std::string result(lastName);
  if (!lastName.empty() && !firstName.empty()) result += ", ";
  result += firstName;
  result += ' ';
  result += initial;
  TrimRightBlanks(result);
  return result;
}

std::int64_t ReadMaskDigits(std::string_view mask, std::string_view text) {
  const size_t length = std::min(mask.size(), text.size());
  std::int64_t number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (mask[i] != '#') continue;
    if (!IsDigit(text[i])) return 0;
    const int digit = text[i] - '0';
    if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return 0;
    number = number * 10 + digit;
  }
  return number;
}

std::string FillMaskDigits(std::string_view mask, std::int64_t number) {
  std::string result(mask);
  // The magnitude as unsigned, so the smallest 64-bit number has one too.
  std::uint64_t rest = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  for (size_t i = result.size(); i-- > 0;) {
    if (result[i] != '#') continue;
    result[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return result;
}

std::string IncrementTextNumber(std::string_view text) {
  // Adding 1 to the number of the digit positions is a decimal carry from the
  // rightmost digit; a carry out of the leftmost digit is dropped (9 gives 0).
  std::string result(text);
  for (size_t i = result.size(); i-- > 0;) {
    if (!IsDigit(result[i])) continue;
    if (result[i] != '9') {
      ++result[i];
      return result;
    }
    result[i] = '0';
  }
  return result;
}

int FindPackedTextExact(std::string_view list, std::string_view text) {
  if (list.empty() || text.empty()) return -1;
  const std::string wanted = FoldAccentsUpper(text);
  size_t position = 0;
  while (position + 1 < list.size()) {
    const auto code = static_cast<unsigned char>(list[position]);
    const size_t captionStart = position + 1;
    const size_t captionEnd = list.find('\0', captionStart);
    if (captionEnd == std::string_view::npos || captionEnd == captionStart) break;
    const std::string_view caption = list.substr(captionStart, captionEnd - captionStart);
    if (platform::cp1252::SameText(FoldAccentsUpper(caption), wanted)) return code;
    position = captionEnd + 1;
  }
  return -1;
}

// ---- Fixed-width fields ----

void PutDateField(char* field, int highIndex, double date) { PutPictureField(field, highIndex, date, "yyyymmdd"); }

void PutTimeField(char* field, int highIndex, double date) { PutPictureField(field, highIndex, date, "hhnnss"); }

void PutNumberField(char* field, int highIndex, std::int64_t number, char padChar) {
  if (field == nullptr || highIndex < 0) return;
  const size_t width = static_cast<size_t>(highIndex) + 1;
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), padChar);
  digits.copy(field, width);
}

void PutTextField(char* field, int highIndex, std::string_view text, char padChar) {
  if (field == nullptr || highIndex < 0) return;
  const size_t width = static_cast<size_t>(highIndex) + 1;
  const size_t copied = text.copy(field, width);
  std::fill(field + copied, field + width, padChar);
}

// ---- Checksums ----

std::uint32_t StringCRC32(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return UpdateCrc(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::uint32_t StreamCRC32(const TMemoryStream& stream) {
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  return UpdateCrc(0xFFFFFFFFu, bytes.data(), bytes.size());
}

// ---- Folders and files ----

std::string ExpandEnvironment(std::string_view text) {
  std::string result;
  size_t position = 0;
  while (position < text.size()) {
    const size_t open = text.find('%', position);
    if (open == std::string_view::npos) break;
    const size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    result.append(text.substr(position, open - position));
    const std::string name(text.substr(open + 1, close - open - 1));
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    if (value != nullptr) {
      result += value;
      position = close + 1;
    } else {
      // Not a variable: keep the text and let the closing "%" open the next one.
      result += '%';
      result += name;
      position = close;
    }
  }
  result.append(text.substr(position));
  return result;
}

std::string ShellFolderPath(const std::string& name, const std::string& defaultPath) {
  std::string path = ExpandEnvironment(ReadRegistryText(kUserShellFolders, name));
  if (path.empty()) path = ReadRegistryText(kShellFolders, name);
  return path.empty() ? defaultPath : path;
}

std::string XdgDocumentsFolder() {
  const std::string home = HomeFolder();
  std::string folder = DocumentsDirFromUserDirsFile(home);
  if (folder.empty()) {
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env != nullptr && *env == '/') folder = env;
  }
  if (folder.empty()) folder = home.empty() ? ProgramFolder() : home + "/Documents";
  return WithoutTrailingSlashes(folder);
}

std::string PersonalFolder() { return ShellFolderPath("Personal", XdgDocumentsFolder()); }

std::string UserDataFolder() {
  std::string folder = PersonalFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "My Caprisa Data/";
}

bool ForceFolders(const std::string& path, bool raiseOnError) {
  if (path.empty() || path.front() != '/') return false;
  size_t end = 0;
  while (end < path.size()) {
    end = path.find('/', end + 1);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(0, end);
    if (folder.back() == '/') continue;  // "//" in the path
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    const bool made = mkdir(folder.c_str(), 0777) == 0 ||
                      (errno == EEXIST && stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    if (!made) {
      if (raiseOnError) throw Exception(FormatMessage1("Unable to create directory: \"%s\"", path));
      return false;
    }
  }
  return true;
}

bool RenameToExtension(const std::string& fileName, const std::string& extension) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  const size_t slash = fileName.rfind('/');
  const size_t dot = fileName.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string target = (hasExtension ? fileName.substr(0, dot) : fileName) + extension;
  if (target == fileName) return true;
  // rename() replaces an existing file of the new name in one step.
  return std::rename(fileName.c_str(), target.c_str()) == 0;
}

std::string ExtractBaseName(std::string_view fileName) {
  const size_t separator = fileName.find_last_of("/\\:");
  if (separator != std::string_view::npos) fileName.remove_prefix(separator + 1);
  const size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}
