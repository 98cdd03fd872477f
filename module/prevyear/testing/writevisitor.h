// Tests only: writes a record's items in the order that its VisitItems lists
// them, the same list that clearing and reading walk, so the layout of last
// year's files is stated once. Each value line holds the writer's generated
// value for the record's seed and the item's number (TaxFileWriter::Int,
// Num, Text, Date, Notes); a sub-record or a list takes the record's next
// child seed, and a list writes its count (TaxFileWriter::ListCount) and then
// its items with the seeds ChildSeed(list seed, 1..count).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/stringlist.h"
#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/testing/taxfilewriter.h"

namespace prevyear_test {

// The steps that belong to reading alone (itemvisitors.h): a visitor that
// writes or compares items has nothing to do for them.
class TReadOnlySteps {
 public:
  template <class T, class Make>
  void Derived(T&, Make&&) {}
  template <class Step>
  void AfterRead(Step&&) {}
};

class TWriteVisitor : public TItemRuns<TWriteVisitor>, public TReadOnlySteps {
 public:
  TWriteVisitor(TaxFileWriter& w, int seed) : w_(w), seed_(seed) {}

  // A new record's title: its class's literal, as Clear set it.
  void Title(std::string& title, std::string_view) { w_.TitleLine(seed_, title); }
  void LongTitle(std::string& title, std::string_view) { w_.TitleLine(seed_, title); }
  void Integer(std::int32_t&, std::int32_t = 0) { w_.Int(seed_, ++item_); }
  void Number(double&, double = 0) { w_.Num(seed_, ++item_); }
  void ZeroedNumber(double&) { w_.Num(seed_, ++item_); }
  template <class... Values>
  void NumbersInRow(Values&...) {
    const int first = item_ + 1;
    item_ += static_cast<int>(sizeof...(Values));
    w_.NumsInRow(seed_, first, item_);
  }
  void Text(std::string&, TTextShape shape = TTextShape::kAny) { w_.Text(seed_, ++item_, shape); }
  void ShortText(std::string&, TTextShape shape = TTextShape::kAny) { w_.Text(seed_, ++item_, shape); }
  void CodeText(std::string&, TTextShape shape = TTextShape::kAny) { w_.Text(seed_, ++item_, shape); }
  void ShortCodeText(std::string&, TTextShape shape = TTextShape::kAny) { w_.Text(seed_, ++item_, shape); }
  void ShortTextOr(std::string&, std::string_view) { w_.Text(seed_, ++item_); }
  void DateText(std::string&, TDatePivot) { w_.Date(seed_, ++item_); }
  void DateShortText(std::string&, TDatePivot) { w_.Date(seed_, ++item_); }
  void BlankDateShortText(std::string&, TDatePivot) { w_.Date(seed_, ++item_); }
  void Notes(TStringList&) { w_.Notes(seed_, ++item_); }
  // The dropped line holds a number, as last year's program wrote it.
  void SkippedLine() { w_.Num(seed_, ++item_); }
  template <class Items>
  void FullPartnerRecords(Items&& items) {
    if (w_.FullPartnerRecords()) items();
  }
  template <class R>
  void Record(R& record) {
    ++item_;
    TWriteVisitor child(w_, ChildSeed(seed_, ++child_));
    record.VisitItems(child);
  }
  template <class L>
  void List(L& list) {
    ++item_;
    WriteList(w_, list, ChildSeed(seed_, ++child_));
  }

  // A list of `seed`: the count, the items and the numbers that some lists
  // carry after their items (VisitTrailer), numbered from 1 on the list's
  // own seed. Every item is written from the new list's one cleared item,
  // which writing leaves as it is.
  template <class L>
  static void WriteList(TaxFileWriter& w, L& list, int seed) {
    const int count = w.ListCount(seed);
    w.Line(std::to_string(count));
    for (int i = 1; i <= count; ++i) {
      TWriteVisitor visitor(w, ChildSeed(seed, i));
      list.Current->VisitItems(visitor);
    }
    if constexpr (requires(TWriteVisitor & v) { list.VisitTrailer(v); }) {
      TWriteVisitor trailer(w, seed);
      list.VisitTrailer(trailer);
    }
  }

 private:
  TaxFileWriter& w_;
  int seed_;
  int item_ = 0;
  int child_ = 0;
};

// A new record of class Record written with `seed`.
template <class Record>
void WriteRecord(TaxFileWriter& w, int seed) {
  Record record;
  TWriteVisitor visitor(w, seed);
  record.VisitItems(visitor);
}

// A new list of class List written with `seed`.
template <class List>
void WriteList(TaxFileWriter& w, int seed) {
  List list;
  TWriteVisitor::WriteList(w, list, seed);
}

}  // namespace prevyear_test
