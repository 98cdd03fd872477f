// The items of a record that are read from last year's file but carried
// nowhere: each record keeps them as read in one member, Kept, so that its
// declaration names only the items the carry forward takes.
//
// TKeptAsRead holds the values by the type the reader gives them, each type
// in its own array in file order. A record's VisitItems walks them with
// TKeptItems, which hands the visitor each next value as the item's kind
// (a number, a date short text, ...) at that item's place among the named
// ones; clearing, reading and the test writer thus see every item in file
// order, as if each were a member of its own.
//
// The slots are made by clearing, which every record does in its constructor
// (and a list with items of its own after its records, on its trailer). Any
// other walk finds them in place and never moves them, so the address the
// reader notes for a value (the line it was read from) stays the value's;
// a walk of slots never cleared is a fault of the record's code and throws
// std::logic_error.
//
// Items read only from some files (FullPartnerRecords) come last in their
// record, so a read that skips them shifts no kept item onto another's slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/stringlist.h"
#include "module/prevyear/valuekinds.h"

class TClearVisitor;

struct TKeptAsRead {
  std::vector<std::int32_t> Integers;
  std::vector<double> Numbers;
  // Texts, short texts, code texts and date texts.
  std::vector<std::string> Texts;
  std::vector<TStringList> Notes;
};

// Visits a record's kept items in file order with the visitor V: each call
// takes the next value of its type.
template <class V>
class TKeptItems {
 public:
  TKeptItems(V& v, TKeptAsRead& kept) : v_(v), kept_(kept) {}

  void Integer(std::int32_t initial = 0) { v_.Integer(Next(kept_.Integers, integers_), initial); }
  void Integers(int count) {
    for (int i = 0; i < count; ++i) Integer();
  }
  void Number(double initial = 0) { v_.Number(Next(kept_.Numbers, numbers_), initial); }
  void Numbers(int count) {
    for (int i = 0; i < count; ++i) Number();
  }
  void ZeroedNumber() { v_.ZeroedNumber(Next(kept_.Numbers, numbers_)); }
  // Count numbers that may share one line.
  template <std::size_t Count>
  void NumbersInRow() {
    const std::size_t first = Take(kept_.Numbers, numbers_, Count);
    [&]<std::size_t... I>(std::index_sequence<I...>) { v_.NumbersInRow(kept_.Numbers[first + I]...); }
    (std::make_index_sequence<Count>());
  }
  void Text() { v_.Text(Next(kept_.Texts, texts_)); }
  void Texts(int count) {
    for (int i = 0; i < count; ++i) Text();
  }
  void ShortText() { v_.ShortText(Next(kept_.Texts, texts_)); }
  void CodeText() { v_.CodeText(Next(kept_.Texts, texts_)); }
  void ShortCodeText() { v_.ShortCodeText(Next(kept_.Texts, texts_)); }
  void ShortTextOr(std::string_view fallback) { v_.ShortTextOr(Next(kept_.Texts, texts_), fallback); }
  void DateText(TDatePivot pivot) { v_.DateText(Next(kept_.Texts, texts_), pivot); }
  void DateTexts(TDatePivot pivot, int count) {
    for (int i = 0; i < count; ++i) DateText(pivot);
  }
  void DateShortText(TDatePivot pivot) { v_.DateShortText(Next(kept_.Texts, texts_), pivot); }
  void BlankDateShortText(TDatePivot pivot) { v_.BlankDateShortText(Next(kept_.Texts, texts_), pivot); }
  void Notes() { v_.Notes(Next(kept_.Notes, notes_)); }

 private:
  // The first of the next count slots of Slots, made when clearing reaches
  // them for the first time.
  template <class T>
  static std::size_t Take(std::vector<T>& slots, std::size_t& used, std::size_t count) {
    if (slots.size() < used + count) {
      if constexpr (!std::is_same_v<V, TClearVisitor>) throw std::logic_error("kept items walked before clearing");
      slots.resize(used + count);
    }
    const std::size_t first = used;
    used += count;
    return first;
  }
  template <class T>
  static T& Next(std::vector<T>& slots, std::size_t& used) {
    return slots[Take(slots, used, 1)];
  }

  V& v_;
  TKeptAsRead& kept_;
  std::size_t integers_ = 0;
  std::size_t numbers_ = 0;
  std::size_t texts_ = 0;
  std::size_t notes_ = 0;
};
