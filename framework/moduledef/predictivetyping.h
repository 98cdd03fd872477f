// Predictive typing: for text fields, the texts the user typed before,
// offered again as candidates. The store is kept per user in a ".TYPING"
// file that names field owners by group name, so the entries survive
// renumbered groups between versions of the data structure.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "framework/collection.h"
#include "framework/sparsestrings.h"

class FormSetServices;
class TKBFiler;

// The candidate texts of one field.
class TPredictiveStrings : public TStringList {
 public:
  // The candidates, each followed by a NUL byte; empty candidates are left
  // out, since reading stops at the first empty part.
  std::string GetCRTextStr() const;
  // Replaces the candidates by the NUL-separated parts of Text, stopping at
  // the first empty part.
  void SetCRTextStr(const std::string& text);
  // Replaces the candidates by the lines of Text (CR LF, CR or LF breaks).
  void SetLines(const std::string& text);
};

// One entry: Owner is a group number (0 or more) or a negative key of the
// name table; Field the index of the owner's text field.
struct TPredictiveTypingEntry {
  std::int16_t Owner = 0;
  std::int16_t Field = 0;
  TPredictiveStrings* Strings = nullptr;  // owned
};

constexpr std::int32_t kTypingMagic = 0x19670116;
constexpr std::int16_t kTypingVersion = 257;
// Below this version the candidates of an entry are stored as lines.
constexpr std::int16_t kTypingNulSeparatedVersion = 257;

// Entries are ordered by Field, then Owner as an unsigned 16-bit number.
class TPredictiveTyping : public TSortedCollection {
 public:
  // The form set resolves group names; null: no group is known.
  explicit TPredictiveTyping(FormSetServices* formSet = nullptr);
  ~TPredictiveTyping() override;

  TSparseStrings Names;  // owner names by negative number (module index)
  FormSetServices* FormSet;
  std::string ReadPath;   // the file read at start
  std::string WritePath;  // the file written

  TPredictiveTypingEntry* Entries(std::int32_t index) const;

  void FreeItem(void* item) override;
  int Compare(Key key1, Key key2) override;

  // The candidates of (Owner, Field); null when there is no entry.
  TPredictiveStrings* Find(std::int16_t owner, std::int16_t field);
  // The candidates of (Owner, Field), adding an empty entry when missing.
  TPredictiveStrings* Add(std::int16_t owner, std::int16_t field);

  // The ".TYPING" format. A file with another magic or a newer version
  // raises Exception "Invalid typing file."; entries whose owner is no
  // longer known, or whose field is not below the group's text count, are
  // dropped. The list is emptied once the header is accepted.
  void Load(TKBFiler& filer) override;
  // Writes the newest version (257).
  void Save(TKBFiler& filer) override;
  // The name table of the module index (a TSparseStrings).
  void LoadNames(TKBFiler& filer);
  void SaveNames(TKBFiler& filer);

  // Reads ReadPath when it names an existing file.
  void LoadFromFile();
  // Writes WritePath (nothing when empty): its folder is created (0700)
  // when missing and the file is replaced in one step with mode 0600. A
  // failure raises Exception "Unable to write file".
  void SaveToFile();
};

// The per-user folder of the typing files: $XDG_DATA_HOME/Orvane, else
// ~/.local/share/Orvane.
std::string PredictiveTypingFolder();
// "<folder>/<Prefix>.TYPING".
std::string PredictiveTypingPath(const std::string& prefix);
