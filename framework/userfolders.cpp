/*
 * Works out the folder for the user's documents and the data folder below it. UserDataFolder
 * builds on PersonalFolder, which asks ShellFolderPath for a registry value and supplies the
 * result of XdgDocumentsFolder as the default. That default comes from the user-dirs.dirs file,
 * then the environment, then the home folder, and last the program's own folder. The helpers
 * report a missing source as an empty string, which is what moves the search on to the next one.
 */
#include "framework/userfolders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "platform/registry.h"

namespace {

constexpr const char* kUserShellFolders =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const char* kShellFolders = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A string value of the current user's hive, up to its terminating zero;
// empty when missing or not a string.
std::string ReadRegistryText(const std::string& keyPath, const std::string& name) {
  auto& store = platform::RegistryStore::ForHive(platform::Hive::CurrentUser);
  const std::optional<platform::RegValue> value = store.GetValue(keyPath, name);
  // Other value types hold binary data that must not be read as a path.
  if (!value || (value->type != platform::RegType::String && value->type != platform::RegType::ExpandString)) {
    return {};
  }
  const std::string& data = value->data;
  return data.substr(0, data.find('\0'));
}

// HOME takes precedence, so a user can redirect the folder; the account database is asked only
// when it is unset or empty.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  // A return of 0 alone is not enough: getpwuid_r also returns 0 when there is no such user and
  // then leaves found null. The strings of entry lie in buffer, so the path is copied into the
  // returned string before buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

std::string ProgramFolder() {
  std::error_code error;
  // The overload with an error code does not throw when the link cannot be read; the result is
  // then empty.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

// The value of a shell-quoted assignment in user-dirs.dirs: "..." with \"
// \\ \$ and \` escapes, or an unquoted word.
std::string UnquoteShellValue(std::string_view value) {
  // An unquoted value ends at the first blank, tab or "#"; when none occurs, npos keeps all of it.
  if (value.empty() || value.front() != '"') return std::string(value.substr(0, value.find_first_of(" \t#")));
  std::string result;
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') break;
    // Takes the next character as it stands, so an escaped quote does not end the value. A
    // backslash at the very end has nothing to escape and is kept.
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
  // "$HOME" must be the whole value or be followed by a slash, so "$HOMEDIR/x" is not mistaken for
  // it. With the home "/home/u", "$HOME/Docs" gives "/home/u/Docs".
  if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
    return home.empty() ? std::string() : home + value.substr(5);
  }
  if (!value.empty() && value.front() == '/') return value;
  return {};
}

std::string DocumentsDirFromUserDirsFile(const std::string& home) {
  std::string configHome;
  // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    configHome = xdg;
  } else if (!home.empty()) {
    configHome = home + "/.config";
  } else {
    return {};
  }
  // If the file cannot be opened, the first getline fails and the result stays empty, so no
  // separate check is needed.
  std::ifstream file(configHome + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(file, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t equals = line.find('=', start);
    if (equals == std::string::npos) continue;
    // A view into line, valid only until the next getline overwrites it.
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

// Replaces %NAME% with the value of that environment variable and leaves unknown names as they
// are. In "%x%HOME%" with x unset, "%x" is kept and the second "%" then opens HOME. A lone "%" and
// the text after it are copied at the end.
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
  // Only this key has its variables expanded; the text from the fallback key is used as stored.
  std::string path = ExpandEnvironment(ReadRegistryText(kUserShellFolders, name));
  if (path.empty()) path = ReadRegistryText(kShellFolders, name);
  return path.empty() ? defaultPath : path;
}

std::string XdgDocumentsFolder() {
  const std::string home = HomeFolder();
  std::string folder = DocumentsDirFromUserDirsFile(home);
  if (folder.empty()) {
    // Only an absolute path counts, as a relative one would depend on the current directory.
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env != nullptr && *env == '/') folder = env;
  }
  if (folder.empty()) folder = home.empty() ? ProgramFolder() : home + "/Documents";
  return WithoutTrailingSlashes(folder);
}

// The default is an argument, so the XDG lookup runs even when the registry supplies the folder.
std::string PersonalFolder() { return ShellFolderPath("Personal", XdgDocumentsFolder()); }

std::string UserDataFolder() {
  std::string folder = PersonalFolder();
  // A folder from the registry may already end in a slash, since only the XDG default has its
  // trailing slashes removed.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "My Caprisa Data/";
}
