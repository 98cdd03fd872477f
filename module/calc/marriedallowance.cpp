#include "module/calc/marriedallowance.h"

#include <algorithm>
#include <cmath>

#include "base/daycount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150ageallowance.h"
#include "module/calc/fields/sa150childrenstaxcredit.h"
#include "module/calc/fields/sa150marriedallowance.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_marriedallowance {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA100 numbers (dates are day counts held as amounts).
constexpr std::int32_t kYourBirth = SA100::kBox16_3;          // box 16.3
constexpr std::int32_t kSpouseBirth = SA100::kBox16_4;        // box 16.4
constexpr std::int32_t kMarriage = SA100::kBox16_6;           // box 16.6
constexpr std::int32_t kPreviousWifeBirth = SA100::kBox16_9;  // box 16.9
constexpr std::int32_t kWifesMarriage = SA100::kBox16_13;     // box 16.13
constexpr std::int32_t kChildBirth = SA100::kBox16_14;        // box 16.14
constexpr std::int32_t kPartYearCredit = SA100::kBox16_17;    // box 16.17
constexpr std::int32_t kClaimedCredit = SA100::kBox16_26;     // box 16.26
// SA100 choices and text.
constexpr std::int32_t kAllocationToWife = SA100::kBox16_7Choice;  // box 16.7: 1 half, 2 all
constexpr std::int32_t kAllocationToYou = SA100::kBox16_10Choice;  // box 16.10: 1 half, 2 all
constexpr std::int32_t kOwnChild = SA100::kBox16_15Choice;         // box 16.15
constexpr std::int32_t kChildAllYear = SA100::kBox16_16Choice;     // box 16.16
constexpr std::int32_t kHigherIncome = SA100::kBox16_20Choice;     // box 16.20: 1 you, 2 your partner
constexpr std::int32_t kCreditShare = SA100::kBox16_23Choice;      // boxes 16.23 to 16.25
constexpr std::int32_t kCreditShared = SA100::kChildrensTaxCreditSharedWithYourChoice;
constexpr std::int32_t kPartnersSurname = SA100::kBox16_18Text;  // box 16.18
// SAInfo.
constexpr std::int32_t kStatusAtStart = SAInfo::kMaritalStatusOn6April2002Choice;
constexpr std::int32_t kGender = SAInfo::kGenderChoice;
constexpr std::int32_t kDateOfBirth = SAInfo::kDateOfBirth;  // number
using SAInfo::CodesOfGenderChoice::kMale;
using SAInfo::CodesOfMaritalStatusOn6April2002Choice::kMarried;
// SA150AgeAllowance: the age addition and its reduction.
constexpr std::int32_t kAgeAddition = SA150AgeAllowance::kAgeRelatedAdditionByDateOf;
constexpr std::int32_t kAgeReduction = SA150AgeAllowance::kReductionHalfTheIncomeOverThe;

// Half of the children's tax credit, as a share, where a couple splits it.
constexpr Amount kHalfShare = kAmountScale / 2;

constexpr std::int32_t kLastAllowanceField = SA150MarriedAllowance::kMarriedCouplesAllowanceLeftAfterThe;
constexpr std::int32_t kFirstCreditField = SA150ChildrensTaxCredit::kChildrensTaxCreditClaimedAfterSeparating;
constexpr std::int32_t kLastCreditField = SA150ChildrensTaxCredit::kChildrensTaxCreditAfterTheTaper;
// SA150TaxDueOnIncome: income taxed at the higher rates.
const std::vector<std::int32_t> kHigherRateIncome = {SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheHigherRate,
                                                     SA150TaxDueOnIncome::kSavingsIncomeTaxedAtTheHigher,
                                                     SA150TaxDueOnIncome::kDividendsTaxedAtTheUpperRate};

std::int64_t DayOf(Amount date) { return date / kAmountScale; }

// Born on or before this day: the allowance of those aged 75 or over.
std::int64_t Aged75Limit() { return DayCountOfDate(1928, 4, 5); }
// Born before this day: the allowance applies at all.
std::int64_t AllowanceLimit() { return DayCountOfDate(1935, 4, 6); }
// Born on or before this day: too old for the children's tax credit.
std::int64_t ChildLimit() { return DayCountOfDate(1986, 4, 5); }

