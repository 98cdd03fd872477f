#include "module/calc/calcwriters.h"

#include "framework/module/fieldflags.h"
#include "framework/module/isinglegroup.h"

namespace {
namespace calc_calcwriters {

constexpr std::int32_t kKeepAllButCalculated = ~ffCalculated;

using SetFlagBits = void (ISingleGroup::*)(std::int32_t, std::int32_t, std::int32_t);
using GetFlags = std::int32_t (ISingleGroup::*)(std::int32_t);

// The one rule of the three writers, over one kind of field: Store says the
// result counts (not zero, or forced); Value{} is the kind's zero.
template <class Value, class Arg>
void WriteCalculated(ISingleGroup& group, std::int32_t index, bool store, const Value& value, SetFlagBits setBits,
                     void (ISingleGroup::*set)(std::int32_t, Arg), GetFlags flags) {
  if (store) {
    (group.*setBits)(index, ISingleGroup::kKeepAllFlagBits, ffCalculated);
    (group.*set)(index, value);
    return;
  }
  // A field the calculation does not hold keeps its value and flags: only
  // ffCalculated would be taken off, and it is not set.
  if (((group.*flags)(index)&ffCalculated) == 0) return;
  (group.*set)(index, Value{});
  (group.*setBits)(index, kKeepAllButCalculated, 0);
}

}  // namespace calc_calcwriters
}  // namespace

void SetCalculatedNumber(ISingleGroup& group, std::int32_t index, bool force, Amount value) {
  using namespace calc_calcwriters;
  WriteCalculated(group, index, value != 0 || force, value, &ISingleGroup::SetNumberFlagBits, &ISingleGroup::SetNumber,
                  &ISingleGroup::GetNumberFlags);
}

void SetCalculatedText(ISingleGroup& group, std::int32_t index, const std::string& value) {
  using namespace calc_calcwriters;
  WriteCalculated(group, index, !value.empty(), value, &ISingleGroup::SetTextFlagBits, &ISingleGroup::SetText,
                  &ISingleGroup::GetTextFlags);
}

void SetCalculatedChoice(ISingleGroup& group, std::int32_t index, std::uint8_t value) {
  using namespace calc_calcwriters;
  WriteCalculated(group, index, value != 0, value, &ISingleGroup::SetChoiceFlagBits, &ISingleGroup::SetChoice,
                  &ISingleGroup::GetChoiceFlags);
}

Amount RewriteAndRead(ISingleGroup& group, std::int32_t index, Amount value) {
  SetRewrittenNumber(group, index, value);
  return group.GetNumber(index);
}
