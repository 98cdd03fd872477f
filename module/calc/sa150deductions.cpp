#include "module/calc/sa150deductions.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/incomeallocation.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {

// Day counts of 6 April 1928 and 6 April 1938: born before the first, a
// taxpayer was 75 by the end of the year; before the second, 65.
constexpr std::int64_t kAged75Before = 10324;
constexpr std::int64_t kAged65Before = 13976;

constexpr std::int32_t kCapitalLossesAgainstIncome = 11;  // SA108Page8 number, box 8.13A
constexpr std::int32_t kBirthInfo = 2;                    // SAInfo number: date of birth
constexpr std::int32_t kBirthReturn = 128;                // SA100 number, box 22.6
constexpr std::int32_t kBlindAuthority = 10;              // SA100 text, box 16.2
// SA109 choices: box 9.2 (1 not resident) and box 9.7 (1 claims allowances).
constexpr std::int32_t kNotResident = 0;
constexpr std::int32_t kClaimsAllowances = 4;

// The whole day of a date held as an amount, the time of day dropped.
std::int64_t WholeDay(Amount date) { return date / kAmountScale; }

// The age-related addition for a date of birth (0 when none was entered):
// the 75-and-over addition before 6 April 1928, the 65-to-74 addition up to
// 5 April 1938 inclusive, else the under-65 entry.
Amount AgeAdditionForBirth(const T2003TaxConstants& constants, Amount born) {
  const std::int64_t day = WholeDay(born);
  if (born != 0 && day < kAged75Before) return constants.AgeAdditionAged75;
  if (born != 0 && day < kAged65Before) return constants.AgeAdditionAged65;
  return constants.AgeAdditionUnder65;
}

Amount CapitalLossesAgainstIncome(const TRet2003Forms& f) {
  if (f.SA108Page8->GetCopyCount() == 0) return 0;
  return PageCopy(*f.SA108Page8, 0).GetNumber(kCapitalLossesAgainstIncome);
}

void Deductions(const TCalculation& calc, TSingleGroup& da) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  SetRewrittenNumber(da, 3, f.SA103->SumField(67) + f.SA103L->GetNumber(85));
  SetRewrittenNumber(da, 5, f.SA104->SumField(13) + f.SA104->SumField(55) + f.SA104->SumField(59));
  SetRewrittenNumber(da, 7, f.SA105->SumList({15, 44}));
  SetRewrittenNumber(da, 10, CapitalLossesAgainstIncome(f));
  SetRewrittenNumber(da, 12, sa100.GetNumber(77));
  SetRewrittenNumber(da, 14, da.SumList({3, 5, 7, 10, 12}));
  SetRewrittenNumber(da, 0, f.SA107->GetNumber(30));
  SetRewrittenNumber(da, 1, f.SA150Income->SumRange(15, 18));
  SetRewrittenNumber(da, 2, MinCurrency(da.GetNumber(1), da.GetNumber(0)));
  SetRewrittenNumber(da, 4, calc.SecondPass ? sa100.SumList({62, 63, 68}) : sa100.SumList({63, 68}));
  SetRewrittenNumber(da, 6, sa100.GetNumber(70));
  SetRewrittenNumber(da, 8, sa100.GetNumber(78));
  SetRewrittenNumber(da, 9, GrossUpAtBasicRate(da.GetNumber(8)));
  SetRewrittenNumber(da, 11, sa100.SumRange(99, 100));
  SetRewrittenNumber(da, 13, sa100.GetNumber(79));
  SetRewrittenNumber(da, 15, da.SumList({2, 4, 6, 9, 11, 13, 14}));
}

void AgeAllowance(const TCalculation& calc, TSingleGroup& da, TSingleGroup& aa) {
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetRewrittenNonNegative(aa, 0, calc.Forms.SA150Income->GetNumber(32));
  SetRewrittenNonNegative(aa, 1, da.GetNumber(15) - da.GetNumber(13));
  SetRewrittenNonNegative(aa, 2, sa100.SumList({67, 69}));
  SetRewrittenNonNegative(aa, 3, GrossUpAtBasicRateToPenny(sa100.SumList({96, 98})));
  SetRewrittenNonNegative(aa, 4, aa.SumRange(1, 3));
  SetRewrittenNonNegative(aa, 5, aa.GetNumber(0) - aa.GetNumber(4));
  SetRewrittenNonNegative(aa, 6, k.AgeAllowanceIncomeLimit);
  SetRewrittenNonNegative(aa, 7, aa.GetNumber(5) - aa.GetNumber(6));
  SetRewrittenNonNegative(aa, 8, AgeAdditionForBirth(k, sa100.GetNumber(kBirthReturn)));
  SetRewrittenNonNegative(aa, 9, RoundToPenny(MultiplyCurrency(aa.GetNumber(7), k.AgeAllowanceTaper)));
  SetRewrittenNonNegative(aa, 10, aa.GetNumber(8) - aa.GetNumber(9));
}

// A non-resident has the personal allowances only by claiming them.
bool HasPersonalAllowances(TSingleGroup& residence) {
  const std::uint8_t notResident = residence.GetChoice(kNotResident);
  return notResident == 0 || (notResident == 1 && residence.GetChoice(kClaimsAllowances) == 1);
}

void Allowances(const TCalculation& calc, TSingleGroup& da, TSingleGroup& aa) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  Amount personal = 0;
  Amount ageAddition = 0;
  if (HasPersonalAllowances(*f.SA109)) {
    personal = k.PersonalAllowance;
    const bool under65 = WholeDay(f.SAInfo->GetNumber(kBirthInfo)) >= kAged65Before;
    ageAddition = under65 ? 0 : aa.GetNumber(10);
  }
  SetRewrittenNumber(da, 16, personal);
  SetRewrittenNumber(da, 17, ageAddition);
  SetRewrittenNumber(da, 18, sa100.GetText(kBlindAuthority).empty() ? 0 : k.BlindPersonsAllowance);
  SetRewrittenNumber(da, 19, sa100.GetNumber(84));
  SetRewrittenNumber(da, 20, da.SumRange(16, 19));
  SetRewrittenNumber(da, 21, da.SumList({15, 20}));
}

}  // namespace

void CalculateSA150Deductions(TCalculation& calc) {
  TSingleGroup& da = *calc.Forms.SA150DeductionsAllowances;
  TSingleGroup& aa = *calc.Forms.SA150AgeAllowance;
  Deductions(calc, da);
  AgeAllowance(calc, da, aa);
  Allowances(calc, da, aa);
  AllocateIncome(calc);
}
