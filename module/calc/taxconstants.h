// T2003TaxConstants: every rate, band, allowance, limit and fixed date of the
// tax year 6 April 2002 to 5 April 2003 that the calculation, the audit and
// the filing document read. There is one record, built into the module and
// never written; ModuleTaxConstants() is the module-wide reference to it, and
// each client of a return binds its own reference to the same record before a
// calculation.
//
// Types: Amount is the fixed-point money type (a rate such as 0.2200 is an
// Amount too); a date is a day count from 30 December 1899 held as a double;
// the Float fields are doubles used by the audit and the trusts page. The
// fields keep a fixed order; readers take them by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/amount.h"

struct T2003TaxConstants {
  Amount MarriedAllowanceMinimum;
  Amount BasicRateBand;  // the width of the basic rate band, not its upper limit
  Amount BlindPersonsAllowance;
  Amount AnnualExemptAmount;  // read by the capital gains totals
  Amount ChildrensTaxCredit;
  Amount ChildrensTaxCreditBabyRate;
  std::int32_t FilingMaxQuotedShares;
  std::int32_t FilingMaxGainsWithoutMixedUse;
  std::int32_t FilingMaxGainsWithMixedUse;
  std::int32_t FilingMaxCapitalLosses;
  double IndexationStart;
  double IndexationEnd;
  Amount Class4MaximumContributions;
  Amount ChildrensTaxCreditHalf;
  std::int16_t DaysInYear;                    // time apportionments divide by this, not by a day count
  std::uint16_t TerminationPaymentExemption;  // in whole pounds
  std::string_view PeriodEndText;
  Amount Class4LowerProfitsLimit;
  // Most rows the filing document takes of the foreign tables, in the order
  // of kFilingForeignTables.
  std::array<std::uint8_t, 12> FilingMaxForeignRows;
  Amount MarriedAllowanceMinimumHalf;
  Amount AgeAllowanceIncomeLimit;
  // Whole-number divisors of the Lloyd's page: 4 turns net interest into its
  // 20% tax, 9 a net dividend into its 10% credit, 10 a gross non-qualifying
  // distribution into its notional tax.
  std::array<std::uint8_t, 7> LloydsTaxDivisors;
  double LloydsDividendCreditRate;
  double LloydsLowerRate;
  std::uint8_t BankAccountNumberLength;
  Amount MaintenanceReliefLimit;
  Amount ChildrensTaxCreditLimit;
  Amount ChildrensTaxCreditBabyLimit;
  Amount NationalSavingsExemption;
  std::uint8_t SortCodeLength;
  std::uint8_t DividendCreditDivisor;
  Amount MarriedAllowanceAged75;
  Amount MarriedAllowanceAged65;
  Amount MarriedAllowanceUnder65;
  Amount MaintenanceDeductionLimit;
  std::uint8_t MaxNumberOfYears;
  std::uint8_t MinNumberOfYears;
  Amount PAYECodingLimit;
  Amount PaymentsOnAccountThreshold;
  Amount WidowsOrphansMaximum;
  Amount AgeAdditionAged75;
  Amount AgeAdditionAged65;
  Amount PersonalAllowance;
  Amount AgeAdditionUnder65;
  Amount RentARoomLimit;
  std::uint8_t FilingMaxTaxableEvents;
  Amount SmallTurnoverLimit;
  Amount StartingRateBand;
  Amount StudentLoanThreshold;
  std::int32_t TaxYear;
  double PeriodEnd;
  double PeriodStart;
  double WearAndTearRate;
  Amount BasicRateLimit;
  double TrustBasicRate;
  double TrustDividendRate;
  double TrustRateApplicable;
  double TrustLowerRate;
  Amount StudentLoanUnearnedLimit;
  Amount WidowsOrphansAuditLimit;
  Amount CommunityInvestmentRate;  // community investment tax relief, on the relief adjustments and their sheets
  Amount Class4Rate;
  Amount StudentLoanRate;
  Amount StartingRate;
  Amount LowerRate;
  Amount BasicRate;
  Amount QualifyingDistributionRate;
  Amount MileageRate24;
  Amount MileageRate25;
  Amount DividendUpperRate;
  Amount HigherRate;
  Amount AgeAllowanceTaper;
  Amount BasicRateNetFactor;
  // Engine size in cc: a car above it falls into the top band (2,000 cc is
  // the middle band). The record keeps it as a 32-bit integer padded to
  // eight bytes.
  alignas(8) std::int32_t EngineSizeCap;
  Amount P11DThreshold;
  Amount CapitalGainsExemption;  // read by the capital gains losses, the summary and the audit
  Amount NonResidentStartingRate;
  Amount NonResidentBasicRate;
  Amount NonResidentHigherRate;
  Amount NonResidentSavingsRate;
  Amount NonResidentReliefRate;
  Amount NonResidentDividendRate;
};

// The foreign tables whose rows FilingMaxForeignRows limits, in its order.
inline constexpr std::array<std::string_view, 12> kFilingForeignTables = {
    "SA106ForeignBenefitsTable",
    "SA106ForeignChargeablePremiumsTable",
    "SA106IncomeFromLandEtcAbroadTable",
    "SA106ForeignDividendsInterestTable",
    "SA106ForeignDividendsTable",
    "SA106ForeignInterestEtcTable",
    "SA106ForeignLandAndPropertyTable",
    "SA106ForeignPensionTable",
    "SA106TCRIncomeTable",
    "SA106TCRCapitalGainsTable",
    "SA106ForeignDividendIncomeTable",
    "SA106ForeignTrustInterestTable",
};

// The module's one tax-parameter record (read-only).
const T2003TaxConstants& ModuleTaxConstants();
