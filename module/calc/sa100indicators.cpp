#include "module/calc/sa100indicators.h"

#include <cstdint>
#include <string>

#include "module/calc/calcwriters.h"
#include "module/calc/calculation.h"
#include "module/calc/copyaccess.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

constexpr std::int32_t kPartnershipForm = 41;

void SetTaxCalculationBoxes(TSingleGroup& sa100) {
  if (sa100.GetChoice(49) != 0) {
    sa100.SetNumber(94, sa100.SumRange(101, 102));
    return;
  }
  for (std::int32_t box : {89, 90, 93, 94, 101}) sa100.SetNumber(box, 0);
}

void SetRepaymentClaim(TSingleGroup& sa100) {
  bool claims = sa100.GetChoice(52) != 0 || sa100.GetChoice(74) != 0;
  for (std::int32_t text : {21, 22, 23, 24, 25, 26, 28, 29, 31}) claims = claims || !sa100.GetText(text).empty();
  SetCalculatedChoice(sa100, 51, YesWhen(claims));
}

// Choice Count := 1 and the text the number of pages when the pages are
// filled in; else 0 and empty.
void SetPageCount(TSingleGroup& sa100, bool filled, std::int32_t choice, std::int32_t text, std::int32_t pages) {
  sa100.SetChoice(choice, OneWhen(filled));
  sa100.SetText(text, filled ? std::to_string(pages) : std::string());
}

std::int32_t SelfEmploymentPages(const TRet2003Forms& f) {
  std::int32_t pages = f.SA103L->GetText(6).empty() ? 0 : 1;
  for (std::int32_t copy = 0; copy < f.SA103->GetCopyCount(); ++copy) {
    if (!PageCopy(*f.SA103, copy).IsEmpty()) ++pages;
  }
  return pages;
}

void SetPageIndicators(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  SetPageCount(sa100, sa100.GetChoice(9) == 1, 64, 43, calc.Client.CountFormCopiesInUse(kPartnershipForm));
  SetPageCount(sa100, sa100.GetChoice(7) == 1, 69, 45, SelfEmploymentPages(f));
  // Trusts, share schemes, land and property, capital gains, non-residence.
  const std::int32_t pairs[][2] = {{65, 17}, {66, 5}, {67, 11}, {68, 21}, {71, 23}};
  for (const auto& pair : pairs) sa100.SetChoice(pair[0], OneWhen(sa100.GetChoice(pair[1]) == 1));
}

void SetPensionIndicators(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  sa100.SetChoice(81, OneWhen(AnyNonZero(sa100, 34, 36)));
  sa100.SetChoice(82, OneWhen(AnyNonZero(sa100, 28, 33)));
  sa100.SetChoice(83, OneWhen(AnyNonZero(*f.SA100WSPensions, 0, 3)));
  const bool any = sa100.GetChoice(81) == 1 || sa100.GetChoice(82) == 1 || sa100.GetChoice(83) == 1;
  f.SAChecklist->SetChoice(10, OneWhen(any));
}

bool AnyRowChanged(TExpandingGroup& table) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    if (!table.GetRow(r)->IsEmptyRow(false)) return true;
  }
  return false;
}

void SetChecklistIndicators(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& list = *f.SAChecklist;
  list.SetChoice(52, OneWhen(AnyNonZero(sa100, 2, 3)));
  list.SetChoice(56, OneWhen(AnyNonZero(sa100, 13, 15)));
  list.SetChoice(57, OneWhen(sa100.CountNonZeroList({6, 16, 19, 22, 25}) != 0));
  list.SetChoice(58, OneWhen(sa100.GetNumber(49) > 0));
  list.SetChoice(59, OneWhen(AnyRowChanged(*f.SA100WSGainsLifeInsuranceTable)));
  list.SetChoice(60, OneWhen(AnyNonZero(sa100, 50, 51)));
  bool savings = false;
  for (std::int32_t choice : {52, 53, 56, 57, 58, 59, 60}) savings = savings || list.GetChoice(choice) == 1;
  list.SetChoice(13, OneWhen(savings));
  list.SetChoice(30, OneWhen(AnyNonZero(sa100, 59, 62)));
  list.SetChoice(25, OneWhen(list.GetChoice(28) == 1 || list.GetChoice(30) == 1 || list.GetChoice(31) == 1));
  list.SetChoice(26, OneWhen(AnyNonZero(sa100, 96, 100)));
  list.SetChoice(27, OneWhen(sa100.CountNonZeroList({72, 73, 75, 81}) != 0 || !sa100.GetText(60).empty()));
}

}  // namespace

void UpdateSA100Indicators(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  SetTaxCalculationBoxes(sa100);
  SetRepaymentClaim(sa100);
  const bool wrong = f.SAInfo->GetChoice(4) == kYes || f.SAInfo->GetChoice(9) == kYes;
  sa100.SetChoice(57, YesWhen(wrong));
  sa100.SetChoice(62, 1);
  SetPageIndicators(calc);
  SetPensionIndicators(f);
  SetChecklistIndicators(f);
}
