/*
 * Keeps texts with their object pointers in one vector and finds them by whole text or by name.
 * Indexed access goes through At, which holds the bounds check, and both searches compare through
 * SameKey, so CaseSensitive governs them alike. Values builds on IndexOfName and ValueFromIndex.
 */
#include "base/stringlist.h"

#include <stdexcept>
#include <utility>

#include "platform/cp1252.h"

const TStringList::Item& TStringList::At(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("string list index out of bounds");
  return items_[static_cast<std::size_t>(index)];
}

// Reuses the bounds check of the const version. Casting const away is allowed because this
// overload runs on a list that is not const.
TStringList::Item& TStringList::At(int index) { return const_cast<Item&>(std::as_const(*this).At(index)); }

const std::string& TStringList::Strings(int index) const { return At(index).text; }
void* TStringList::Objects(int index) const { return At(index).object; }
void TStringList::PutObject(int index, void* object) { At(index).object = object; }

int TStringList::AddObject(const std::string& text, void* object) {
  items_.push_back({text, object});
  return Count() - 1;
}

void TStringList::Put(int index, const std::string& text) { At(index).text = text; }

void TStringList::Delete(int index) {
  // Called for its bounds check alone: erase with a bad index would be undefined behaviour instead
  // of an exception.
  At(index);
  items_.erase(items_.begin() + index);
}

void TStringList::Clear() { items_.clear(); }

void TStringList::Exchange(int index1, int index2) { std::swap(At(index1), At(index2)); }

void TStringList::AddStrings(const TStringList& other) {
  // Goes through the virtual AddObject, so a subclass decides where each text is placed.
  for (int i = 0; i < other.Count(); ++i) AddObject(other.Strings(i), other.Objects(i));
}

bool TStringList::SameKey(const std::string& a, const std::string& b) const {
  return CaseSensitive ? a == b : platform::cp1252::SameText(a, b);
}

int TStringList::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameKey(items_[static_cast<std::size_t>(i)].text, text)) return i;
  return -1;
}

int TStringList::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = items_[static_cast<std::size_t>(i)].text;
    // Lines without "=" are skipped first; their name is empty, so a search for an empty name
    // would otherwise find them. A line such as "=5" is found by it.
    if (line.find('=') != std::string::npos && SameKey(NameOf(line), name)) return i;
  }
  return -1;
}

std::string TStringList::NameOf(const std::string& line) {
  const auto equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TStringList::Names(int index) const { return NameOf(Strings(index)); }

// Cuts at the first "=" as NameOf does, so "a=b=c" has the name "a" and the value "b=c".
std::string TStringList::ValueFromIndex(int index) const {
  const std::string& line = Strings(index);
  const auto equals = line.find('=');
  return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

// An absent name and a line with nothing after its "=" both give an empty text; IndexOfName tells
// them apart.
std::string TStringList::Values(const std::string& name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}
