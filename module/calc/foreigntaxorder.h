// The order in which the foreign tax credit relief takes its rows: by the
// ratio of the amount chargeable to the foreign tax paid, lowest first (so
// the highest rate of foreign tax comes first), ties by country.
#pragma once

#include <cstdint>

#include "module/calc/fields/sa106ftcrtable.h"

class TSingleGroup;

// Fields of a foreign tax credit row (SA106FTCRTable) that the order reads.
inline constexpr std::int32_t kForeignRowCountry = fields::SA106FTCRTable::kCountryText;
inline constexpr std::int32_t kForeignRowForeignTax = fields::SA106FTCRTable::kForeignTax;
inline constexpr std::int32_t kForeignRowChargeable = fields::SA106FTCRTable::kAmountChargeable;

// 1 when Row1 goes after Row2, -1 when before, 0 when either may go first.
// A row's ratio is chargeable ÷ foreign tax to four decimals; a row without
// foreign tax has no ratio and goes after every row with one. Equal ratios
// (or two rows without) compare their countries by byte values.
std::int32_t CompareForeignTaxRatio(TSingleGroup& row1, TSingleGroup& row2);
