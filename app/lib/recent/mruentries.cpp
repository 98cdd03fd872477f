/*
 * Keeps the recent names in memory, newest first, and moves them to and from a registry section.
 * Add and HideItem change only the list; Load and Save are separate steps the caller takes. Names
 * are compared through IndexOf, so one file in two spellings of case stays one entry. Missing
 * files are dropped by Load but merely skipped by ShownEntries, which leaves the list as it is.
 */
#include "app/lib/recent/mruentries.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "base/appkey.h"
#include "base/listcount.h"
#include "base/regini.h"
#include "base/stringlist.h"
#include "platform/cp1252.h"

namespace {

// The error_code form does not throw for a path that cannot be examined; such a file counts as
// missing.
bool FileExists(const std::string& fileName) {
  std::error_code ignored;
  return std::filesystem::exists(fileName, ignored);
}

}  // namespace

int TMRUEntries::IndexOf(const std::string& fileName) const {
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (platform::cp1252::SameText(list_[i].name, fileName)) return static_cast<int>(i);
  return -1;
}

bool TMRUEntries::IsValidFileName(const std::string& fileName) const {
  if (fileName.empty()) return false;
  if (Has(mrCheckFileExist) && !FileExists(fileName)) return false;
  return !OnValidateFileName || OnValidateFileName(fileName);
}

void TMRUEntries::Add(const std::string& fileName) {
  if (fileName.empty()) return;
  int index = IndexOf(fileName);
  if (index < 0) {
    while (static_cast<int>(list_.size()) > maxListCount_) list_.pop_back();
    // Trimming came first, so with a limit of 19 a list of 20 drops to 19 and grows to 20 again
    // here. The new name goes last and the steps below move it up like a known one.
    list_.push_back({fileName, false});
    index = static_cast<int>(list_.size()) - 1;
  }
  // Copied before the erase destroys it. The stored spelling is kept, not the argument's.
  Entry entry = list_[static_cast<std::size_t>(index)];
  entry.hidden = false;
  list_.erase(list_.begin() + index);
  list_.insert(list_.begin(), entry);
}

bool TMRUEntries::HideItem(const std::string& fileName) {
  const int index = IndexOf(fileName);
  if (index < 0) return false;
  list_[static_cast<std::size_t>(index)].hidden = true;
  return true;
}

std::string TMRUEntries::KeyPath() const { return IniFile.empty() ? AppRegistryKey() : IniFile; }

void TMRUEntries::Load() {
  list_.clear();
  if (IniSection.empty()) return;
  TRegIniFile registry(KeyPath());
  TStringList names;
  registry.ReadSection(IniSection, names);
  // The stored count is bounded by the number of values in the section, so a damaged count cannot
  // drive a huge loop. A place without a value reads as empty and is rejected below.
  const int count = BoundedListCount(registry.ReadInteger(IniSection, kListCountValue, 0), names.Count());
  for (int n = 1; n <= count; ++n) {
    std::string name = registry.ReadString(IniSection, std::to_string(n), "");
    if (IsValidFileName(name)) list_.push_back({std::move(name), false});
  }
}

// Written over the stored list, never after erasing it: the program may be
// stopped between any two writes (it saves while it runs), and the section
// must read as a whole list at each of them. Unchanged values are not
// written again.
namespace {

// Whether a value name is the place of one of count names ("1" to count).
bool IsListPlace(const std::string& name, std::size_t count) {
  // At most four digits and nothing else, so std::stoul below can neither fail nor overflow.
  if (name.empty() || name.size() > 4 ||
      !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const unsigned long place = std::stoul(name);
  return place >= 1 && place <= count;
}

}  // namespace

// Places are written first, then the count, then leftovers go: saving two names over three
// rewrites "1" and "2", sets the count to 2 and deletes "3". A growing list thus never has a count
// ahead of its names.
void TMRUEntries::Save() const {
  if (IniSection.empty()) return;
  TRegistryBatch batch;  // the whole list in one write of the settings file
  TRegIniFile registry(KeyPath());
  for (std::size_t i = 0; i < list_.size(); ++i) registry.WriteString(IniSection, std::to_string(i + 1), list_[i].name);
  registry.WriteInteger(IniSection, kListCountValue, static_cast<std::int32_t>(list_.size()));
  TStringList stored;
  registry.ReadSection(IniSection, stored);
  for (int i = 0; i < stored.Count(); ++i) {
    const std::string& name = stored.Strings(i);
    if (!IsListPlace(name, list_.size()) && !platform::cp1252::SameText(name, kListCountValue))
      registry.DeleteKey(IniSection, name);
  }
  batch.Commit();
}

std::vector<TMRUEntries::Shown> TMRUEntries::ShownEntries() const {
  std::vector<Shown> shown;
  // The limit counts shown entries, not those looked at. With the second of three names hidden,
  // the result is index 0 as number 1 and index 2 as number 2.
  for (std::size_t i = 0; i < list_.size() && static_cast<int>(shown.size()) < maxShowCount_; ++i) {
    if (list_[i].hidden || (Has(mrCheckFileExist) && !FileExists(list_[i].name))) continue;
    shown.push_back({static_cast<int>(i), static_cast<int>(shown.size()) + 1, list_[i].name});
  }
  return shown;
}
