#include "base/privateprofile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/cp1252.h"
#include "platform/fileaccess.h"
#include "platform/trim.h"

namespace privateprofile {
namespace {

enum class LineKind { Other, Header, Entry };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string name;   // section name of a header, value name of an entry
  std::string value;  // value of an entry
};

ParsedLine ParseLine(std::string_view raw) {
  ParsedLine parsed;
  const std::string_view line = platform::Trim(raw);
  if (line.empty() || line.front() == ';') return parsed;
  if (line.front() == '[') {
    std::string_view inner = line.substr(1);
    if (const auto close = inner.find(']'); close != std::string_view::npos) inner = inner.substr(0, close);
    parsed.kind = LineKind::Header;
    parsed.name = std::string(platform::Trim(inner));
    return parsed;
  }
  if (const auto equals = line.find('='); equals != std::string_view::npos) {
    parsed.kind = LineKind::Entry;
    parsed.name = std::string(platform::Trim(line.substr(0, equals)));
    parsed.value = std::string(platform::Trim(line.substr(equals + 1)));
  }
  return parsed;
}

// The file's lines and its line ending, kept so that a rewrite changes only
// the lines it means to.
struct Document {
  std::vector<std::string> lines;
  std::string eol = "\n";

  explicit Document(std::string_view text) {
    if (const auto lf = text.find('\n'); lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
      eol = "\r\n";
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines.emplace_back(line);
      start = end + 1;
    }
  }

  std::string Text() const {
    std::string text;
    for (const auto& line : lines) text += line + eol;
    return text;
  }

  // Index of the first header of that section, -1 when none.
  int FindSection(const std::string& section) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const ParsedLine parsed = ParseLine(lines[i]);
      if (parsed.kind == LineKind::Header && platform::cp1252::SameText(parsed.name, section)) return int(i);
    }
    return -1;
  }

  // One past the last line of the section whose header is at `header`.
  int SectionEnd(int header) const {
    int i = header + 1;
    while (i < int(lines.size()) && ParseLine(lines[std::size_t(i)]).kind != LineKind::Header) ++i;
    return i;
  }

  int FindEntry(int header, const std::string& name) const {
    for (int i = header + 1, end = SectionEnd(header); i < end; ++i) {
      const ParsedLine parsed = ParseLine(lines[std::size_t(i)]);
      if (parsed.kind == LineKind::Entry && platform::cp1252::SameText(parsed.name, name)) return i;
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
  if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0])
    return std::string(value.substr(1, n - 2));
  return std::string(value);
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> ReadValue(const std::filesystem::path& file, const std::string& section,
                                     const std::string& name) {
  const auto doc = Load(file);
  if (!doc) return std::nullopt;
  const int header = doc->FindSection(section);
  if (header < 0) return std::nullopt;
  const int entry = doc->FindEntry(header, name);
  if (entry < 0) return std::nullopt;
  return Unquote(ParseLine(doc->lines[std::size_t(entry)]).value);
}

std::vector<std::string> SectionNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  if (const auto doc = Load(file)) {
    for (const auto& line : doc->lines) {
      ParsedLine parsed = ParseLine(line);
      if (parsed.kind == LineKind::Header) names.push_back(std::move(parsed.name));
    }
  }
  return names;
}

std::vector<std::string> ValueNames(const std::filesystem::path& file, const std::string& section) {
  std::vector<std::string> names;
  const auto doc = Load(file);
  if (!doc) return names;
  const int header = doc->FindSection(section);
  if (header < 0) return names;
  for (int i = header + 1, end = doc->SectionEnd(header); i < end; ++i) {
    ParsedLine parsed = ParseLine(doc->lines[std::size_t(i)]);
    if (parsed.kind == LineKind::Entry) names.push_back(std::move(parsed.name));
  }
  return names;
}

bool WriteValue(const std::filesystem::path& file, const std::string& section, const std::string& name,
                const std::string& value) {
  if (HasLineBreak(section) || HasLineBreak(name) || HasLineBreak(value)) return false;
  return ChangeTextFile(file, [&](std::string& text) {
    Document doc(text);
    const int header = doc.FindSection(section);
    if (header < 0) {
      if (!doc.lines.empty() && !platform::Trim(doc.lines.back()).empty()) doc.lines.emplace_back();
      doc.lines.push_back("[" + section + "]");
      doc.lines.push_back(name + "=" + value);
    } else if (const int entry = doc.FindEntry(header, name); entry >= 0) {
      const std::string line = ParseLine(doc.lines[std::size_t(entry)]).name + "=" + value;
      if (line == doc.lines[std::size_t(entry)]) return false;
      doc.lines[std::size_t(entry)] = line;
    } else {
      // After the section's last non-blank line, so a blank line before the
      // next header stays where it is.
      int at = doc.SectionEnd(header);
      while (at > header + 1 && platform::Trim(doc.lines[std::size_t(at - 1)]).empty()) --at;
      doc.lines.insert(doc.lines.begin() + at, name + "=" + value);
    }
    text = doc.Text();
    return true;
  });
}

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
    doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + doc.SectionEnd(header));
    text = doc.Text();
    return true;
  });
}

bool ChangeTextFile(const std::filesystem::path& file, const std::function<bool(std::string&)>& change) {
  std::error_code error;
  // Replace the file a symbolic link points at, not the link itself.
  std::filesystem::path target = file;
  if (std::filesystem::is_symlink(file, error)) {
    target = std::filesystem::canonical(file, error);
    if (error) return false;
  }
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  platform::UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.Valid()) return false;
  platform::FileLock lock(folderFd.Get(), platform::LockMode::Exclusive);
  if (!lock.Locked()) return false;

  std::string text;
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
    return false;
  }
  if (!change(text)) return true;
  return platform::AtomicReplace(target, text, mode);
}

}  // namespace privateprofile