std::int64_t TaxYearStart(const TCalculation& calc) {
  return static_cast<std::int64_t>(std::trunc(calc.Constants.PeriodStart));
}

// Writes a calculated field and reads it back, so a value the user has
// overridden flows on into the lines after it.
Amount Put(TSingleGroup& group, std::int32_t field, Amount value) {
  SetRewrittenNumber(group, field, value);
  return group.GetNumber(field);
}

void ClearRange(TSingleGroup& group, std::int32_t first, std::int32_t last) {
  for (std::int32_t field = first; field <= last; ++field) SetRewrittenNumber(group, field, 0);
}

// The full allowance by the earliest date of birth (or of marriage) given.
Amount FullAllowance(TSingleGroup& sa100, const T2003TaxConstants& k) {
  std::int64_t earliest = AllowanceLimit();
  for (std::int32_t field : {kYourBirth, kSpouseBirth, kMarriage}) {
    const std::int64_t day = DayOf(sa100.GetNumber(field));
    if (day != 0) earliest = std::min(earliest, day);
  }
  if (earliest <= Aged75Limit()) return k.MarriedAllowanceAged75;
  if (earliest < AllowanceLimit()) return k.MarriedAllowanceAged65;
  return k.MarriedAllowanceUnder65;
}

// The minimum allowance transferred between husband and wife.
Amount TransferredAllowance(TSingleGroup& sa100, const T2003TaxConstants& k) {
  const std::uint8_t toWife = sa100.GetChoice(kAllocationToWife);
  const std::uint8_t toYou = sa100.GetChoice(kAllocationToYou);
  if (toWife == 1 || toYou == 1) return k.MarriedAllowanceMinimumHalf;
  if (toWife == 2 || toYou == 2) return k.MarriedAllowanceMinimum;
  return 0;
}

bool BornBefore1935(Amount date) { return DayOf(date) != 0 && DayOf(date) < AllowanceLimit(); }

// A husband married at the start of the year who (or whose previous wife)
// was born before 6 April 1935 keeps the allowance before the marriage's
// time apportionment.
bool HusbandKeepsFullAllowance(TSingleGroup& info, TSingleGroup& sa100) {
  return info.GetChoice(kStatusAtStart) == kMarried && info.GetChoice(kGender) == kMale &&
         sa100.GetNumber(kMarriage) > 0 &&
         (BornBefore1935(info.GetNumber(kDateOfBirth)) || BornBefore1935(sa100.GetNumber(kPreviousWifeBirth)));
}

// CTC[3]: the credit by who had the higher income and how the two share it;
// false where the pair of answers leaves the field as it is.
bool SharedCredit(std::uint8_t higherIncome, std::uint8_t share, Amount credit, Amount half, Amount& result) {
  if (higherIncome == 0) result = 0;
  else if ((higherIncome == 1 || higherIncome == 2) && share == 3) result = half;
  else if (higherIncome == 1 && share == 2) result = credit;
  else if (higherIncome == 1 && share == 4) result = 0;
  else if (higherIncome == 2 && share == 4) result = credit;
  else return false;
  return true;
}

// The day of the month the tax year starts on, so many months after its
// start.
std::int64_t MonthDayAfter(std::int64_t year, int month, int day, int monthsLater) {
  const int index = month - 1 + monthsLater;
  return DayCountOfDate(year + index / 12, index % 12 + 1, day);
}

}  // namespace calc_marriedallowance
}  // namespace

Amount MonthsBeforeMarriage(std::int64_t marriageDay, double periodStart) {
  using namespace calc_marriedallowance;
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  DateOfDayCount(static_cast<std::int64_t>(std::trunc(periodStart)), year, month, day);
  if (marriageDay < MonthDayAfter(year, month, day, 1) ||
      marriageDay >= MonthDayAfter(year, month, day, kMonthsInYear)) {
    return 0;
  }
  int months = 1;
  while (marriageDay >= MonthDayAfter(year, month, day, months + 1)) ++months;
  return WholeAmount(months);
}

