// Sums, counts and clearing of a group's amount fields.
#include "framework/errors.h"
#include "module/datamodel/singlegroup.h"

namespace {

// The sums below add through this, so a total beyond the range of Amount throws instead of
// wrapping.
Amount Add(Amount total, Amount value) {
  if (__builtin_add_overflow(total, value, &total)) throw EAmountOverflow();
  return total;
}

}  // namespace

Amount TSingleGroup::SumRangeStep(std::int32_t first, std::int32_t last, std::int32_t step) {
  // Checked once here, so the loop can read values_ directly. Last is a bound and need not be
  // reached: from 2 to 7 by 2, fields 2, 4 and 6 are added.
  if (first < 0 || last < first || last >= GetNumberCount() || step < 1) throw EInvalidIndex();
  Amount total = 0;
  for (std::int32_t i = first; i <= last; i += step) total = Add(total, values_.Number(i));
  return total;
}

Amount TSingleGroup::SumRange(std::int32_t first, std::int32_t last) { return SumRangeStep(first, last, 1); }

Amount TSingleGroup::SumList(const std::vector<std::int32_t>& indexes) {
  Amount total = 0;
  // An index listed twice is added twice.
  for (std::int32_t index : indexes) total = Add(total, GetNumber(index));
  return total;
}

Amount TSingleGroup::CountNonZero(std::int32_t first, std::int32_t last) {
  if (first < 0 || last < first || last >= GetNumberCount()) throw EInvalidIndex();
  Amount count = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    // The count is itself an Amount, so three non-zero fields give 3 * kAmountScale.
    if (values_.Number(i) != 0) count += kAmountScale;
  }
  return count;
}

Amount TSingleGroup::CountNonZeroList(const std::vector<std::int32_t>& indexes) {
  Amount count = 0;
  for (std::int32_t index : indexes) {
    if (GetNumber(index) != 0) count += kAmountScale;
  }
  return count;
}

void TSingleGroup::ClearNumberList(const std::vector<std::int32_t>& indexes) {
  for (std::int32_t index : indexes) SetNumber(index, 0);
}

void TSingleGroup::ClearNumberRange(std::int32_t first, std::int32_t last) {
  // A last below first is not refused here, as it is in the sums; nothing is cleared.
  for (std::int32_t i = first; i <= last; ++i) SetNumber(i, 0);
}

void TSingleGroup::ClearTextList(const std::vector<std::int32_t>& indexes) {
  for (std::int32_t index : indexes) SetText(index, std::string());
}
