// TPatchCollection: the patch records, sorted by the key of the file each
// installs (its name compared case-insensitively, then its number), owning
// them.
//
// Stored form, through the framework filer: Text as a filer string, the
// Lines joined by CR LF as a filer string, then the sorted collection's own
// form with each item a binary TPatchRecord (patchrecord.h).
#pragma once

#include <string>
#include <vector>

#include "framework/collection.h"
#include "updater/patch/patchrecord.h"

class TPatchCollection : public TSortedCollection {
 public:
  std::string Text;
  std::vector<std::string> Lines;
  // Records with an action after the last comparison.
  std::int32_t ActionCount = 0;

  TPatchRecord* Record(std::int32_t index) const { return ItemObject<TPatchRecord>(At(index)); }

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;
  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;

  // The record of the key (FileName, Number); when there is none, a new
  // record whose PatchTo carries the key when Create is set, else null.
  TPatchRecord* FindOrAdd(const std::string& fileName, std::int32_t number, bool create);
};
