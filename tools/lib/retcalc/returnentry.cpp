#include "tools/lib/retcalc/returnentry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "framework/amount.h"
#include "framework/eval/fieldresolver.h"
#include "framework/fieldref.h"
#include "framework/module/fieldflags.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "module/calc/disposallimit.h"
#include "platform/cp1252.h"
#include "tools/lib/retcalc/calcvalue.h"
#include "tools/lib/retcalc/referenceindexes.h"

namespace retcalc {
namespace {

constexpr Amount kMaxChoice = 255;

[[noreturn]] void Fail(const std::string& reason) { throw std::runtime_error(reason); }

IKBFormSet& FormSetOf(IKBFile& file) {
  IKBFormSet* formSet = file.GetFormSet();
  if (formSet == nullptr || formSet->GetDataStructure() == nullptr) Fail("the return has no form set");
  return *formSet;
}

// The field a reference names, the whole text read.
TQReference ResolveReference(StructureFieldResolver& resolver, const std::string& text) {
  std::int32_t position = 1;
  TFieldDictionaryItem* alias = nullptr;
  TQReference reference{};
  try {
    resolver.ResolveFieldReference(nullptr, text, position, alias, true, nullptr, reference);
  } catch (const std::exception& e) {
    Fail("\"" + text + "\" is no field: " + e.what());
  }
  if (static_cast<std::size_t>(position) <= text.size()) Fail("\"" + text + "\" is no field: text after the reference");
  return reference;
}

bool IsDateField(IKBFormSet& formSet, const TQReference& reference) {
  return formSet.FindFieldValueKind(reference) == kArgDate;
}

// The client a reference is for; a spouse's field adds the spouse.
IKBClient& ClientOf(IKBFile& file, const TQReference& reference) {
  if (!IsSpouseQRef(reference)) return *file.GetClient();
  IKBClient* spouse = file.GetSpouse();
  if (spouse == nullptr) spouse = file.CreateSecondClient();
  if (spouse == nullptr) Fail("the return has no spouse");
  return *spouse;
}

// Writes the value into the field of its kind; Override set first, so the
// group's write rule keeps the figure over a calculated one.
void WriteValue(IKBFormSet& formSet, ISingleGroup& group, const TQReference& reference, const InputValue& value) {
  const std::int32_t field = reference.Field;
  switch (QRefValueKind(reference)) {
    case kQRefText: {
      if (value.Kind != ValueKind::Text) Fail("a text field takes a quoted text");
      std::string text;  // the return's texts are Windows-1252
      if (!platform::cp1252::FromUtf8Exact(value.Text, text)) Fail("the text holds a character a return cannot store");
      if (value.Override) group.SetTextFlagBits(field, ISingleGroup::kKeepAllFlagBits, ofaOverride);
      group.SetText(field, text);
      return;
    }
    case kQRefChoice:
      if (value.Kind != ValueKind::Amount || value.Number % kAmountScale != 0 || value.Number < 0 ||
          value.Number > kMaxChoice * kAmountScale) {
        Fail("a choice field takes a whole number from 0 to 255");
      }
      if (value.Override) group.SetChoiceFlagBits(field, ISingleGroup::kKeepAllFlagBits, ofaOverride);
      group.SetChoice(field, static_cast<std::uint8_t>(value.Number / kAmountScale));
      return;
    default: {
      const bool date = IsDateField(formSet, reference);
      if (value.Kind == ValueKind::Text) Fail("a number field takes an amount or a date");
      if (date != (value.Kind == ValueKind::Date))
        Fail(date ? "a date field takes dd/mm/yyyy" : "an amount field takes an amount");
      if (value.Override) group.SetNumberFlagBits(field, ISingleGroup::kKeepAllFlagBits, ofaOverride);
      group.SetNumber(field, value.Number);
      return;
    }
  }
}

std::int32_t FlagsOf(ISingleGroup& group, const TQReference& reference) {
  switch (QRefValueKind(reference)) {
    case kQRefText: return group.GetTextFlags(reference.Field);
    case kQRefChoice: return group.GetChoiceFlags(reference.Field);
    default: return group.GetNumberFlags(reference.Field);
  }
}

// "Group.T[" and the copy and row, where the group has them, each followed
// by ",": what a field's reference holds before the field's own index.
void AppendReferenceStart(std::string& output, const TDataStructureItem& item, std::uint8_t kind, std::int32_t copy,
                          std::int32_t row, bool spouse) {
  static constexpr char kLetters[] = {'R', 'S', 'B'};
  if (spouse) output += "SPOUSE.";
  output += item.Name;
  output += '.';
  output += kLetters[kind];
  output += '[';
  if (item.Attributes.Flags & kGroupHasCopies) {
    AppendWhole(output, copy);
    output += ',';
  }
  if (item.Attributes.Flags & kGroupHasRows) {
    AppendWhole(output, row);
    output += ',';
  }
}

// Writes the fields of a return in a PrintScope as "reference = value"
// lines. Each line is made in place in a block of the printer's own, and
// the lines are handed to Write a block at a time. The part of a reference
// that is the same for every field of a group and kind is made once, and a
// field's value is read once. The block and the table of IsDateField are
// members, kept on the caller's stack, so that printing touches no fresh
// heap page (a first touch of a page costs more than the printing done on
// it).
class FieldPrinter {
 public:
  FieldPrinter(IKBFormSet& formSet, PrintScope scope, const TextSink& write)
      : formSet_(formSet), scope_(scope), write_(write) {}

