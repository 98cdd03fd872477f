/*
 * Reads packed lists and does small jobs on Windows-1252 texts. Lookups, searches and conversion
 * of packed lists all walk the bytes through PackedReader, which holds the rules for where an
 * entry and the list end. Matching of packed texts folds case and accents, while wildcard matching
 * folds ASCII letters only. The routines that drop characters share Filtered and differ just in
 * the test they hand it.
 */
#include "base/strutil.h"

#include <cstdint>
#include <cstring>

#include "base/asciichar.h"
#include "platform/cp1252.h"

namespace {

struct PackedEntry {
  int id;
  std::string_view text;
};

// Walks the entries of a packed list; false once the list ends.
class PackedReader {
 public:
  explicit PackedReader(std::string_view list) : list_(list) {}
  // For the bytes 1 "Yes" 0 2 "No" 0 0 this gives (1, "Yes") and (2, "No"); the last zero is then
  // taken as an identifier with an empty text, which ends the list. Callers must stop at the first
  // false, since the position has already moved past the end mark. The entry's text points into
  // the list and is valid only as long as those bytes are.
  bool Next(PackedEntry& entry) {
    if (pos_ >= list_.size()) return false;
    entry.id = static_cast<unsigned char>(list_[pos_++]);
    std::size_t end = list_.find('\0', pos_);
    if (end == std::string_view::npos) end = list_.size();
    entry.text = list_.substr(pos_, end - pos_);
    // May land one past the size when the last text has no zero; the test at the top of the next
    // call covers that.
    pos_ = end + 1;
    return !entry.text.empty();
  }

 private:
  std::string_view list_;
  std::size_t pos_ = 0;
};

// The part of an entry's text that must start the searched text.
std::string_view EntryKey(std::string_view text) {
  std::size_t colon = text.find(':');
  // A text starting with ":" is used whole, because an empty key would be a prefix of every text.
  if (colon == std::string_view::npos || colon == 0) return text;
  return text.substr(0, colon);
}

bool IsLetter(unsigned char c) {
  char ch = static_cast<char>(c);
  // A character that either case table changes has a case partner and so is a letter.
  if (platform::cp1252::ToUpper(ch) != ch || platform::cp1252::ToLower(ch) != ch) return true;
  // Letters without a case partner: ƒ ª µ º ß.
  return c == 0x83 || c == 0xAA || c == 0xB5 || c == 0xBA || c == 0xDF;
}

template <typename Keep>
std::string Filtered(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (keep(c)) out += c;
  }
  return out;
}

}  // namespace

std::string LookupPackedText(std::string_view list, int id) {
  PackedReader reader(list);
  PackedEntry entry;
  while (reader.Next(entry)) {
    if (entry.id == id) return std::string(entry.text);
  }
  return {};
}

std::string GetZeroListItem(std::string_view list, int index) {
  if (index < 0) return {};
  std::size_t pos = 0;
  for (int i = 0; pos < list.size(); ++i) {
    std::size_t end = list.find('\0', pos);
    if (end == std::string_view::npos) end = list.size();
    // Tested before the index, so an end mark at the wanted position gives an empty text and
    // nothing behind it is reached.
    if (end == pos) return {};  // the empty text ends the list
    if (i == index) return std::string(list.substr(pos, end - pos));
    pos = end + 1;
  }
  return {};
}

bool FindPackedText(std::string_view text, std::string_view list, int& id, bool substring) {
  id = -1;
  if (text.empty() || list.empty()) return false;
  const std::string folded = platform::cp1252::FoldAccentsUpper(text);
  PackedEntry entry;
  for (PackedReader reader(list); reader.Next(entry);) {
    // The first fitting entry wins, so order in the list matters: with "MA" listed before "MARCH",
    // the text "March" gives the identifier of "MA".
    if (folded.starts_with(platform::cp1252::FoldAccentsUpper(EntryKey(entry.text)))) {
      id = entry.id;
      return true;
    }
  }
  if (!substring) return false;
  // A new reader starts again from the first entry. This pass compares the whole entry text,
  // including what follows a ":".
  for (PackedReader reader(list); reader.Next(entry);) {
    if (folded.find(platform::cp1252::FoldAccentsUpper(entry.text)) != std::string::npos) {
      id = entry.id;
      return true;
    }
  }
  return false;
}

