// The lines of the trust and estate income page: each line's income, the tax
// paid on it, its taxable amount and its rate of tax, in the page's order.
// The calculation fills the lines; the audit checks them.
#pragma once

#include <array>
#include <cstdint>

#include "module/calc/fields/sa107.h"
#include "module/calc/taxconstants.h"

struct TTrustLine {
  std::int32_t Income, TaxPaid, Taxable;
  double T2003TaxConstants::*Rate;
};

inline constexpr std::array<TTrustLine, 10> kTrustLines = {{
    {fields::SA107::kBox7_1, fields::SA107::kBox7_2, fields::SA107::kBox7_3, &T2003TaxConstants::TrustRateApplicable},
    {fields::SA107::kBox7_4, fields::SA107::kBox7_5, fields::SA107::kBox7_6, &T2003TaxConstants::TrustBasicRate},
    {fields::SA107::kBox7_7, fields::SA107::kBox7_8, fields::SA107::kBox7_9, &T2003TaxConstants::TrustLowerRate},
    {fields::SA107::kBox7_10, fields::SA107::kBox7_11, fields::SA107::kBox7_12, &T2003TaxConstants::TrustDividendRate},
    {fields::SA107::kBox7_13, fields::SA107::kBox7_14, fields::SA107::kBox7_15, &T2003TaxConstants::TrustBasicRate},
    {fields::SA107::kBox7_16, fields::SA107::kBox7_17, fields::SA107::kBox7_18, &T2003TaxConstants::TrustLowerRate},
    {fields::SA107::kBox7_19, fields::SA107::kBox7_20, fields::SA107::kBox7_21, &T2003TaxConstants::TrustDividendRate},
    {fields::SA107::kBox7_22, fields::SA107::kBox7_23, fields::SA107::kBox7_24, &T2003TaxConstants::TrustBasicRate},
    {fields::SA107::kBox7_25, fields::SA107::kBox7_26, fields::SA107::kBox7_27, &T2003TaxConstants::TrustLowerRate},
    {fields::SA107::kBox7_28, fields::SA107::kBox7_29, fields::SA107::kBox7_30, &T2003TaxConstants::TrustDividendRate},
}};
