/*
 * Turns download URLs into local paths and lists the files of a folder by mask. A URL's last part
 * is decoded first and checked as a plain name afterwards, so an escape cannot bring in a
 * separator unnoticed. The listing collects one folder's entries, descends into its subfolders and
 * then appends its own matches, reporting no errors.
 */
#include "updater/engine/filenames.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr char kEveryName[] = "*.*";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
      const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
      // "%41" gives 4 * 16 + 1 = 65, "A"; "%00" is dropped because both digits are zero, and a
      // missing or invalid digit is -1.
      if (high >= 0 && low >= 0 && (high | low) != 0) decoded += static_cast<char>(high * 16 + low);
      // Skips the two characters after "%", or what is left of them: in "a%4" only one remains. As
      // i is below the size, the subtraction cannot wrap.
      i += std::min<std::size_t>(2, text.size() - 1 - i);
    }
  }
  return decoded;
}

bool Visible(const fs::path& path) { return path.filename().string().front() != '.'; }

bool MatchesMask(const std::string& name, const std::string& mask) {
  // fnmatch would demand a dot for "*.*", so a name such as "README" needs the direct comparison.
  return mask == kEveryName || fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

}  // namespace

bool patch::IsPlainFileName(const std::string& name) {
  // The length 3 is given because a plain literal would end at the NUL and leave it out of the
  // search.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string patch::PathIn(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + '/' + name;
}

std::optional<std::string> UrlToFileName(const std::string& folder, const std::string& url) {
  const std::size_t slash = url.find_last_of("/\\");
  const std::string name = DecodeFormComponent(slash == std::string::npos ? url : url.substr(slash + 1));
  if (!patch::IsPlainFileName(name)) return std::nullopt;
  return folder.empty() ? name : patch::PathIn(folder, name);
}

void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& files, bool recurse) {
  std::error_code error;
  std::vector<fs::path> subfolders;
  std::vector<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Kept apart from the loop's error, so that one unreadable entry does not end the listing.
    std::error_code entryError;
    if (!Visible(it->path())) continue;
    if (it->is_directory(entryError)) {
      if (recurse) subfolders.push_back(it->path());
    } else if (it->is_regular_file(entryError) && MatchesMask(it->path().filename().string(), mask)) {
      found.push_back(patch::PathIn(folder, it->path().filename().string()));
    }
  }
  std::sort(subfolders.begin(), subfolders.end());
  // The loop's iterator is gone by now, so no folder is held open during the descent.
  for (const fs::path& subfolder : subfolders) FindFiles(subfolder.string(), mask, files, recurse);
  std::sort(found.begin(), found.end());
  files.insert(files.end(), found.begin(), found.end());
}