void FillMarriedAllowance(const TCalculation& calc, TSingleGroup& ma, TSingleGroup& age) {
  using namespace calc_marriedallowance;
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *f.SA100;

  const std::int64_t yours = DayOf(sa100.GetNumber(kYourBirth));
  const std::int64_t spouse = DayOf(sa100.GetNumber(kSpouseBirth));
  if ((yours >= AllowanceLimit() || spouse >= AllowanceLimit()) && (yours == 0 || spouse == 0)) {
    ClearRange(ma, SA150MarriedAllowance::kFullMarriedCouplesAllowanceByAge, kLastAllowanceField);
    return;
  }
  const Amount full = Put(ma, SA150MarriedAllowance::kFullMarriedCouplesAllowanceByAge, FullAllowance(sa100, k));
  const Amount reduction = Put(ma, SA150MarriedAllowance::kReductionOfTheAgeRelatedPersonal,
                               NonNegativeCurrency(age.GetNumber(kAgeReduction)));
  const Amount addition = Put(ma, SA150MarriedAllowance::kAgeRelatedAdditionToThePersonal,
                              NonNegativeCurrency(age.GetNumber(kAgeAddition)));
  const Amount unused =
      Put(ma, SA150MarriedAllowance::kReductionNotUsedUpOnThe, NonNegativeCurrency(reduction - addition));
  const Amount reduced =
      Put(ma, SA150MarriedAllowance::kMarriedCouplesAllowanceAfterTheReduction, NonNegativeCurrency(full - unused));
  const Amount allowance = Put(ma, SA150MarriedAllowance::kMarriedCouplesAllowanceAtLeastThe,
                               full > 0 ? NonNegativeCurrency(MaxCurrency(k.MarriedAllowanceMinimum, reduced)) : 0);

  // A marriage in the tax year gives a twelfth of the allowance less for
  // each month gone before it.
  const std::int64_t marriage = std::max(DayOf(sa100.GetNumber(kMarriage)), DayOf(sa100.GetNumber(kWifesMarriage)));
  const bool marriedInYear = marriage >= TaxYearStart(calc);
  const Amount yearAllowance = Put(ma, SA150MarriedAllowance::kAllowanceForTheYearOfMarriage,
                                   marriedInYear ? NonNegativeCurrency(allowance) : 0);
  const Amount months =
      Put(ma, SA150MarriedAllowance::kMonthsOfTheTaxYearBefore, MonthsBeforeMarriage(marriage, k.PeriodStart));
  const Amount lost = Put(ma, SA150MarriedAllowance::kAllowanceTimesTheMonthsBeforeThe,
                          NonNegativeCurrency(PennyProduct(yearAllowance, months)));
  const Amount lostTwelfths = Put(ma, SA150MarriedAllowance::kAllowanceLostForTheMonthsBefore,
                                  NonNegativeCurrency(DivideCurrency(WholeAmount(12), lost)));
  const Amount apportioned = Put(ma, SA150MarriedAllowance::kAllowanceForTheYearOfMarriageAfterTheMonthsLost,
                                 NonNegativeCurrency(yearAllowance - lostTwelfths));

  const Amount transferred =
      Put(ma, SA150MarriedAllowance::kMinimumAllowanceTransferred, TransferredAllowance(sa100, k));
  const Amount transferMonths =
      Put(ma, SA150MarriedAllowance::kMonthsBeforeTheMarriageForThe, marriedInYear ? months : 0);
  const Amount transferLost = Put(ma, SA150MarriedAllowance::kTransferredAllowanceTimesTheMonthsBefore,
                                  NonNegativeCurrency(PennyProduct(transferred, transferMonths)));
  const Amount transferTwelfths = Put(ma, SA150MarriedAllowance::kTransferredAllowanceLostForTheMonths,
                                      NonNegativeCurrency(DivideCurrency(WholeAmount(12), transferLost)));
  const Amount transferKept = Put(ma, SA150MarriedAllowance::kTransferredAllowanceAfterTheMonthsLost,
                                  NonNegativeCurrency(transferred - transferTwelfths));

  // What is left after the transfer; not made non-negative.
  Amount left = allowance - transferKept;
  if (!HusbandKeepsFullAllowance(*f.SAInfo, sa100) && apportioned > 0) left = apportioned - transferKept;
  SetRewrittenNumber(ma, kLastAllowanceField, left);
}

