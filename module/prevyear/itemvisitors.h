// A record's items are listed once, in file order, by its member template
// VisitItems(V&), which names each item's kind. Clearing and reading are two
// visitors over that one list:
//   Clear: the title literal, empty texts, 0, empty notes, or the default
//          the item names; sub-records and lists are left alone.
//   Read:  each item read from the file by its kind.
// A derived field is on no line of the file: Clear empties it and Read sets
// it from the items read before it. Two steps belong to reading alone:
// AfterRead runs a step on the file at its place in the list, and
// FullPartnerRecords holds the items that a partnership statement's records
// carry only when the file's partner records are complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/numfmt.h"
#include "base/stringlist.h"
#include "module/prevyear/taxfileerrors.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxrecord.h"
#include "module/prevyear/valuekinds.h"

// Runs of items of one kind.
template <class Visitor>
class TItemRuns {
 public:
  // The title of a record whose class keeps another record's literal, so
  // that what its files hold on that line is not known: read, cleared and
  // written as any title, never checked by the reader.
  void UncomparedTitle(std::string& title, std::string_view literal) { Self().Title(title, literal); }
  template <class... Values>
  void Integers(Values&... values) {
    (Self().Integer(values), ...);
  }
  template <class... Values>
  void Numbers(Values&... values) {
    (Self().Number(values), ...);
  }
  template <class... Values>
  void Texts(Values&... values) {
    (Self().Text(values), ...);
  }
  template <class... Values>
  void DateTexts(TDatePivot pivot, Values&... values) {
    (Self().DateText(values, pivot), ...);
  }

 private:
  Visitor& Self() { return static_cast<Visitor&>(*this); }
};

class TClearVisitor : public TItemRuns<TClearVisitor> {
 public:
  void Title(std::string& title, std::string_view literal) { title = literal; }
  void LongTitle(std::string& title, std::string_view literal) { title = literal; }
  void Integer(std::int32_t& value, std::int32_t initial = 0) { value = initial; }
  void Number(double& value, double initial = 0) { value = initial; }
  // A number line whose field is set to 0 after reading.
  void ZeroedNumber(double& value) { value = 0; }
  // Numbers that may share one line.
  template <class... Values>
  void NumbersInRow(Values&... values) {
    ((values = 0), ...);
  }
  // A text's shape (TTextShape) is checked by the reader alone.
  void Text(std::string& value, TTextShape = TTextShape::kAny) { value.clear(); }
  void ShortText(std::string& value, TTextShape = TTextShape::kAny) { value.clear(); }
  void CodeText(std::string& value, TTextShape = TTextShape::kAny) { value.clear(); }
  void ShortCodeText(std::string& value, TTextShape = TTextShape::kAny) { value.clear(); }
  // A short text that holds `fallback` when cleared or read empty.
  void ShortTextOr(std::string& value, std::string_view fallback) { value = fallback; }
  void DateText(std::string& value, TDatePivot) { value.clear(); }
  void DateShortText(std::string& value, TDatePivot) { value.clear(); }
  // A date short text whose default is the blank date.
  void BlankDateShortText(std::string& value, TDatePivot) { value = BlankDate(); }
  void Notes(TStringList& value) { value.Clear(); }
  void SkippedLine() {}
  template <class T, class Make>
  void Derived(T& value, Make&&) {
    value = T();
  }
  template <class Step>
  void AfterRead(Step&&) {}
  template <class Items>
  void FullPartnerRecords(Items&& items) {
    items();
  }
  template <class R>
  void Record(R&) {}
  template <class L>
  void List(L&) {}
};

// Reads each item by its kind. Items are counted from 1 after the title
// line, as the record's layout numbers them ("[Personal Details] item 19"),
// which names the item in the reader's warnings. A value that departs from
// the layout is read on and told (see valuekinds.h); what refuses the file
// is a record that does not start at a title, a list count, and a file that
// ends inside a record (ETaxFileEnds). An error of an item leaves as
// ETaxFileError naming the file, the line and the item, and an error that
// already names its place (a sub-record's, a list item's) passes as it is.
class TReadVisitor : public TItemRuns<TReadVisitor> {
 public:
  TReadVisitor(TTaxFileReader& F, double Version) : F_(F), version_(Version) {}

