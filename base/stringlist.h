// A list of strings, each carrying an untyped object pointer that the list
// does not own: the string list the settings files fill and read.
//
// A line's name is its text before the first "=" (empty when it has none);
// its value is the text after that "=". Comparisons that ignore case use the
// fixed Windows-1252 tables, never the process locale.
#pragma once

#include <string>
#include <vector>

class TStringList {
 public:
  TStringList() = default;
  virtual ~TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // An index outside 0..Count()-1 throws std::out_of_range.
  const std::string& Strings(int index) const;
  void* Objects(int index) const;
  void PutObject(int index, void* object);

  int Add(const std::string& text) { return AddObject(text, nullptr); }
  virtual int AddObject(const std::string& text, void* object);
  virtual void Put(int index, const std::string& text);
  virtual void Delete(int index);
  virtual void Clear();
  virtual void Exchange(int index1, int index2);
  void AddStrings(const TStringList& other);

  // -1 when absent. The base list searches from the start, ignoring case
  // unless CaseSensitive is set.
  virtual int IndexOf(const std::string& text) const;
  virtual int IndexOfName(const std::string& name) const;

  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  // The value of the first line with that name; empty when none.
  std::string Values(const std::string& name) const;

  bool CaseSensitive = false;
  // Whether the list keeps its texts in sorted order (a sorted subclass).
  virtual bool IsSorted() const { return false; }

  static std::string NameOf(const std::string& line);

 protected:
  bool SameKey(const std::string& a, const std::string& b) const;

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };
  const Item& At(int index) const;
  Item& At(int index);

  std::vector<Item> items_;
};
