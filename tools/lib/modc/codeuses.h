// The fields that the product's code reads or writes: the calculation, the
// audit and the filing document name each field by the constant the build
// generates for it (fields::<Group>::k<Name>), so the names found in their
// sources are the fields they use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace modc {

// A field by its group's name, its kind (kQRefText, kQRefNumber,
// kQRefChoice) and its index.
using NamedField = std::tuple<std::string, uint8_t, int16_t>;

// The generated names, "Group::kName" to the field; read from the build's
// list of them ("Group kind index kName" a line). Raises ESourceError on a
// line of another form.
using FieldNames = std::map<std::string, NamedField>;
FieldNames ReadFieldNames(const std::string& listName, const std::string& text);

// Where a field is first named in the code: the name and the source file.
struct FieldUse {
  std::string Name;
  std::string Source;
};
using FieldUses = std::map<NamedField, FieldUse>;

// Adds the fields that the C++ source Code (named Source) names: Group::kName,
// or Alias::kName after "namespace Alias = fields::Group;", and those between
// two such names that a range call (SumRange, SumRangeStep with a literal
// step, Range, ClearRange, ClearNumberRange) spans. Comments are skipped; a
// name the list does not hold is not a field's.
void AddCodeUses(const std::string& source, const std::string& code, const FieldNames& names, FieldUses& uses);

// The uses in every source that SourceList names (a path a line), by the
// names that NamesList gives. Raises ESourceError for a file it cannot read.
FieldUses CodeUsesOfSources(const std::filesystem::path& namesList, const std::filesystem::path& sourceList);

}  // namespace modc