void FillChildrensTaxCredit(const TCalculation& calc, TSingleGroup& ctc, Amount higherBandIncome) {
  using namespace calc_marriedallowance;
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *f.SA100;

  const std::int64_t child = DayOf(sa100.GetNumber(kChildBirth));
  if (child <= ChildLimit() || sa100.GetChoice(kOwnChild) != 1) {
    ClearRange(ctc, kFirstCreditField, kLastCreditField);
    return;
  }
  const Amount higherRateIncome =
      Put(ctc, SA150ChildrensTaxCredit::kIncomeTaxedAtTheHigherRates, NonNegativeCurrency(higherBandIncome));
  const Amount claimedBox = sa100.GetNumber(kClaimedCredit);
  const Amount claimed =
      Put(ctc, SA150ChildrensTaxCredit::kChildrensTaxCreditClaimedAfterSeparating, claimedBox > 0 ? claimedBox : 0);

  Amount credit = 0;
  if (claimed > 0) credit = 0;
  else if (sa100.GetChoice(kChildAllYear) != 1 || claimedBox != 0)
    credit = NonNegativeCurrency(sa100.GetNumber(kPartYearCredit));
  else credit = child < TaxYearStart(calc) ? k.ChildrensTaxCredit : k.ChildrensTaxCreditBabyRate;
  credit = Put(ctc, SA150ChildrensTaxCredit::kChildrensTaxCreditForTheChild, credit);

  const std::uint8_t higherIncome = sa100.GetChoice(kHigherIncome);
  const bool noPartner = sa100.GetText(kPartnersSurname).empty() && higherIncome == 0 &&
                         sa100.GetChoice(kCreditShared) == 0 && claimedBox == 0 && higherRateIncome > 0;
  Amount share = 0;
  if (claimed > 0 || noPartner) {
    SetRewrittenNumber(ctc, SA150ChildrensTaxCredit::kShareOfTheChildrensTaxCredit, 0);
  } else {
    const Amount half = PennyProduct(credit, kHalfShare);
    if (SharedCredit(higherIncome, sa100.GetChoice(kCreditShare), credit, half, share))
      SetRewrittenNumber(ctc, SA150ChildrensTaxCredit::kShareOfTheChildrensTaxCredit, share);
  }
  share = ctc.GetNumber(SA150ChildrensTaxCredit::kShareOfTheChildrensTaxCredit);

  Amount due = 0;
  if (higherRateIncome == 0) due = 0;
  else if (claimed > 0) due = claimed;
  else if (share != 0) due = share;
  else due = credit;
  due = Put(ctc, SA150ChildrensTaxCredit::kChildrensTaxCreditBeforeTheTaper, due);
  // The taper: two thirds of the income taxed at the higher rates.
  const Amount doubled = PennyProduct(higherRateIncome, WholeAmount(2));
  const Amount taper = Put(ctc, SA150ChildrensTaxCredit::kTaperTwoThirdsOfTheIncome,
                           NonNegativeCurrency(DivideCurrency(WholeAmount(3), doubled)));
  SetRewrittenNumber(ctc, SA150ChildrensTaxCredit::kChildrensTaxCreditAfterTheTaper, NonNegativeCurrency(due - taper));
}

void CalculateMarriedAllowanceAndChildrensTaxCredit(TCalculation& calculation) {
  using namespace calc_marriedallowance;
  const TRet2003Forms& f = calculation.Forms;
  FillMarriedAllowance(calculation, *f.SA150MarriedAllowance, *f.SA150AgeAllowance);
  FillChildrensTaxCredit(calculation, *f.SA150ChildrensTaxCredit, f.SA150TaxDueOnIncome->SumList(kHigherRateIncome));
}
