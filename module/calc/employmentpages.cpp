#include "module/calc/employmentpages.h"

#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "module/calc/calcwriters.h"
#include "module/calc/calculation.h"
#include "module/calc/copyaccess.h"
#include "module/calc/employmentsheets.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/client/client.h"

namespace {

// The page forms whose copies in use the checklist counts.
constexpr std::int32_t kEmploymentForm = 28;
constexpr std::int32_t kMinistersForm = 30;

// SAChecklist choices.
constexpr std::int32_t kEmploymentPages = 3;
constexpr std::int32_t kMinistersPages = 4;
constexpr std::int32_t kParliamentPages = 2;
constexpr std::int32_t kAnyLegislaturePages = 9;

void Calc(TSingleGroup& group, std::int32_t field, Amount value) { SetCalculatedNumber(group, field, false, value); }

std::uint8_t MarkedWhen(bool condition) { return condition ? 1 : 0; }

// Field Field summed over the company cars linked to Page.
Amount LinkedCars(TCalculation& calc, TSingleGroup& page, std::int32_t field) {
  return SumOverLinkedGroups(page, calc.Forms.IR203->GroupIndex(), -1, {field});
}

// Boxes 1.15 and 1.32: the mileage allowance received above the approved
// amount is taxable, the approved amount above it is relief.
void FillMileage(TSingleGroup& g, TSingleGroup& mileage) {
  const Amount approved = mileage.GetNumber(7);
  const Amount received = mileage.GetNumber(8);
  Calc(g, 11, approved < received ? mileage.GetNumber(9) : 0);
  Calc(g, 25, approved > received ? mileage.GetNumber(9) : 0);
}

void CalculateEmploymentCopy(TCalculation& calc, std::int32_t i) {
  TSingleGroup& g = PageCopy(*calc.Forms.SA101, i);
  TSingleGroup& lumpSums = PageCopy(*calc.Forms.IR204, i);
  TSingleGroup& benefits = PageCopy(*calc.Forms.SA101WS, i);
  FillMileage(g, PageCopy(*calc.Forms.IR124, i));
  Calc(g, 13, LinkedCars(calc, g, 25));
  Calc(g, 15, LinkedCars(calc, g, 29));
  Calc(g, 14, benefits.GetNumber(7));
  Calc(g, 16, benefits.GetNumber(14));
  Calc(g, 17, lumpSums.GetNumber(6));
  Calc(g, 18, lumpSums.GetNumber(12));
  Calc(g, 19, lumpSums.GetNumber(9));
  Calc(g, 20, lumpSums.GetNumber(1));
  Calc(g, 21, lumpSums.GetNumber(10));
  Calc(g, 22, lumpSums.GetNumber(11));
  Calc(g, 24, lumpSums.GetNumber(18));
}

void CalculateMinistersCopy(TCalculation& calc, std::int32_t i) {
  TSingleGroup& g = PageCopy(*calc.Forms.SA101M, i);
  TSingleGroup& benefits = PageCopy(*calc.Forms.SA101MWS, i);
  TSingleGroup& lumpSums = PageCopy(*calc.Forms.IR204M, i);
  SetRewrittenNumber(g, 14, g.SumList({0, 5, 9, 12}));
  SetRewrittenNumber(g, 15, g.SumList({1, 2, 4, 6, 7, 8, 10, 11, 13}));
  Calc(g, 16, LinkedCars(calc, g, 25));
  Calc(g, 17, LinkedCars(calc, g, 29));
  Calc(g, 20, benefits.GetNumber(9));
  SetRewrittenNumber(g, 22, g.SumRange(16, 21));
  // The lower-paid rule: up to the threshold (inclusive), with the box not
  // ticked, the expenses of the home are taken from the income.
  const Amount income = g.SumList({15, 22});
  const bool lowerPaid = g.GetChoice(1) != 1 && income <= calc.Constants.P11DThreshold;
  SetRewrittenNumber(g, 23, lowerPaid ? NonNegativeCurrency(g.GetNumber(15) - benefits.GetNumber(13)) : income);
  SetRewrittenNumber(g, 32, g.SumRange(24, 31));
  SetRewrittenNumber(g, 34, g.GetNumber(23) - g.GetNumber(32) - g.GetNumber(33));
  SetRewrittenNumber(g, 41, g.SumRangeStep(35, 39, 2));
  SetRewrittenNumber(g, 42, g.SumRangeStep(36, 40, 2));
  Calc(g, 43, lumpSums.GetNumber(1));
  Calc(g, 44, lumpSums.GetNumber(10));
  Calc(g, 45, lumpSums.GetNumber(11));
  SetRewrittenNumber(g, 47, g.SumRange(43, 45));
  SetRewrittenNumber(g, 50, g.SumList({14, 41, 46}));
  SetRewrittenNumber(g, 51, g.SumList({34, 42, 47}) - g.SumList({48, 49}));
}

// Where a legislature's page keeps its figures.
struct TMemberPage {
  TMultiSingle* TRet2003Forms::*Page;
  TMultiSingle* TRet2003Forms::*LumpSums;
  std::int32_t OfficeTick;        // ticked when the office is described (text 5)
  std::int32_t FirstLumpSumBox;   // six boxes from the lump sums sheet
  std::int32_t TotalledExpenses;  // two boxes, each the sum of two others
  std::vector<std::int32_t> FirstExpenses, SecondExpenses;
  std::int32_t Form;
  std::int32_t Indicator;
};

const TMemberPage kParliament{&TRet2003Forms::SA101MP, &TRet2003Forms::IR204MP, 0, 14, 22, {26, 28}, {27, 29},
                              31, kParliamentPages};
const TMemberPage kWelshAssembly{&TRet2003Forms::SA101WAM, &TRet2003Forms::IR204WAM, 6, 24, 33, {41, 43}, {42, 44},
                                 32, 11};
const TMemberPage kNIAssembly{&TRet2003Forms::SA101MLA, &TRet2003Forms::IR204MLA, 6, 24, 33, {41, 43}, {42, 44},
                              33, 7};
const TMemberPage kScottishParliament{&TRet2003Forms::SA101MSP, &TRet2003Forms::IR204MSP, 6, 24, 33, {41, 43},
                                      {42, 44}, 34, 5};

void CalculateMemberCopy(const TMemberPage& kind, TSingleGroup& g, TSingleGroup& lumpSums) {
  SetCalculatedChoice(g, kind.OfficeTick, MarkedWhen(!g.GetText(5).empty()));
  const std::int32_t box = kind.FirstLumpSumBox;
  Calc(g, box, lumpSums.GetNumber(6));
  SetRewrittenNumber(g, box + 1, lumpSums.GetNumber(12));
  Calc(g, box + 2, lumpSums.GetNumber(9));
  Calc(g, box + 3, lumpSums.GetNumber(1));
  Calc(g, box + 4, lumpSums.GetNumber(10));
  Calc(g, box + 5, lumpSums.GetNumber(11));
  Calc(g, kind.TotalledExpenses, g.SumList(kind.FirstExpenses));
  Calc(g, kind.TotalledExpenses + 2, g.SumList(kind.SecondExpenses));
}

void CalculateMembers(TCalculation& calc, const TMemberPage& kind) {
  CalculateLumpSums(*(calc.Forms.*kind.LumpSums));
  TMultiSingle& pages = *(calc.Forms.*kind.Page);
  for (std::int32_t i = 0; i < pages.GetCopyCount(); ++i) {
    CalculateMemberCopy(kind, PageCopy(pages, i), PageCopy(*(calc.Forms.*kind.LumpSums), i));
  }
  TSingleGroup& checklist = *calc.Forms.SAChecklist;
  const bool inUse = calc.Client.CountFormCopiesInUse(kind.Form) > 0;
  SetCalculatedChoice(checklist, kind.Indicator, MarkedWhen(inUse));
  if (kind.Indicator == kParliamentPages) {
    SetCalculatedChoice(checklist, kAnyLegislaturePages, checklist.GetChoice(kParliamentPages));
  } else if (checklist.GetChoice(kind.Indicator) == 1 && checklist.GetChoice(kAnyLegislaturePages) == 0) {
    SetCalculatedChoice(checklist, kAnyLegislaturePages, 1);
  }
}

}  // namespace

