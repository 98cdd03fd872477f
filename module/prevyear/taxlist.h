// A list of records of last year's return file. It owns its items and has a
// current item. A new list holds one cleared item, current at index 0.
// Reading replaces the items: a count line, then that many records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/collection.h"
#include "framework/errors.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/valuekinds.h"

template <class T>
class TTaxList {
 public:
  TTaxList() {
    items_.push_back(std::make_unique<T>());
    MakeCurrent(0);
  }
  ~TTaxList() { FreeItems(); }
  TTaxList(const TTaxList&) = delete;
  TTaxList& operator=(const TTaxList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // EListError "List index out of bounds (%d)" outside 0..Count()-1.
  T& Items(int index) const {
    if (index < 0 || index >= Count()) {
      throw EListError(FormatMessage1("List index out of bounds (%d)", static_cast<long long>(index)));
    }
    return *items_[static_cast<std::size_t>(index)];
  }

  void Read(TTaxFileReader& F, double Version) {
    std::int32_t count = 0;
    ReadCounted(F, count, [&](T& item) { item.Read(F, Version); });
  }

  // Frees every item for which Drop(item) holds, from the last to the
  // first; then item 0 is current, or none when the list is left empty.
  template <class Drop>
  void FreeWhere(Drop drop) {
    for (std::size_t i = items_.size(); i-- > 0;) {
      if (drop(*items_[i])) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (items_.empty()) {
      Current = nullptr;
      CurrentIndex = -1;
    } else {
      MakeCurrent(0);
    }
  }

  T* Current = nullptr;
  int CurrentIndex = -1;

 protected:
  // Frees the items, reads the count into Count and the items (each
  // created cleared, then read by ReadItem) and makes item 0 current. A
  // count below 1 leaves the list empty and says in words that an entry is
  // missing (a list always holds one); a count above the lines left (every
  // item takes at least its title line) is corrupt data, raised before any
  // item is made.
  template <class ReadItem>
  void ReadCounted(TTaxFileReader& F, std::int32_t& count, ReadItem readItem) {
    FreeItems();
    count = ReadInteger(F);
    if (count < 1) {
      throw EListError(
          FormatMessage1("The list's count is %d: it needs at least one entry", static_cast<long long>(count)));
    }
    if (count > F.LinesLeft()) throw ECorruptData();
    for (std::int32_t i = 0; i < count; ++i) {
      auto item = std::make_unique<T>();
      readItem(*item);
      items_.push_back(std::move(item));
    }
    MakeCurrent(0);
  }

 private:
  void MakeCurrent(int index) {
    Current = &Items(index);
    CurrentIndex = index;
  }
  // From the last item to the first.
  void FreeItems() {
    Current = nullptr;
    CurrentIndex = -1;
    while (!items_.empty()) items_.pop_back();
  }

  std::vector<std::unique_ptr<T>> items_;
};