  void PrintClient(IKBClient& client, bool spouse) {
    TDataStructure& structure = *formSet_.GetDataStructure();
    for (std::int32_t g = 0; g < structure.Count(); ++g) {
      const TDataStructureItem& item = *structure.Item(g);
      const bool copies = item.Attributes.Flags & kGroupHasCopies;
      const bool rows = item.Attributes.Flags & kGroupHasRows;
      const std::int32_t copyCount = copies ? client.GetGroupCopyCount(g) : 1;
      for (std::int32_t copy = 0; copy < copyCount; ++copy) {
        const std::int32_t rowCount = rows ? client.GetRowCount(g, static_cast<std::int16_t>(copy)) : 1;
        for (std::int32_t row = 0; row < rowCount; ++row) {
          const TQReference at = MakeQReference(static_cast<std::int16_t>(g), static_cast<std::uint8_t>(copy),
                                                static_cast<std::int16_t>(row), 0, kQRefNumber);
          if (ISingleGroup* group = client.GetFieldGroup(at, false)) PrintGroup(*group, at, item, spouse);
        }
      }
    }
  }

  // Hands on the lines not yet written.
  void Flush() {
    if (blockUsed_ == 0) return;
    write_(std::string_view(block_, blockUsed_));
    blockUsed_ = 0;
  }

 private:
  static constexpr std::size_t kBlockBytes = 2048;
  // Number fields whose kind IsDateField keeps.
  static constexpr std::size_t kDateFieldsKept = 512;
  static constexpr std::string_view kEquals = "] = ";
  static constexpr std::string_view kOverride = " !";
  static constexpr std::string_view kFlags = " flags=0x";
  static constexpr std::size_t kMostIndexChars = 11;  // an Int32
  static constexpr std::size_t kMostFlagChars = 8;    // 32 bits in hex
  // What a line takes besides its reference start and value, at most.
  static constexpr std::size_t kMostLineRest =
      kMostIndexChars + kEquals.size() + kOverride.size() + kFlags.size() + kMostFlagChars + 1;

  // What a field is listed for, seen from its flag word alone: the
  // calculation wrote it, or (with flags) a flag other than a source bit
  // is set.
  bool ListedByFlags(std::int32_t flags) const {
    return (flags & ffCalculated) != 0 || (scope_ == PrintScope::EveryValueAndFlags && (flags & ~ffSourceBits) != 0);
  }

