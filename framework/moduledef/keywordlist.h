// The keywords of the module's index, each leading to a list of forms.
// Kept sorted without regard to case; a keyword that is already there is
// not added again.
#pragma once

#include <string>

#include "base/stringlist.h"

class TIndexList;
class TKBFiler;

class TKeyWordList : public TStringList {
 public:
  TKeyWordList() = default;
  ~TKeyWordList() override;
  TKeyWordList(const TKeyWordList&) = delete;
  TKeyWordList& operator=(const TKeyWordList&) = delete;

  // Inserts the keyword in its sorted place and takes ownership of Object
  // (a TIndexList or null). A keyword already in the list keeps its place
  // and its forms: its index is returned and Object is not taken.
  int AddObject(const std::string& text, void* object) override;
  // A sorted list has no free places: Put and Exchange raise EListError.
  void Put(int index, const std::string& text) override;
  void Exchange(int index1, int index2) override;
  void Delete(int index) override;
  void Clear() override;
  bool IsSorted() const override { return true; }
  // Binary search ignoring case; -1 when absent.
  int IndexOf(const std::string& text) const override;

  // The forms of the keyword at Index (null when it has none).
  TIndexList* Forms(int index) const;

  // Int32 length n and n bytes of keywords, each ended by CR LF, then a
  // TIndexList for each keyword of the sorted list in order.
  void Load(TKBFiler& filer);
  void Save(TKBFiler& filer);
};
