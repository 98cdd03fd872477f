/*
 * Builds the tax year's parameter record at compile time and hands out one shared reference to it.
 * Money goes through Pounds and fixed-point rates through BasisPoints, while counts, dates and the
 * double rates are written as plain numbers. Related figures are separate literals that nothing
 * keeps in step, so they have to be changed together: the starting rate band of 1,920 and the
 * basic rate band of 27,980 add up to the basic rate limit of 29,900, the two halves are 1,055 of
 * 2,110 and 2,645 of 5,290, and the net factor 0.7800 is 1 less the basic rate.
 */
#include "module/calc/taxconstants.h"

namespace {
namespace calc_taxconstants {

// Turns pounds and optional pence into Amount units. Pence are added whatever the sign of the
// pounds, so a negative sum needs both parts negative.
constexpr Amount Pounds(std::int64_t pounds, std::int64_t pence = 0) {
  // Integer arithmetic keeps the result exact. At 10,000 units to the pound a penny is 100 units,
  // so Pounds(1806, 35) is 18,060,000 + 3,500 = 18,063,500. In the constexpr record a signed
  // overflow here would stop the build.
  return pounds * kAmountScale + pence * (kAmountScale / 100);
}

// A rate in ten-thousandths: BasisPoints(2200) is 0.2200, exactly one Amount
// unit per point.
constexpr Amount BasisPoints(std::int64_t points) { return points; }

// The record lives in read-only storage; the designated initialisers keep
// the fields in the order of the declaration.
constexpr T2003TaxConstants kTaxConstants{
    .MarriedAllowanceMinimum = Pounds(2110),
    .BasicRateBand = Pounds(27980),
    .BlindPersonsAllowance = Pounds(1480),
    .AnnualExemptAmount = Pounds(7700),
    .ChildrensTaxCredit = Pounds(5290),
    .ChildrensTaxCreditBabyRate = Pounds(10490),
    .FilingMaxQuotedShares = 8,
    .FilingMaxGainsWithoutMixedUse = 8,
    .FilingMaxGainsWithMixedUse = 2,
    .FilingMaxCapitalLosses = 4,
    .IndexationStart = 30011.0,  // 1 March 1982
    .IndexationEnd = 35885.0,    // 31 March 1998
    // The main rate on the band between the lower and the upper profits
    // limits: 7% of (30,420.00 - 4,615.00).
    .Class4MaximumContributions = Pounds(1806, 35),
    .ChildrensTaxCreditHalf = Pounds(2645),
    .DaysInYear = 365,
    .TerminationPaymentExemption = 30000,
    .PeriodEndText = "2003-04-05",
    .Class4LowerProfitsLimit = Pounds(4615),
    .FilingMaxForeignRows = {3, 1, 6, 5, 13, 11, 1, 3, 7, 6, 4, 4},
    .MarriedAllowanceMinimumHalf = Pounds(1055),
    .AgeAllowanceIncomeLimit = Pounds(17900),
    .LloydsTaxDivisors = {9, 9, 4, 4, 4, 10, 9},
    .LloydsDividendCreditRate = 0.1,
    .LloydsLowerRate = 0.2,
    .BankAccountNumberLength = 8,
    .MaintenanceReliefLimit = Pounds(2110),
    .ChildrensTaxCreditLimit = Pounds(5290),
    .ChildrensTaxCreditBabyLimit = Pounds(10490),
    .NationalSavingsExemption = Pounds(70),
    .SortCodeLength = 6,
    .DividendCreditDivisor = 9,
    .MarriedAllowanceAged75 = Pounds(5535),
    .MarriedAllowanceAged65 = Pounds(5465),
    .MarriedAllowanceUnder65 = Pounds(0),
    .MaintenanceDeductionLimit = Pounds(2110),
    .MaxNumberOfYears = 99,
    .MinNumberOfYears = 1,
    .PAYECodingLimit = Pounds(2000),
    .PaymentsOnAccountThreshold = Pounds(500),
    .WidowsOrphansMaximum = Pounds(100),
    .AgeAdditionAged75 = Pounds(1755),
    .AgeAdditionAged65 = Pounds(1485),
    .PersonalAllowance = Pounds(4615),
    .AgeAdditionUnder65 = Pounds(0),
    .RentARoomLimit = Pounds(4250),
    .FilingMaxTaxableEvents = 6,
    .SmallTurnoverLimit = Pounds(15000),
    .StartingRateBand = Pounds(1920),
    .StudentLoanThreshold = Pounds(10000),
    .TaxYear = 2003,
    .PeriodEnd = 37716.0,    // 5 April 2003
    .PeriodStart = 37352.0,  // 6 April 2002
    .WearAndTearRate = 0.1,
    .BasicRateLimit = Pounds(29900),
    .TrustBasicRate = 0.22,
    .TrustDividendRate = 0.1,
    .TrustRateApplicable = 0.34,
    .TrustLowerRate = 0.2,
    .StudentLoanUnearnedLimit = Pounds(2000),
    .WidowsOrphansAuditLimit = Pounds(100),
    .CommunityInvestmentRate = BasisPoints(500),
    .Class4Rate = BasisPoints(700),
    .StudentLoanRate = BasisPoints(900),
    .StartingRate = BasisPoints(1000),
    .LowerRate = BasisPoints(2000),
    .BasicRate = BasisPoints(2200),
    .QualifyingDistributionRate = BasisPoints(2250),
    .MileageRate24 = BasisPoints(2400),
    .MileageRate25 = BasisPoints(2500),
    .DividendUpperRate = BasisPoints(3250),
    .HigherRate = BasisPoints(4000),
    .AgeAllowanceTaper = BasisPoints(5000),
    .BasicRateNetFactor = BasisPoints(7800),
    .EngineSizeCap = 2000,
    .P11DThreshold = Pounds(8500),
    .CapitalGainsExemption = Pounds(7700),
    .NonResidentStartingRate = BasisPoints(1000),
    .NonResidentBasicRate = BasisPoints(2200),
    .NonResidentHigherRate = BasisPoints(4000),
    .NonResidentSavingsRate = BasisPoints(1800),
    .NonResidentReliefRate = BasisPoints(1000),
    .NonResidentDividendRate = BasisPoints(1000),
};

}  // namespace calc_taxconstants
}  // namespace

// The record has internal linkage, so other sources reach it through this function. It is
// constant-initialised and has static storage, so the reference is valid even during the start-up
// of other globals and until the program ends; callers may keep it and must not free it.
const T2003TaxConstants& ModuleTaxConstants() { return calc_taxconstants::kTaxConstants; }