  void PrintGroup(ISingleGroup& group, const TQReference& at, const TDataStructureItem& item, bool spouse) {
    // An empty group holds no value and no flag of its content, among them
    // ffCalculated: without flags in scope it has nothing to list.
    if (scope_ != PrintScope::EveryValueAndFlags && group.IsEmpty()) return;
    PrintFields<&ISingleGroup::GetNumberFlags, &ISingleGroup::GetNumber>(
        group, at, item, spouse, kQRefNumber, group.GetNumberCount(), [this, &at](std::int32_t field, Amount value) {
          TQReference reference = at;
          reference.Field = static_cast<std::int16_t>(field);
          char* const end = IsDateField(reference) ? WriteDate(value_, value) : WriteAmount(value_, value);
          return std::string_view(value_, static_cast<std::size_t>(end - value_));
        });
    PrintFields<&ISingleGroup::GetTextFlags, &ISingleGroup::GetText>(
        group, at, item, spouse, kQRefText, group.GetTextCount(), [this](std::int32_t, const std::string& value) {
          text_.clear();
          AppendQuoted(text_, platform::cp1252::ToUtf8(value));
          return std::string_view(text_);
        });
    PrintFields<&ISingleGroup::GetChoiceFlags, &ISingleGroup::GetChoice>(
        group, at, item, spouse, kQRefChoice, group.GetChoiceCount(), [this](std::int32_t, std::uint8_t value) {
          char* const end = std::to_chars(value_, value_ + sizeof value_, value).ptr;
          return std::string_view(value_, static_cast<std::size_t>(end - value_));
        });
  }

  // Lists the fields of one kind of a group: FlagsOf and ValueOf read a
  // field (template arguments, so each read is a plain virtual call),
  // ValueText gives its value as printed. A value other than the kind's
  // empty one (0, "") is held.
  template <auto FlagsOf, auto ValueOf, class ValueText>
  void PrintFields(ISingleGroup& group, const TQReference& at, const TDataStructureItem& item, bool spouse,
                   std::uint8_t kind, std::int32_t count, const ValueText& valueText) {
    using Value = std::decay_t<decltype((group.*ValueOf)(0))>;
    bool started = false;
    for (std::int32_t field = 0; field < count; ++field) {
      const std::int32_t flags = (group.*FlagsOf)(field);
      const bool byFlags = ListedByFlags(flags);
      if (!byFlags && scope_ == PrintScope::Calculated) continue;
      const Value value = (group.*ValueOf)(field);
      if (!byFlags && value == Value{}) continue;
      if (!started) {
        referenceStart_.clear();
        AppendReferenceStart(referenceStart_, item, kind, at.Copy, at.Row, spouse);
        started = true;
      }
      PrintLine(field, valueText(field, value), flags);
    }
  }

  // Adds the field's line to the block, made in place when the most it can
  // take fits; near the block's end it is made apart first, so the block is
  // handed on only when the line itself does not fit.
  void PrintLine(std::int32_t field, std::string_view value, std::int32_t flags) {
    const std::size_t most = referenceStart_.size() + value.size() + kMostLineRest;
    if (most <= kBlockBytes - blockUsed_) {
      char* const start = block_ + blockUsed_;
      blockUsed_ += static_cast<std::size_t>(MakeLine(start, field, value, flags) - start);
      return;
    }
    spill_.resize(most);
    spill_.resize(static_cast<std::size_t>(MakeLine(spill_.data(), field, value, flags) - spill_.data()));
    if (spill_.size() > kBlockBytes - blockUsed_) Flush();
    if (spill_.size() > kBlockBytes) {
      write_(spill_);  // a line longer than a block goes on its own
      return;
    }
    std::memcpy(block_ + blockUsed_, spill_.data(), spill_.size());
    blockUsed_ += spill_.size();
  }

