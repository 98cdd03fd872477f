// The list of recently used files behind the recent-files menu, without Qt:
// the names (most recent first, each with a hidden mark), the trimming and
// showing rules and the list's registry section:
//   <key>\<section>  "Count" = n, "1" ... "n" = the names in list order,
// where key is the given key path or the program's own key.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum TMRUOptionsType : unsigned {
  mrLineAfter = 1u << 0,
  mrLineBefore = 1u << 1,
  mrShortFileNames = 1u << 2,
  mrCheckFileExist = 1u << 3,
  mrShowNumber = 1u << 4,
  mrAutoSave = 1u << 5,
  mrAutoLoad = 1u << 6,
};
using TMRUOptions = unsigned;

class TMRUEntries {
 public:
  struct Entry {
    std::string name;
    bool hidden = false;
  };
  // An entry the menu shows: its index in the list and its number (1 for
  // the first shown; hidden entries take none).
  struct Shown {
    int listIndex;
    int number;
    std::string name;
  };

  const std::vector<Entry>& List() const { return list_; }

  TMRUOptions Options = mrLineBefore | mrCheckFileExist | mrShowNumber | mrAutoSave | mrAutoLoad;
  bool Has(TMRUOptionsType option) const { return (Options & option) != 0; }
  std::string IniFile;                  // empty: the program's own key
  std::string IniSection = "MRUFiles";  // empty: no registry at all
  // May reject a name that is otherwise valid.
  std::function<bool(const std::string&)> OnValidateFileName;

  int MaxListCount() const { return maxListCount_; }
  void SetMaxListCount(int value) { maxListCount_ = value <= 4 ? 5 : value; }
  int MaxShowCount() const { return maxShowCount_; }
  void SetMaxShowCount(int value) { maxShowCount_ = value >= 20 ? 19 : value; }
  int MaxItemWidth() const { return maxItemWidth_; }
  void SetMaxItemWidth(int value) { maxItemWidth_ = value < 150 ? 150 : value; }

  // Case-insensitive; -1 when absent.
  int IndexOf(const std::string& fileName) const;
  // Not empty; with mrCheckFileExist the file exists; then the handler.
  bool IsValidFileName(const std::string& fileName) const;
  // Brings the name (appended when new, after trimming the list to
  // MaxListCount) to the top and clears its hidden mark. The list can thus
  // hold MaxListCount + 1 names. Empty names are ignored.
  void Add(const std::string& fileName);
  // Marks a listed name hidden; true when it was listed.
  bool HideItem(const std::string& fileName);

  // Replaces the list by the valid names of the registry section.
  void Load();
  // Writes the names (hidden ones too) and "Count" over the section's,
  // then drops its other values.
  void Save() const;

  // The entries to show: from the top, skipping hidden ones and (with
  // mrCheckFileExist) missing files, at most MaxShowCount.
  std::vector<Shown> ShownEntries() const;

 private:
  std::string KeyPath() const;

  std::vector<Entry> list_;
  int maxListCount_ = 19;
  int maxShowCount_ = 9;
  int maxItemWidth_ = 150;
};