  // The title line must be a record's title: a line taken out of the file,
  // or one too many, or a list count that is not its records', would shift
  // every later value into the wrong field, so the read stops at the first
  // record that does not start at a title. The titles themselves are not
  // compared: a record may carry a related record's title, or more text
  // after its own.
  void Title(std::string& title, std::string_view literal) {
    BeginRecord(literal);
    title = ReadTitle(F_);
    CheckTitle(title);
  }
  void UncomparedTitle(std::string& title, std::string_view literal) {
    BeginRecord(literal);
    title = ReadTitle(F_);
    CheckEnd(record_);
  }
  void LongTitle(std::string& title, std::string_view literal) {
    BeginRecord(literal);
    title = ReadText(F_);
    CheckTitle(title);
  }
  void Integer(std::int32_t& value, std::int32_t = 0) {
    Figure(value, [&] { return ReadInteger(F_); });
  }
  void Number(double& value, double = 0) {
    Figure(value, [&] { return ReadNumber(F_); });
  }
  void ZeroedNumber(double& value) {
    Figure(value, [&] { return ReadNumber(F_); });
    value = 0;
  }
  // Numbers read as tokens in a row: the rest of the line is skipped only
  // after the last.
  template <class First, class... Rest>
  void NumbersInRow(First& first, Rest&... rest) {
    if constexpr (sizeof...(rest) == 0) {
      Figure(first, [&] { return ReadNumber(F_); });
    } else {
      Figure(first, [&] { return ReadNumber(F_, false); });
      NumbersInRow(rest...);
    }
  }
  // A text with a shape that does not have it (nor is empty) is told: a
  // line of another shape there may have been taken out or doubled above
  // it. It is kept as read.
  void Text(std::string& value, TTextShape shape = TTextShape::kAny) { ShapedText(value, shape, ReadText); }
  void ShortText(std::string& value, TTextShape shape = TTextShape::kAny) { ShapedText(value, shape, ReadShortText); }
  void CodeText(std::string& value, TTextShape shape = TTextShape::kAny) { ShapedText(value, shape, ReadCodeText); }
  void ShortCodeText(std::string& value, TTextShape shape = TTextShape::kAny) {
    ShapedText(value, shape, ReadShortCodeText);
  }
  void ShortTextOr(std::string& value, std::string_view fallback) {
    Item([&] { value = ReadShortText(F_); });
    F_.NoteValueLine(&value);
    if (value.empty()) value = fallback;
  }
  // A date text that is neither blank nor a real date is told.
  void DateText(std::string& value, TDatePivot pivot) {
    Item([&] { value = CheckedDate(ReadText(F_), pivot); });
    F_.NoteValueLine(&value);
  }
  void DateShortText(std::string& value, TDatePivot pivot) {
    Item([&] { value = CheckedDate(ReadShortText(F_), pivot); });
    F_.NoteValueLine(&value);
  }
  void BlankDateShortText(std::string& value, TDatePivot pivot) { DateShortText(value, pivot); }
  void Notes(TStringList& value) {
    const std::int64_t first = F_.NextLine();
    Item([&] { ReadNotes(F_, value, version_); });
    F_.NoteValueLine(&value, first);
  }
  void SkippedLine() {
    Item([&] { F_.ReadLine(); });
  }
  template <class T, class Make>
  void Derived(T& value, Make&& make) {
    value = make();
  }
  template <class Step>
  void AfterRead(Step&& step) {
    step(F_);
  }
  // Read only in a file that has a partnership statement and whose partner
  // records are not the short ones.
  template <class Items>
  void FullPartnerRecords(Items&& items) {
    if (F_.PartnershipStatementPresent && !F_.ShortPartnerRecords) items();
  }
  template <class R>
  void Record(R& record) {
    Item([&] { record.Read(F_, version_); });
  }
  // Lists whose items take no version are read without it.
  template <class L>
  void List(L& list) {
    Item([&] {
      if constexpr (requires { list.Read(F_, version_); }) {
        list.Read(F_, version_);
      } else {
        list.Read(F_);
      }
    });
  }

 private:
  void BeginRecord(std::string_view literal) {
    record_ = literal;
    F_.BeginItem(record_);
  }
  template <class Read>
  void Item(Read read) {
    ++item_;
    const std::string item = record_ + " item " + std::to_string(item_);
    F_.BeginItem(item);
    try {
      read();
    } catch (const ETaxFileError&) {
      throw;
    } catch (const Exception& e) {
      CheckEnd(item);
      throw ETaxFileError(F_.Path(), F_.LastLine(), item, e.what());
    }
    CheckEnd(item);
  }
  // A read past the end of the file: the file was cut short inside Place.
  void CheckEnd(const std::string& place) const {
    if (F_.PastEnd()) throw ETaxFileEnds(F_.Path(), F_.LineCount(), place);
  }
  template <class T, class Read>
  void Figure(T& value, Read read) {
    Item([&] { value = read(); });
    F_.NoteValueLine(&value);
  }
  void ShapedText(std::string& value, TTextShape shape, std::string (*read)(TTaxFileReader&)) {
    Item([&] {
      value = read(F_);
      if (const auto departure = ShapeDeparture(value, shape)) {
        F_.Warn(F_.LastLine(), *departure + "; read as it stands");
      }
    });
    F_.NoteValueLine(&value);
  }
  void CheckTitle(const std::string& read) const {
    CheckEnd(record_);
    if (IsTitleLine(read)) return;
    throw ETaxFileError(F_.Path(), F_.LastLine(), record_,
                        "the record should start here with its title, but the line reads '" + ShownLine(read) +
                            "': a line above it is missing or one too many");
  }
  // A date as the layout reads it (FixDateText); one that is not a date is
  // told and kept as FixDateText gives it, or as read when FixDateText
  // cannot read its year.
  std::string CheckedDate(const std::string& asRead, TDatePivot pivot) const {
    const std::string shown = "'" + ShownLine(asRead) + "' is not a date";
    std::string fixed;
    try {
      fixed = FixDateText(asRead, pivot);
    } catch (const EConvertError&) {
      F_.Warn(F_.LastLine(), shown + "; read as it stands");
      return asRead;
    }
    if (IsOldDate(fixed, asRead)) return fixed;
    std::string readAs = "read as " + ShownLine(fixed);
    if (fixed == asRead) readAs = "read as it stands";
    if (fixed == BlankDate()) readAs = "read as no date";
    F_.Warn(F_.LastLine(), shown + "; " + readAs);
    return fixed;
  }

  TTaxFileReader& F_;
  double version_;
  std::string record_;
  int item_ = 0;
};

template <class Record>
void ClearItems(Record& record) {
  TClearVisitor visitor;
  record.VisitItems(visitor);
}

template <class Record>
void ReadItems(Record& record, TTaxFileReader& F, double Version) {
  TReadVisitor visitor(F, Version);
  record.VisitItems(visitor);
}

template <class Derived, class Base>
void TTaxRecord<Derived, Base>::Clear() {
  ClearItems(static_cast<Derived&>(*this));
}

template <class Derived, class Base>
void TTaxRecord<Derived, Base>::Read(TTaxFileReader& F, double Version) {
  ReadItems(static_cast<Derived&>(*this), F, Version);
}
