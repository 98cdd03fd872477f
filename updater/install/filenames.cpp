/*
 * Keeps names from URLs and patch files inside their folder, tells real folders from links and
 * lists files by mask. The plain-name check is shared: downloads apply it to the decoded name, the
 * backup and the installation to the names in patch records. Failures of the file system come back
 * as false or a shorter list, not as exceptions from its calls.
 */
#include "updater/install/filenames.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "platform/filenamepart.h"
#include "platform/hexdigits.h"

namespace {

namespace fs = std::filesystem;

// Form-encoded decoding; an escape that is no byte from 1 to 255 is dropped
// with the characters it covers.
std::string DecodeFormComponent(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] != '%') {
      decoded += text[i];
    } else {
      const int byte = platform::HexByteValue(text, i + 1);
      // Zero is dropped as well as an invalid escape, so decoding never puts a NUL into the name.
      if (byte > 0) decoded += static_cast<char>(byte);
      i += std::min<std::size_t>(2, text.size() - 1 - i);
    }
  }
  return decoded;
}

bool Visible(const fs::path& path) { return path.filename().string().front() != '.'; }

bool MatchesMask(const std::string& name, const std::string& mask) {
  return mask == kEveryFileMask || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

bool patch::IsPlainFileName(const std::string& name) {
  // "\" is refused too, although it is an ordinary character in a Linux file name.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string patch::PathIn(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

bool patch::IsRealFolder(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow a link at the end of the path; links among its parent folders
  // are still followed. A missing path or an error gives false.
  return fs::symlink_status(path, error).type() == fs::file_type::directory;
}

std::optional<std::string> UrlToFileName(const std::string& folder, const std::string& url) {
  const std::string name = DecodeFormComponent(std::string(platform::FileNamePart(url)));
  // Checked after decoding: "..%2Fx" has no separator until it becomes "../x", which is refused
  // here.
  if (!patch::IsPlainFileName(name)) return std::nullopt;
  return folder.empty() ? name : patch::PathIn(folder, name);
}

void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& files, bool recurse) {
  // A folder that cannot be opened leaves the iterator at its end, so it adds nothing.
  std::error_code error;
  std::vector<fs::path> subfolders;
  std::vector<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entryError;
    if (!Visible(it->path())) continue;
    if (it->is_directory(entryError)) {
      if (recurse) subfolders.push_back(it->path());
    } else if (it->is_regular_file(entryError) && MatchesMask(it->path().filename().string(), mask)) {
      found.push_back(patch::PathIn(folder, it->path().filename().string()));
    }
  }
  std::sort(subfolders.begin(), subfolders.end());
  for (const fs::path& subfolder : subfolders) FindFiles(subfolder.string(), mask, files, recurse);
  // All paths here share one folder prefix, so this orders by name, byte by byte: "B" comes before
  // "a".
  std::sort(found.begin(), found.end());
  // Appended after the subfolders' files: with recursion, "b", "a" and "sub/z" come out as
  // "sub/z", "a", "b".
  files.insert(files.end(), found.begin(), found.end());
}
