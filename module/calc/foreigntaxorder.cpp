/*
 * Ranks two foreign tax credit rows in one pass of tests: presence of a ratio decides first, then
 * the ratios themselves, and the country text is read only when these leave a tie.
 */
#include "module/calc/foreigntaxorder.h"

#include <optional>
#include <string>

#include "framework/amount.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_foreigntaxorder {

std::optional<Amount> RatioOf(TSingleGroup& row) {
  const Amount foreignTax = row.GetNumber(kForeignRowForeignTax);
  // Zero tax leaves before the division, and the empty optional keeps such a row distinct from one
  // whose ratio is 0.
  if (foreignTax == 0) return std::nullopt;
  return DivideCurrency(foreignTax, row.GetNumber(kForeignRowChargeable));
}

template <class T>
std::int32_t Sign(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace calc_foreigntaxorder
}  // namespace

std::int32_t CompareForeignTaxRatio(TSingleGroup& row1, TSingleGroup& row2) {
  using namespace calc_foreigntaxorder;
  const std::optional<Amount> ratio1 = RatioOf(row1);
  const std::optional<Amount> ratio2 = RatioOf(row2);
  if (ratio1.has_value() != ratio2.has_value()) return ratio1.has_value() ? -1 : 1;
  if (ratio1 && *ratio1 != *ratio2) return Sign(*ratio1, *ratio2);
  // std::string compares its bytes as unsigned values.
  return Sign(row1.GetText(kForeignRowCountry), row2.GetText(kForeignRowCountry));
}