  // Writes the line at Out: the reference, " = ", the value, " !" for an
  // override and, with flags, the flag word less the change-source bits
  // (they record which source stored the field in this session, not the
  // return's state). Out has room for kMostLineRest more than the
  // reference start and the value.
  char* MakeLine(char* out, std::int32_t field, std::string_view value, std::int32_t flags) const {
    out = Put(out, referenceStart_);
    out = std::to_chars(out, out + kMostIndexChars, field).ptr;
    out = Put(out, kEquals);
    out = Put(out, value);
    if ((flags & ofaOverride) != 0) out = Put(out, kOverride);
    if (scope_ == PrintScope::EveryValueAndFlags) {
      out = Put(out, kFlags);
      out = std::to_chars(out, out + kMostFlagChars, static_cast<std::uint32_t>(flags & ~ffSourceBits), 16).ptr;
    }
    *out++ = '\n';
    return out;
  }

  static char* Put(char* out, std::string_view piece) {
    std::memcpy(out, piece.data(), piece.size());
    return out + piece.size();
  }

  // Whether the number field is a date. The form set is asked once per
  // field of a group (up to kDateFieldsKept of them): a field's kind is the
  // same in every copy of its group, and the spouse's fields repeat the
  // first client's.
  bool IsDateField(const TQReference& reference) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(reference.Form)) << 32) |
                              (static_cast<std::uint64_t>(static_cast<std::uint16_t>(reference.Row)) << 16) |
                              static_cast<std::uint16_t>(reference.Field);
    // Entries are the key shifted left once, the low bit saying "date".
    std::uint64_t* const kept = dateFields_ + dateFieldCount_;
    std::uint64_t* const found = std::lower_bound(dateFields_, kept, key << 1);
    if (found != kept && (*found >> 1) == key) return (*found & 1) != 0;
    const bool date = formSet_.FindFieldValueKind(reference) == kArgDate;
    if (dateFieldCount_ < kDateFieldsKept) {
      std::copy_backward(found, kept, kept + 1);
      *found = (key << 1) | (date ? 1 : 0);
      ++dateFieldCount_;
    }
    return date;
  }

  IKBFormSet& formSet_;
  const PrintScope scope_;
  const TextSink& write_;
  char block_[kBlockBytes];  // lines not yet handed to Write
  std::size_t blockUsed_ = 0;
  char value_[kMostAmountChars > kMostDateChars ? kMostAmountChars : kMostDateChars];  // a value as printed
  std::string text_;                                                                   // a text value as printed
  std::string spill_;                          // a line made apart from the block
  std::string referenceStart_;                 // of the group and kind being printed
  std::uint64_t dateFields_[kDateFieldsKept];  // sorted, see IsDateField
  std::size_t dateFieldCount_ = 0;
};

// The resolved reference must be the one written: no more indexes than the
// group takes (copy, row, field; the leading ones may be left out, as 0)
// and each the one the user wrote.
void CheckIndexes(const std::string& text, const TDataStructureItem& item, const TQReference& reference) {
  const std::optional<WrittenIndexList> written = WrittenIndexes(text);
  if (!written) return;
  std::int32_t resolved[3];
  std::size_t resolvedCount = 0;
  if (item.Attributes.Flags & kGroupHasCopies) resolved[resolvedCount++] = reference.Copy;
  if (item.Attributes.Flags & kGroupHasRows) resolved[resolvedCount++] = reference.Row;
  resolved[resolvedCount++] = reference.Field;
  if (written->Count > resolvedCount ||
      !std::equal(written->Kept, written->Kept + written->Count, resolved + (resolvedCount - written->Count))) {
    Fail("\"" + text + "\" is no field: its indexes are out of the group's range");
  }
  // A disposal past the last the calculation can work would fail it as a
  // whole: refused here, on its line.
  if (item.Name == kDisposalTableName && reference.Row >= kMostDisposals) {
    Fail("\"" + text + "\" is no field: the table holds at most " + std::to_string(kMostDisposals) + " disposals");
  }
}

