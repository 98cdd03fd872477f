// The parts of the Foreign element (the foreign pages SA106Page1 to
// SA106Page5 and their tables of income by country), each adding its
// elements to Foreign in document order, and the row writer they share.
#pragma once

#include <cstdint>
#include <string_view>

#include "module/calc/fields/sa106foreigninterestetctable.h"
#include "module/calc/fields/sa106foreignlandandpropertytable.h"
#include "module/calc/fields/sa106foreignpensiontable.h"

class TBuildXML;
class TExpandingGroup;
class TXmlNode;

// The columns of a foreign income row, alike in every table of one layout:
// the "Unremittable" flag (a choice, or kNoColumn), "Gross", "UKtax" (or
// kNoColumn), "ForeignTax", "AmountChargeable" and the "TaxCreditRelief"
// flag, written in that order after the row's country.
inline constexpr std::int32_t kNoColumn = -1;
struct TForeignRowLayout {
  std::int32_t Country;
  std::int32_t Unremittable;
  std::int32_t Gross, UKtax, ForeignTax, AmountChargeable;
  std::int32_t TaxCreditRelief;
};

// Without UK tax, with the unremittable flag (page 1, and page 2's dividends
// and benefits).
inline constexpr TForeignRowLayout kForeignRowA = {fields::SA106ForeignInterestEtcTable::kCountryText,
                                                   fields::SA106ForeignInterestEtcTable::kIncomeCannotBeRemittedChoice,
                                                   fields::SA106ForeignInterestEtcTable::kAmountBeforeTax,
                                                   kNoColumn,
                                                   fields::SA106ForeignInterestEtcTable::kForeignTax,
                                                   fields::SA106ForeignInterestEtcTable::kAmountChargeable,
                                                   fields::SA106ForeignInterestEtcTable::kTaxCreditReliefClaimedChoice};
// With UK tax, without the flag (land and property, trust interest and
// dividends).
inline constexpr TForeignRowLayout kForeignRowB = {
    fields::SA106ForeignLandAndPropertyTable::kCountryText,
    kNoColumn,
    fields::SA106ForeignLandAndPropertyTable::kAmountBeforeTax,
    fields::SA106ForeignLandAndPropertyTable::kUKTax,
    fields::SA106ForeignLandAndPropertyTable::kForeignTax,
    fields::SA106ForeignLandAndPropertyTable::kAmountChargeable,
    fields::SA106ForeignLandAndPropertyTable::kTaxCreditReliefClaimedChoice};
// With both (pensions and chargeable premiums).
inline constexpr TForeignRowLayout kForeignRowC = {fields::SA106ForeignPensionTable::kCountryText,
                                                   fields::SA106ForeignPensionTable::kIncomeCannotBeRemittedChoice,
                                                   fields::SA106ForeignPensionTable::kAmountBeforeTax,
                                                   fields::SA106ForeignPensionTable::kUKTax,
                                                   fields::SA106ForeignPensionTable::kForeignTax,
                                                   fields::SA106ForeignPensionTable::kAmountChargeable,
                                                   fields::SA106ForeignPensionTable::kTaxCreditReliefClaimedChoice};

// True when some row of the table differs from the table's default row.
bool HasChangedRows(TExpandingGroup& table);
// One element of the name per row of the table that has a country, in the
// row layout.
void AddForeignRows(TXmlNode& node, std::string_view name, TExpandingGroup& table, const TForeignRowLayout& layout);

// ForeignIncomeSavings and ForeignIncomeOther (pages 1 and 2).
void AddForeignIncome(TXmlNode& foreign, const TBuildXML& builder);
// TaxCreditReliefIncomes and TaxCreditReliefCapitalGains (page 3).
void AddForeignTaxCreditRelief(TXmlNode& foreign, const TBuildXML& builder);
// IncomeLandEtcAbroad (pages 4 and 5).
void AddLandAbroad(TXmlNode& foreign, const TBuildXML& builder);
