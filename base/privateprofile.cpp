/*
 * Reads and edits INI-style text files as lists of lines, reparsing the lines on each call with
 * nothing cached in between. Readers load the file without taking a lock, find the section header,
 * then look for the entry up to the next header. Writers hand ChangeTextFile a callback that edits
 * the text in memory; it holds an exclusive lock on the folder from before the read until after
 * the replacement, so writers going through it do not lose each other's changes. A callback that
 * returns false means there is nothing to write, which still counts as success.
 */
#include "base/privateprofile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "base/inilines.h"
#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/trim.h"

namespace privateprofile {
namespace {

// The file's lines and its line ending, kept so that a rewrite changes only
// the lines it means to.
struct Document {
  std::vector<std::string> lines;
  std::string eol = "\n";

  explicit Document(std::string_view text) : eol(IniLineEnd(text)) {
    for (const std::string_view line : SplitIniLines(text)) lines.emplace_back(line);
  }

  // Every line gets the same ending, the last one included.
  std::string Text() const {
    std::string text;
    for (const auto& line : lines) text += line + eol;
    return text;
  }

  // Index of the first header of that section, -1 when none.
  int FindSection(const std::string& section) const {
    // The first match wins, so entries under a later header of the same name are not found by
    // lookups.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TIniLine parsed = ParseIniLine(lines[i]);
      if (parsed.Kind == TIniLineKind::Section && platform::cp1252::SameText(parsed.Name, section)) return int(i);
    }
    return -1;
  }

  // One past the last line of the section whose header is at `header`.
  int SectionEnd(int header) const {
    // For a header directly followed by another, or on the last line, this is header + 1, an empty
    // range.
    int i = header + 1;
    while (i < int(lines.size()) && ParseIniLine(lines[std::size_t(i)]).Kind != TIniLineKind::Section) ++i;
    return i;
  }

  int FindEntry(int header, const std::string& name) const {
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i) {
      const TIniLine parsed = ParseIniLine(lines[std::size_t(i)]);
      if (parsed.Kind == TIniLineKind::Entry && platform::cp1252::SameText(parsed.Name, name)) return i;
    }
    return -1;
  }
};

std::optional<Document> Load(const std::filesystem::path& file) {
  auto text = platform::ReadWholeFile(file);
  if (!text) return std::nullopt;
  return Document(*text);
}

std::string Unquote(std::string_view value) {
  const std::size_t n = value.size();
  // Only one matching pair is removed; a lone quote character or a mismatched pair stays as it is.
  if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0])
    return std::string(value.substr(1, n - 2));
  return std::string(value);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// An unreadable file, an absent section and an absent entry all give the same empty result.
std::optional<std::string> ReadValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& name) {
  const auto doc = Load(file);
  if (!doc) return std::nullopt;
  const int header = doc->FindSection(section);
  if (header < 0) return std::nullopt;
  const int entry = doc->FindEntry(header, name);
  if (entry < 0) return std::nullopt;
  return Unquote(ParseIniLine(doc->lines[std::size_t(entry)]).Value);
}

std::vector<std::string> SectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  if (const auto doc = Load(file)) {
    for (const auto& line : doc->lines) {
      TIniLine parsed = ParseIniLine(line);
      if (parsed.Kind == TIniLineKind::Section) names.push_back(std::move(parsed.Name));
    }
  }
  return names;
}

// A name that occurs twice in the section is listed twice, though ReadValue returns the first
// one's value.
std::vector<std::string> ValueNames(const std::filesystem::path& file, const std::string& section) {
  std::vector<std::string> names;
  const auto doc = Load(file);
  if (!doc) return names;
  const int header = doc->FindSection(section);
  if (header < 0) return names;
  for (int i = header + 1, end = doc->SectionEnd(header); i < end; ++i) {
    TIniLine parsed = ParseIniLine(doc->lines[std::size_t(i)]);
    if (parsed.Kind == TIniLineKind::Entry) names.push_back(std::move(parsed.Name));
  }
  return names;
}