// EnterLine with the resolver of the file's data structure, which lines of
// one input share: making one builds an evaluator with all its functions.
void EnterLineResolved(IKBFile& file, StructureFieldResolver& resolver, const std::string& line) {
  const InputLine input = ParseInputLine(line);
  IKBFormSet& formSet = FormSetOf(file);
  TQReference reference = ResolveReference(resolver, input.Reference);
  IKBClient& client = ClientOf(file, reference);
  reference.Kind &= static_cast<std::uint8_t>(~kQRefSpouse);
  const TDataStructureItem& item = *formSet.GetDataStructure()->Item(reference.Form);
  CheckIndexes(input.Reference, item, reference);
  if (item.Attributes.Flags & kGroupHasCopies) client.EnsureFormCopyByIndex(reference.Form, reference.Copy);
  ISingleGroup* group = client.GetFieldGroup(reference, true);
  if (group == nullptr) Fail("\"" + input.Reference + "\" cannot be written");
  WriteValue(formSet, *group, reference, input.Value);
  if ((FlagsOf(*group, reference) & ffEnteredSinceStart) != 0) client.SetFormIncludedByField(reference, true);
}

}  // namespace

void EnterLine(IKBFile& file, const std::string& line) {
  StructureFieldResolver resolver(*FormSetOf(file).GetDataStructure());
  EnterLineResolved(file, resolver, line);
}

std::string FieldReferenceText(IKBFile& file, const TQReference& reference) {
  const TDataStructureItem& item = *FormSetOf(file).GetDataStructure()->Item(reference.Form);
  std::string text;
  AppendReferenceStart(text, item, QRefValueKind(reference), reference.Copy, reference.Row, IsSpouseQRef(reference));
  AppendWhole(text, reference.Field);
  text += ']';
  return text;
}

namespace {

// Takes the next line off the front of Rest, as std::getline does: up to a
// newline, which is dropped; false once nothing is left.
bool TakeLine(std::string_view& rest, std::string& line) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find('\n');
  line.assign(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return true;
}

// Enters each line of Text, then calls AfterLine with its number.
void EnterEachLine(IKBFile& file, std::string_view text, const std::function<void(int)>& afterLine) {
  std::optional<StructureFieldResolver> resolver;
  std::string line;
  for (int number = 1; TakeLine(text, line); ++number) {
    if (IsBlankLine(line)) continue;
    try {
      if (!resolver) resolver.emplace(*FormSetOf(file).GetDataStructure());
      EnterLineResolved(file, *resolver, line);
    } catch (const std::exception& e) {
      Fail("line " + std::to_string(number) + ": " + e.what());
    }
    if (afterLine) afterLine(number);
  }
}

std::string WholeText(std::istream& input) {
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

}  // namespace

void EnterLines(IKBFile& file, std::string_view text) { EnterEachLine(file, text, {}); }

void EnterLines(IKBFile& file, std::istream& input) { EnterLines(file, WholeText(input)); }

int FirstOverflowingLine(IKBFile& file, std::string_view text) {
  int overflowing = 0;
  try {
    EnterEachLine(file, text, [&file, &overflowing](int number) {
      overflowing = number;
      file.Recalculate();
      overflowing = 0;
    });
  } catch (const EAmountOverflow&) {
    return overflowing;
  }
  return 0;
}

int FirstOverflowingLine(IKBFile& file, std::istream& input) { return FirstOverflowingLine(file, WholeText(input)); }

void WriteCalculated(IKBFile& file, PrintScope scope, const TextSink& write) {
  FieldPrinter printer(FormSetOf(file), scope, write);
  try {
    printer.PrintClient(*file.GetClient(), false);
    if (IKBClient* spouse = file.GetSpouse()) printer.PrintClient(*spouse, true);
  } catch (...) {
    // The lines printed before the failure are written, as they would be
    // line by line.
    printer.Flush();
    throw;
  }
  printer.Flush();
}

void PrintCalculated(IKBFile& file, std::ostream& output, PrintScope scope) {
  WriteCalculated(file, scope, [&output](std::string_view text) {
    output.write(text.data(), static_cast<std::streamsize>(text.size()));
  });
}

}  // namespace retcalc