std::unique_ptr<TStringList> PackedListToStrings(std::string_view list, bool numbered) {
  static constexpr char kNumbers[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::unique_ptr<TStringList> strings;
  PackedEntry entry;
  for (PackedReader reader(list); reader.Next(entry);) {
    // Made at the first entry, so that a list without entries leaves the pointer null.
    if (!strings) strings = std::make_unique<TStringList>();
    std::string line;
    int position = strings->Count();
    // kNumbers has 36 characters: position 10 gives "A" and 35 gives "Z". Later entries are still
    // added, without a prefix.
    if (numbered && position < 36) {
      line += kNumbers[position];
      line += ". ";
    }
    line += entry.text;
    // The identifier itself is stored in the pointer's place, not an address; it must not be
    // dereferenced.
    strings->AddObject(line, reinterpret_cast<void*>(static_cast<std::intptr_t>(entry.id)));
  }
  return strings;
}

int PackedItemID(const TStringList& strings, int index) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(strings.Objects(index)));
}

int CompareBytes(const void* p1, const void* p2, std::size_t count) {
  // Returns before memcmp, which needs valid pointers even for a count of 0.
  if (count == 0) return 0;
  int result = std::memcmp(p1, p2, count);  // compares as unsigned char
  return result == 0 ? 0 : (result > 0 ? 1 : -1);
}

char GetAccelChar(std::string_view caption) {
  std::size_t at = caption.find('&');
  // An "&" as the last character has nothing after it and counts as none.
  if (at == std::string_view::npos || at + 1 >= caption.size()) return '\0';
  return platform::cp1252::ToUpper(caption[at + 1]);
}

int MatchWildcard(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return kMatchNone;
  int result = kMatchExact;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == '?' || b[i] == '?') {
      // The loop goes on, because a later difference still has to win: ".S03" against ".S?3" is a
      // wildcard match, against ".S?4" none.
      result = kMatchWildcard;
    } else if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
      return kMatchNone;
    }
  }
  return result;
}

int MatchExtensionList(std::string_view name, std::string_view filters) {
  std::size_t pos = 0;
  while (pos < filters.size()) {
    std::size_t end = filters.find(';', pos);
    if (end == std::string_view::npos) end = filters.size();
    std::string_view filter = filters.substr(pos, end - pos);
    std::size_t dot = filter.find('.');
    // An empty filter equals only an empty name, so a filter without "." matches a name that has
    // no extension.
    filter = dot == std::string_view::npos ? std::string_view() : filter.substr(dot);
    int result = MatchWildcard(name, filter);
    if (result != kMatchNone) return result;
    pos = end + 1;
  }
  return kMatchNone;
}

std::string NewlinesToBlanks(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

int PosFrom(std::string_view text, int start, char ch) {
  // Turns the 1-based start into an offset; 0 and negative starts search from the beginning. In
  // "a.b" with start 2, the "." is found at offset 1 and returned as 2.
  std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  if (from >= text.size()) return 0;
  std::size_t at = text.find(ch, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

std::string CollapseSeparators(std::string_view text) {
  std::size_t first = text.find_first_not_of(" ,");
  if (first == std::string_view::npos) return {};
  std::string out;
  for (char c : text.substr(first)) {
    // Compared with the last character kept, so a blank after a comma survives: "a,, b ," becomes
    // "a, b ," here and "a, b" after the trim below.
    if ((c == ' ' || c == ',') && !out.empty() && out.back() == c) continue;
    out += c;
  }
  std::size_t last = out.find_last_not_of(" ,:");
  // A text of colons alone passes the first test but has nothing left to keep, so it is emptied
  // here.
  out.erase(last == std::string::npos ? 0 : last + 1);
  return out;
}

std::string StripAmpersands(std::string_view text) { return RemoveChar(text, '&'); }

std::string AlphaNumericOnly(std::string_view text) {
  return Filtered(text, [](char c) { return (c >= '0' && c <= '9') || IsLetter(static_cast<unsigned char>(c)); });
}

std::string RemoveBlanksAndCR(std::string_view text) {
  return Filtered(text, [](char c) { return c != ' ' && c != '\r'; });
}

std::string RemoveChar(std::string_view text, char ch) {
  return Filtered(text, [ch](char c) { return c != ch; });
}

char LowerChar(char ch) { return platform::cp1252::ToLower(ch); }
char UpperChar(char ch) { return platform::cp1252::ToUpper(ch); }

std::string AsciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}