void CalculateEmployment(TCalculation& calc) {
  for (std::int32_t i = 0; i < calc.Forms.SA101->GetCopyCount(); ++i) CalculateEmploymentCopy(calc, i);
  const std::int32_t inUse = calc.Client.CountFormCopiesInUse(kEmploymentForm);
  SetCalculatedChoice(*calc.Forms.SAChecklist, kEmploymentPages, static_cast<std::uint8_t>(inUse));
}

void CalculateMinisters(TCalculation& calc) {
  for (std::int32_t i = 0; i < calc.Forms.SA101M->GetCopyCount(); ++i) CalculateMinistersCopy(calc, i);
  const bool inUse = calc.Client.CountFormCopiesInUse(kMinistersForm) > 0;
  SetCalculatedChoice(*calc.Forms.SAChecklist, kMinistersPages, MarkedWhen(inUse));
}

void ParliamentMemberStep(TCalculation& calc) { CalculateMembers(calc, kParliament); }
void WelshAssemblyMemberStep(TCalculation& calc) { CalculateMembers(calc, kWelshAssembly); }
void NIAssemblyMemberStep(TCalculation& calc) { CalculateMembers(calc, kNIAssembly); }
void ScottishParliamentMemberStep(TCalculation& calc) { CalculateMembers(calc, kScottishParliament); }
