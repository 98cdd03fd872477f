/*
 * Translates between the keywords a print queue uses for its paper sources and the 16-bit bin
 * numbers a device mode holds. Nothing is remembered between calls: each lookup numbers the given
 * list afresh, so a number leads back to its keyword only with the same sources in the same order.
 * Standard keywords are the exception, as their numbers do not depend on the list. The queue's
 * sources themselves come from a library entry looked up at run time.
 */
#include "app/lib/printer/qt/papersources.h"

#include <cctype>
#include <string_view>

#include "app/lib/libraries/qt/programlibrary.h"
#include "app/lib/printer/qt/printsystemlibrary.h"
#include "base/asciichar.h"

namespace {

// The standard keywords with a fixed number each: first those a device mode
// has its own bin numbers for, then the rest.
struct KeywordNumber {
  std::string_view keyword;
  std::int16_t number;
};
// A chosen number lands in DefaultSource, which is kept in the registry, so changing one here
// would make stored choices select another source.
constexpr KeywordNumber kStandardSources[] = {
    {"top", 1},      {"bottom", 2},          {"middle", 3},   {"manual", 4},      {"envelope", 5},
    {"auto", 7},     {"large-capacity", 11}, {"main", 257},   {"alternate", 258}, {"by-pass-tray", 259},
    {"center", 260}, {"disc", 261},          {"hagaki", 262}, {"left", 263},      {"right", 264},
    {"rear", 265},   {"side", 266},          {"photo", 267},  {"main-roll", 268}, {"alternate-roll", 269},
};
// "tray-N" and "roll-N" are numbered from these bases.
constexpr std::string_view kTrayPrefix = "tray-";
// Slots run from 1 to 99, so trays take 301 to 399 and rolls 401 to 499, clear of the table above
// and of the queue's own numbers.
constexpr std::int16_t kTrayBase = 300;
constexpr std::string_view kRollPrefix = "roll-";
constexpr std::int16_t kRollBase = 400;
constexpr int kMaxNumberedSlot = 99;
// A queue's own keywords: this number onwards, in the queue's order.
constexpr std::int16_t kQueueSourceBase = 1000;

// The slot number N of "<prefix>N", or 0.
int SlotNumber(std::string_view keyword, std::string_view prefix) {
  if (keyword.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = keyword.substr(prefix.size());
  // "tray-10" gives 10, while "tray-", "tray-01" and "tray-100" give 0 and are numbered as the
  // queue's own keywords.
  if (digits.empty() || digits.size() > 2 || digits.front() == '0') return 0;
  int slot = 0;
  for (const char c : digits) {
    // The cast matters because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    slot = slot * 10 + (c - '0');
  }
  return slot <= kMaxNumberedSlot ? slot : 0;
}

// The fixed number of a standard keyword; 0 for a queue's own.
std::int16_t StandardNumber(std::string_view keyword) {
  for (const KeywordNumber& source : kStandardSources)
    if (source.keyword == keyword) return source.number;
  if (const int tray = SlotNumber(keyword, kTrayPrefix)) return static_cast<std::int16_t>(kTrayBase + tray);
  if (const int roll = SlotNumber(keyword, kRollPrefix)) return static_cast<std::int16_t>(kRollBase + roll);
  return 0;
}

// "large-capacity" reads "Large capacity"; "tray-1" reads "Tray 1".
std::string KeywordText(const std::string& keyword) {
  std::string text = keyword;
  for (char& c : text)
    if (c == '-' || c == '_') c = ' ';
  if (!text.empty()) text.front() = AsciiUpper(text.front());
  return text;
}

// Each source's number, in the queue's order.
std::vector<std::int16_t> SourceNumbers(const std::vector<TMediaSource>& sources) {
  std::vector<std::int16_t> numbers;
  std::int16_t next = kQueueSourceBase;
  for (const TMediaSource& source : sources) {
    const std::int16_t standard = StandardNumber(source.Keyword);
    // Only the queue's own keywords advance next: "tray-2", "acme", "auto", "foo" become 302,
    // 1000, 7, 1001.
    numbers.push_back(standard ? standard : next++);
  }
  return numbers;
}

}  // namespace

TProgramLibrary& PrintSystemLibrary() {
  static TProgramLibrary library(printsystem::kPrintSystemLibraryFile, "printing to a print queue");
  return library;
}

std::vector<TPaperBin> PaperBinsForSources(const std::vector<TMediaSource>& sources) {
  const std::vector<std::int16_t> numbers = SourceNumbers(sources);
  std::vector<TPaperBin> bins;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TMediaSource& source = sources[i];
    bins.push_back({source.Label.empty() ? KeywordText(source.Keyword) : source.Label, numbers[i]});
  }
  return bins;
}

// Empty when no source has the number; if a keyword is listed twice, the first match is taken.
std::string MediaSourceForBin(const std::vector<TMediaSource>& sources, std::int16_t number) {
  const std::vector<std::int16_t> numbers = SourceNumbers(sources);
  for (std::size_t i = 0; i < sources.size(); ++i)
    if (numbers[i] == number) return sources[i].Keyword;
  return {};
}

// 0 means the queue has no sources. A default that matches none of the keywords falls back to the
// first source.
std::int16_t DefaultBinNumber(const TQueueSources& queue) {
  if (queue.Sources.empty()) return 0;
  const std::vector<std::int16_t> numbers = SourceNumbers(queue.Sources);
  for (std::size_t i = 0; i < queue.Sources.size(); ++i)
    if (queue.Sources[i].Keyword == queue.Default) return numbers[i];
  return numbers.front();
}

TQueueSources ReadQueueSources(const std::string& queue) {
  TQueueSources sources;
  // Without the library's entry the result stays as constructed, with no sources filled in.
  if (auto read =
          PrintSystemLibrary().EntryAs<printsystem::TReadQueueSourcesEntry>(printsystem::kReadQueueSourcesEntry))
    read(queue.c_str(), &sources);
  return sources;
}
