#include "tools/lib/retcalc/returnentry.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "framework/amount.h"
#include "framework/eval/fieldresolver.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/isinglegroup.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/module/fieldflags.h"
#include "platform/cp1252.h"
#include "tools/lib/retcalc/calcvalue.h"
#include "tools/lib/retcalc/referenceindexes.h"

namespace retcalc {
namespace {

constexpr std::int32_t kKeepAll = -1;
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
      if (value.Override) group.SetTextFlagBits(field, kKeepAll, ofaOverride);
      group.SetText(field, text);
      return;
    }
    case kQRefChoice:
      if (value.Kind != ValueKind::Amount || value.Number % kAmountScale != 0 || value.Number < 0 ||
          value.Number > kMaxChoice * kAmountScale) {
        Fail("a choice field takes a whole number from 0 to 255");
      }
      if (value.Override) group.SetChoiceFlagBits(field, kKeepAll, ofaOverride);
      group.SetChoice(field, static_cast<std::uint8_t>(value.Number / kAmountScale));
      return;
    default: {
      const bool date = IsDateField(formSet, reference);
      if (value.Kind == ValueKind::Text) Fail("a number field takes an amount or a date");
      if (date != (value.Kind == ValueKind::Date)) Fail(date ? "a date field takes dd/mm/yyyy" : "an amount field takes an amount");
      if (value.Override) group.SetNumberFlagBits(field, kKeepAll, ofaOverride);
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

// Value in lower-case hexadecimal digits, without leading zeros.
std::string LowerHex(std::uint32_t value) {
  char digits[9];
  const int length = std::snprintf(digits, sizeof digits, "%x", value);
  return std::string(digits, static_cast<std::size_t>(length));
}

// "Group.T[indexes]" of a field, its copy and row where the group has them.
std::string ReferenceText(const TDataStructureItem& item, std::uint8_t kind, std::int32_t copy, std::int32_t row,
                          std::int32_t field, bool spouse) {
  static constexpr char kLetters[] = {'R', 'S', 'B'};
  std::string indexes;
  if (item.Attributes.Flags & kGroupHasCopies) indexes += std::to_string(copy) + ",";
  if (item.Attributes.Flags & kGroupHasRows) indexes += std::to_string(row) + ",";
  return std::string(spouse ? "SPOUSE." : "") + item.Name + "." + kLetters[kind] + "[" + indexes +
         std::to_string(field) + "]";
}

// Whether the field holds something: a number or choice not 0, a text not empty.
bool HoldsValue(ISingleGroup& group, std::uint8_t kind, std::int32_t field) {
  if (kind == kQRefText) return !group.GetText(field).empty();
  if (kind == kQRefChoice) return group.GetChoice(field) != 0;
  return group.GetNumber(field) != 0;
}

void PrintGroup(IKBFormSet& formSet, ISingleGroup& group, const TQReference& at, const TDataStructureItem& item,
                bool spouse, PrintScope scope, const TextSink& write) {
  std::string output;
  auto print = [&](std::uint8_t kind, std::int32_t count) {
    for (std::int32_t field = 0; field < count; ++field) {
      TQReference reference = at;
      reference.Field = static_cast<std::int16_t>(field);
      reference.Kind = kind;
      const std::int32_t flags = FlagsOf(group, reference);
      const bool calculated = (flags & ffCalculated) != 0;
      const bool withFlags = scope == PrintScope::EveryValueAndFlags;
      if (!calculated && !(scope != PrintScope::Calculated && HoldsValue(group, kind, field)) &&
          !(withFlags && (flags & ~ffSourceBits) != 0)) {
        continue;
      }
      std::string value;
      if (kind == kQRefText) {
        value = QuoteText(platform::cp1252::ToUtf8(group.GetText(field)));
      } else if (kind == kQRefChoice) {
        value = std::to_string(group.GetChoice(field));
      } else {
        value = IsDateField(formSet, reference) ? FormatDate(group.GetNumber(field)) : FormatAmount(group.GetNumber(field));
      }
      output = ReferenceText(item, kind, at.Copy, at.Row, field, spouse);
      output += " = ";
      output += value;
      if ((flags & ofaOverride) != 0) output += " !";
      // The change-source bits record which source stored the field in this
      // session, not the return's state, and are left out.
      if (withFlags) output += " flags=0x" + LowerHex(static_cast<std::uint32_t>(flags & ~ffSourceBits));
      output += '\n';
      write(output);
    }
  };
  print(kQRefNumber, group.GetNumberCount());
  print(kQRefText, group.GetTextCount());
  print(kQRefChoice, group.GetChoiceCount());
}

void PrintClient(IKBFormSet& formSet, IKBClient& client, bool spouse, PrintScope scope, const TextSink& write) {
  TDataStructure& structure = *formSet.GetDataStructure();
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
        if (ISingleGroup* group = client.GetFieldGroup(at, false)) {
          PrintGroup(formSet, *group, at, item, spouse, scope, write);
        }
      }
    }
  }
}

// The resolved reference must be the one written: no more indexes than the
// group takes (copy, row, field; the leading ones may be left out, as 0)
// and each the one the user wrote.
void CheckIndexes(const std::string& text, const TDataStructureItem& item, const TQReference& reference) {
  const std::optional<std::vector<std::int32_t>> written = WrittenIndexes(text);
  if (!written) return;
  std::vector<std::int32_t> resolved;
  if (item.Attributes.Flags & kGroupHasCopies) resolved.push_back(reference.Copy);
  if (item.Attributes.Flags & kGroupHasRows) resolved.push_back(reference.Row);
  resolved.push_back(reference.Field);
  if (written->size() > resolved.size() ||
      !std::equal(written->rbegin(), written->rend(), resolved.rbegin())) {
    Fail("\"" + text + "\" is no field: its indexes are out of the group's range");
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
  return ReferenceText(item, QRefValueKind(reference), reference.Copy, reference.Row, reference.Field,
                       IsSpouseQRef(reference));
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
  IKBFormSet& formSet = FormSetOf(file);
  PrintClient(formSet, *file.GetClient(), false, scope, write);
  if (IKBClient* spouse = file.GetSpouse()) PrintClient(formSet, *spouse, true, scope, write);
}

void PrintCalculated(IKBFile& file, std::ostream& output, PrintScope scope) {
  WriteCalculated(file, scope, [&output](std::string_view text) {
    output.write(text.data(), static_cast<std::streamsize>(text.size()));
  });
}

}  // namespace retcalc
