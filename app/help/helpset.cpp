/*
 * Reads and writes the two text indexes of a help set and answers lookups by context number.
 * Opening a set loads each file whole, cuts it into numbered lines and fills two maps; from then
 * on lookups use the maps and do not touch the disk. Page entries are checked by the same topic
 * parser when they are read and again when they are looked up, so a bad entry never becomes a
 * path.
 */
#include "app/help/helpset.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/filenamepart.h"

namespace help {
namespace {

// The whole file when it is there and not too large; else nothing.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // A missing file sets the error code instead of throwing. The size is checked before anything is
  // read, and a file of exactly the limit is still taken.
  if (error || size > kMaxHelpIndexBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each "NUMBER REST" line, REST without its line end; other lines skipped.
template <typename Take>
void ForEachNumberedLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Text shrinks by one line on each pass, which ends the loop. A last line without a line end
    // is still taken, and then text becomes empty.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::int32_t number = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    // The end test must come before *rest is read. "12 A.html" gives 12 and "A.html"; "12" alone,
    // " 12 A.html" and a number too large for 32 bits are skipped, while "12 " gives an empty
    // REST.
    if (error != std::errc() || rest == line.data() + line.size() || *rest != ' ') continue;
    take(number, line.substr(rest - line.data() + 1));
  }
}

// A pop-up text must stay on one line, because the reader splits at line ends and drops a closing
// carriage return. Doubling the backslash keeps a backslash followed by the letter n in the text
// apart from an escaped line end.
std::string EscapePopup(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UnescapePopup(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters of a pair are consumed, so the second half of a doubled backslash cannot
    // start another escape. Before any character but n or r the backslash is dropped; a single one
    // at the very end is kept.
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1] == 'r' ? '\r' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::filesystem::path HelpSetFolder(const std::filesystem::path& programFolder, std::string_view helpFileName) {
  std::string_view name = platform::FileNamePart(helpFileName);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes, so "A.B.chm" becomes "A.B". A name whose only dot is its first
  // character is kept whole, which avoids an empty folder name.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return programFolder / kHelpFolder / std::string(name);
}

bool IsHelpPageName(std::string_view name) {
  const std::string_view extension = kPageExtension;
  // The name must be longer than the extension, so ".html" alone fails. The comparison is exact:
  // "A.HTML" is refused.
  if (name.size() <= extension.size() || name.substr(name.size() - extension.size()) != extension) return false;
  if (name.front() == '.') return false;
  // Refusing both slashes keeps out names like "sub/a.html", since the page is later joined to the
  // set's folder. Bytes above 0x7F are allowed.
  for (const char ch : name)
    if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) <= ' ') return false;
  return true;
}

bool IsHelpAnchor(std::string_view anchor) {
  if (anchor.empty()) return false;
  for (const char ch : anchor) {
    const bool letterOrDigit = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!letterOrDigit && ch != '.' && ch != '-' && ch != '_') return false;
  }
  return true;
}

std::optional<THelpTopic> ParseHelpTopic(std::string_view text) {
  const std::size_t hash = text.find(kAnchorSeparator);
  THelpTopic topic{std::string(text.substr(0, hash)), {}};
  if (hash != std::string_view::npos) topic.Anchor = std::string(text.substr(hash + 1));
  // "A.html" passes with an empty anchor, but "A.html#" fails because a separator demands an
  // anchor. The split is at the first "#", so a second one lands in the anchor and is refused
  // there.
  if (!IsHelpPageName(topic.Page) || (hash != std::string_view::npos && !IsHelpAnchor(topic.Anchor)))
    return std::nullopt;
  return topic;
}

std::string HelpNamespace(std::string_view setName) {
  std::string name = "fiscora2003.help.";
  // Only A to Z are lowered, independent of the locale: "Ret2003" gives
  // "fiscora2003.help.ret2003".
  for (const char ch : setName) name += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return name;
}

std::string WriteContextPages(const TContextPages& pages) {
  std::ostringstream out;
  // The map's order makes the lines come out by ascending context, so equal maps give equal text.
  for (const auto& [context, page] : pages) out << context << ' ' << page << '\n';
  return out.str();
}

TContextPages ReadContextPages(std::string_view text) {
  TContextPages pages;
  ForEachNumberedLine(text, [&](std::int32_t context, std::string_view page) {
    // The text is kept unsplit once it is known to parse. When a context occurs twice, emplace
    // keeps the first line.
    if (ParseHelpTopic(page)) pages.emplace(context, std::string(page));
  });
  return pages;
}

std::string WritePopupTexts(const TPopupTexts& texts) {
  std::ostringstream out;
  for (const auto& [context, text] : texts) out << context << ' ' << EscapePopup(text) << '\n';
  return out.str();
}

TPopupTexts ReadPopupTexts(std::string_view text) {
  TPopupTexts texts;
  ForEachNumberedLine(
      text, [&](std::int32_t context, std::string_view popup) { texts.emplace(context, UnescapePopup(popup)); });
  return texts;
}

std::optional<THelpSet> THelpSet::Open(const std::filesystem::path& folder) {
  // The context map alone decides whether there is a set. Without a readable pop-up file the set
  // still opens, and each pop-up lookup returns an empty text.
  const std::optional<std::string> map = ReadSmallFile(folder / kContextMapFile);
  if (!map) return std::nullopt;
  THelpSet set;
  set.folder_ = folder;
  set.pages_ = ReadContextPages(*map);
  if (const std::optional<std::string> popups = ReadSmallFile(folder / kPopupFile))
    set.popups_ = ReadPopupTexts(*popups);
  return set;
}

std::filesystem::path THelpSet::PageOf(std::int32_t context) const {
  const std::optional<THelpTopic> topic = TopicOf(context);
  // The anchor is left out here; a caller that needs the place on the page uses TopicOf.
  return topic ? folder_ / topic->Page : std::filesystem::path();
}

std::optional<THelpTopic> THelpSet::TopicOf(std::int32_t context) const {
  const auto found = pages_.find(context);
  return found == pages_.end() ? std::nullopt : ParseHelpTopic(found->second);
}

std::string THelpSet::PopupText(std::int32_t context) const {
  const auto found = popups_.find(context);
  return found == popups_.end() ? std::string() : found->second;
}

}  // namespace help
