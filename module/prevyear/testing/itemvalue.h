// Tests only: a record's item found by its number, counted from 1 after the
// title as the test writer numbers them (a sub-record or a list counts as one
// item), whether the record names the item or keeps it as read. Every item
// is walked, as clearing walks them, including those that only full partner
// records carry. Every record's item list is included, so any record of the
// file can be asked.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/stringlist.h"
#include "module/prevyear/allowancesitems.h"
#include "module/prevyear/businessitems.h"
#include "module/prevyear/capitalgainsitems.h"
#include "module/prevyear/companycaritems.h"
#include "module/prevyear/employmentitems.h"
#include "module/prevyear/foreignitems.h"
#include "module/prevyear/incomerecordsitems.h"
#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/lloydsitems.h"
#include "module/prevyear/ministersitems.h"
#include "module/prevyear/outgoingsitems.h"
#include "module/prevyear/partnershipincomeitems.h"
#include "module/prevyear/partnershipitems.h"
#include "module/prevyear/partnersitems.h"
#include "module/prevyear/personaldetailsitems.h"
#include "module/prevyear/savingsitems.h"
#include "module/prevyear/shareschemesitems.h"
#include "module/prevyear/subcontractoritems.h"
#include "module/prevyear/testing/writevisitor.h"
#include "module/prevyear/topsectionsitems.h"

namespace prevyear_test {

template <class T>
class TItemFinder : public TItemRuns<TItemFinder<T>>, public TReadOnlySteps {
 public:
  explicit TItemFinder(int number) : number_(number) {}

  void Title(std::string&, std::string_view) {}
  void LongTitle(std::string&, std::string_view) {}
  void Integer(std::int32_t& value, std::int32_t = 0) { Take(value); }
  void Number(double& value, double = 0) { Take(value); }
  void ZeroedNumber(double& value) { Take(value); }
  template <class... Values>
  void NumbersInRow(Values&... values) {
    (Take(values), ...);
  }
  void Text(std::string& value, TTextShape = TTextShape::kAny) { Take(value); }
  void ShortText(std::string& value, TTextShape = TTextShape::kAny) { Take(value); }
  void CodeText(std::string& value, TTextShape = TTextShape::kAny) { Take(value); }
  void ShortCodeText(std::string& value, TTextShape = TTextShape::kAny) { Take(value); }
  void ShortTextOr(std::string& value, std::string_view) { Take(value); }
  void DateText(std::string& value, TDatePivot) { Take(value); }
  void DateShortText(std::string& value, TDatePivot) { Take(value); }
  void BlankDateShortText(std::string& value, TDatePivot) { Take(value); }
  void Notes(TStringList& value) { Take(value); }
  void SkippedLine() { ++item_; }
  template <class Items>
  void FullPartnerRecords(Items&& items) {
    items();
  }
  template <class R>
  void Record(R&) {
    ++item_;
  }
  template <class L>
  void List(L&) {
    ++item_;
  }

  T* Found() const { return found_; }

 private:
  template <class U>
  void Take(U& value) {
    if (++item_ != number_) return;
    if constexpr (std::is_same_v<U, T>) found_ = &value;
  }

  int number_;
  int item_ = 0;
  T* found_ = nullptr;
};

// Item `number` of Record (of a list: of the numbers after its items), const
// as the record is; std::out_of_range when it has no such item of type T.
// Finding walks the record and changes nothing.
template <class T, class Record>
auto& ItemValue(Record&& record, int number) {
  auto& walked = const_cast<std::remove_cvref_t<Record>&>(record);
  TItemFinder<T> finder(number);
  if constexpr (requires { walked.VisitItems(finder); }) {
    walked.VisitItems(finder);
  } else {
    walked.VisitTrailer(finder);
  }
  if (finder.Found() == nullptr) {
    throw std::out_of_range("the record has no item " + std::to_string(number) + " of the type asked for");
  }
  if constexpr (std::is_const_v<std::remove_reference_t<Record>>) {
    return std::as_const(*finder.Found());
  } else {
    return *finder.Found();
  }
}

template <class Record>
auto& IntegerItem(Record&& record, int number) {
  return ItemValue<std::int32_t>(std::forward<Record>(record), number);
}
template <class Record>
auto& NumberItem(Record&& record, int number) {
  return ItemValue<double>(std::forward<Record>(record), number);
}
// Texts of every kind: texts, short texts, code texts and dates.
template <class Record>
auto& TextItem(Record&& record, int number) {
  return ItemValue<std::string>(std::forward<Record>(record), number);
}
template <class Record>
auto& NotesItem(Record&& record, int number) {
  return ItemValue<TStringList>(std::forward<Record>(record), number);
}

}  // namespace prevyear_test