bool WriteValue(const std::filesystem::path& file, const std::string& section, const std::string& name,
                const std::string& value) {
  // A line break would split the text into further lines, which could then be read as entries or
  // headers of their own.
  if (HasLineBreak(section) || HasLineBreak(name) || HasLineBreak(value)) return false;
  return ChangeTextFile(file, [&](std::string& text) {
    Document doc(text);
    const int header = doc.FindSection(section);
    if (header < 0) {
      // A blank line separates the new section from the text before it, unless the file is empty
      // or already ends with one.
      if (!doc.lines.empty() && !platform::Trim(doc.lines.back()).empty()) doc.lines.emplace_back();
      doc.lines.push_back("[" + section + "]");
      doc.lines.push_back(name + "=" + value);
    } else if (const int entry = doc.FindEntry(header, name); entry >= 0) {
      // The name is taken from the file's line, so its spelling there survives when the caller's
      // differs.
      const std::string line = ParseIniLine(doc.lines[std::size_t(entry)]).Name + "=" + value;
      if (line == doc.lines[std::size_t(entry)]) return false;
      doc.lines[std::size_t(entry)] = line;
    } else {
      // After the section's last non-blank line, so a blank line before the
      // next header stays where it is.
      int at = doc.SectionEnd(header);
      while (at > header + 1 && platform::Trim(doc.lines[std::size_t(at - 1)]).empty()) --at;
      // With the header at 3, entries at 4 and 5, a blank at 6 and the next header at 7, the index
      // falls from 7 to 6 and the entry goes before the blank. In a section without entries or
      // comments it lands right below the header.
      doc.lines.insert(doc.lines.begin() + at, name + "=" + value);
    }
    text = doc.Text();
    return true;
  });
}

// Removes the first matching entry only; an absent section or entry is a success without a write.
bool DeleteValue(const std::filesystem::path& file, const std::string& section, const std::string& name) {
  return ChangeTextFile(file, [&](std::string& text) {
    Document doc(text);
    const int header = doc.FindSection(section);
    const int entry = header < 0 ? -1 : doc.FindEntry(header, name);
    if (entry < 0) return false;
    doc.lines.erase(doc.lines.begin() + entry);
    text = doc.Text();
    return true;
  });
}

bool DeleteSection(const std::filesystem::path& file, const std::string& section) {
  return ChangeTextFile(file, [&](std::string& text) {
    Document doc(text);
    const int header = doc.FindSection(section);
    if (header < 0) return false;
    // The range takes in the section's comments and blank lines and stops before the next header.
    doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + doc.SectionEnd(header));
    text = doc.Text();
    return true;
  });
}

// True means the file was replaced or needed no change, false that it could not be locked, read or
// written. The callback runs with the folder lock held and gets empty text when the file does not
// exist.
bool ChangeTextFile(const std::filesystem::path& file, const std::function<bool(std::string&)>& change) {
  std::error_code error;
  // Replace the file a symbolic link points at, not the link itself.
  std::filesystem::path target = file;
  if (std::filesystem::is_symlink(file, error)) {
    // A link whose target is missing fails here, so no file is created through it.
    target = std::filesystem::canonical(file, error);
    if (error) return false;
  }
  std::filesystem::path folder = target.parent_path();
  // A bare file name has no parent path, and opening an empty path would fail.
  if (folder.empty()) folder = ".";

  platform::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.Valid()) return false;
  // The folder can be locked even when the file does not exist yet.
  platform::FileLock lock(folderFd.Get(), platform::LockMode::Exclusive);
  if (!lock.Locked()) return false;

  std::string text;
  // A newly created file is for its owner only; an existing one passes on its own permission bits
  // below.
  mode_t mode = 0600;
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    // A file the user made read-only is not written.
    if (!S_ISREG(info.st_mode) || access(target.c_str(), W_OK) != 0) return false;
    mode = info.st_mode & 07777;
    auto existing = platform::ReadWholeFile(target);
    if (!existing) return false;
    text = std::move(*existing);
  } else if (errno != ENOENT) {
    // Only a missing file may count as empty; going on after another error could replace content
    // that was never read.
    return false;
  }
  if (!change(text)) return true;
  return platform::AtomicReplace(target, text, mode);
}

}  // namespace privateprofile
