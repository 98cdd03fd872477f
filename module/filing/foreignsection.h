// The parts of the Foreign element (the foreign pages SA106Page1 to
// SA106Page5 and their tables of income by country), each adding its
// elements to Foreign in document order, and the row writer they share.
#pragma once

#include <string_view>

class TBuildXML;
class TExpandingGroup;
class TXmlNode;

// The children of a foreign income row after its country: an
// "Unremittable" flag (choice 0) or not, a "UKtax" amount (field 1) or not;
// Gross is field 0, then ForeignTax and AmountChargeable follow, and the
// "TaxCreditRelief" flag is the choice after Unremittable.
struct TForeignRowLayout {
  bool Unremittable;
  bool UKtax;
};
inline constexpr TForeignRowLayout kForeignRowA = {true, false};
inline constexpr TForeignRowLayout kForeignRowB = {false, true};
inline constexpr TForeignRowLayout kForeignRowC = {true, true};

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
