/*
 * Reduces a compiled module to a sorted list of prefixed names and compares that list with one
 * kept as text. The names come from two resources read independently, the module index for groups
 * and the language index for forms and sections, so a module with only one of them still gives a
 * partial list. The comparison sorts copies of both sides, takes the difference in each direction
 * and returns an empty string when they agree.
 */
#include "tools/lib/modc/storednames.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "framework/moduledef/formattributes.h"
#include "framework/moduledef/resourcenames.h"
#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

// At most this many names of each difference are listed in the message.
constexpr std::size_t kNamesShown = 20;

// Each name goes on an indented line of its own. With 23 names the first 20 are shown, followed by
// "... and 3 more"; with exactly 20 there is no closing line.
std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < kNamesShown; ++i) text += "\n    " + lines[i];
  if (lines.size() > kNamesShown) text += "\n    ... and " + std::to_string(lines.size() - kNamesShown) + " more";
  return text;
}

}  // namespace

// A resource that is present but does not read to its last byte raises out of here rather than
// giving a short list.
std::vector<std::string> StoredNameLines(const ResourceMap& module) {
  std::vector<std::string> lines;
  if (auto it = module.find(kModuleIndexResource); it != module.end()) {
    IndexResource index;
    index.Read(it->second);
    for (std::int32_t i = 0; i < index.Groups.Count(); ++i) lines.push_back("group " + index.Groups.Item(i)->Name);
  }
  if (auto it = module.find(kLanguageIndexResource); it != module.end()) {
    LanguageIndexResource language;
    language.Read(it->second);
    for (std::int32_t i = 0; i < language.Forms.Count(); ++i) {
      TFormInformationAbstract* entry = language.Forms.Entry(i);
      const bool section = entry->GetFormKind() == kFormKindInterviewSection;
      lines.push_back((section ? "section " : "form ") + entry->GetTemplateName());
    }
  }
  // The prefix takes part in the sort, so forms come before groups and groups before sections.
  // Repeated names are kept.
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> ReadStoredNameList(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The carriage return goes first, so that a blank line of a CRLF file counts as empty in the
    // next test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

std::string StoredNamesDifference(const std::vector<std::string>& data, const std::vector<std::string>& list,
                                  const std::string& listName) {
  // std::set_difference needs both ranges sorted, and callers may pass a list in file order. It
  // also counts repeats: a name held twice in the data and once in the list is reported once as
  // new.
  std::vector<std::string> sortedData = data;
  std::vector<std::string> sortedList = list;
  std::sort(sortedData.begin(), sortedData.end());
  std::sort(sortedList.begin(), sortedList.end());
  std::vector<std::string> added;
  std::vector<std::string> gone;
  std::set_difference(sortedData.begin(), sortedData.end(), sortedList.begin(), sortedList.end(),
                      std::back_inserter(added));
  std::set_difference(sortedList.begin(), sortedList.end(), sortedData.begin(), sortedData.end(),
                      std::back_inserter(gone));
  if (added.empty() && gone.empty()) return {};
  std::string message = "the module data names other groups, forms or sections than " + listName +
                        ", the names that returns of its data version store:";
  if (!added.empty()) message += "\n  new in the data:" + Listed(added);
  if (!gone.empty()) message += "\n  gone from the data:" + Listed(gone);
  message +=
      "\nReturns already saved name what that list holds. Keep that list as it is; move the module data version"
      " (kRet2003DataVersion, module/ret2003/ret2003file.h) up by one and write the data's names as the list of"
      " the new version (modc --stored-names BLOB prints them). A section gone is dropped from returns of the"
      " earlier versions when they are opened; a group or form gone needs a conversion of its own"
      " (moduledata/README.md, \"Names stored in returns\").";
  return message;
}

}  // namespace modc
