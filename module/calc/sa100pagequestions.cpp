#include "module/calc/sa100pagequestions.h"

#include <cstdint>
#include <string>

#include "module/calc/calculation.h"
#include "module/calc/copyaccess.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// The employment pages of each kind, by form number.
constexpr std::int32_t kEmploymentForms[] = {28, 30, 31, 32, 33, 34};
constexpr std::int32_t kPartnershipForm = 41;

// A question pair: the first choice takes 2 for yes, the second 1.
void Answer(TSingleGroup& sa100, std::int32_t question, bool yes) {
  sa100.SetChoice(question, YesWhen(yes));
  sa100.SetChoice(question + 1, OneWhen(yes));
}

void AnswerEmployment(TCalculation& calc, TSingleGroup& sa100) {
  std::int32_t pages = 0;
  for (std::int32_t form : kEmploymentForms) pages += calc.Client.CountFormCopiesInUse(form);
  Answer(sa100, 2, pages >= 1);
  const bool filled = sa100.GetChoice(3) == 1;
  sa100.SetChoice(63, OneWhen(filled));
  sa100.SetText(42, filled ? std::to_string(pages) : std::string());
}

bool AnyText(TSingleGroup& page, std::int32_t first, std::int32_t last) {
  for (std::int32_t text = first; text <= last; ++text) {
    if (!page.GetText(text).empty()) return true;
  }
  return false;
}

// The Lloyd's page answers yes; otherwise each self-employment page in turn
// sets the answer, the first one in use ending the search.
void AnswerSelfEmployment(const TRet2003Forms& f, TSingleGroup& sa100) {
  if (!f.SA103L->GetText(6).empty()) {
    Answer(sa100, 6, true);
    return;
  }
  for (std::int32_t copy = 0; copy < f.SA103->GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(*f.SA103, copy);
    const bool inUse = !page.GetText(0).empty() || page.GetNumber(0) + page.GetNumber(90) > 0;
    Answer(sa100, 6, inUse);
    if (inUse) return;
  }
}

Amount DisposalProceeds(const TRet2003Forms& f) {
  return f.SA108P1Table->SumColumn(1) + f.SA108Page2GainsOnAssetsWithoutMixedUse->SumColumn(2) +
         f.SA108Page2GainsOnAssetsWithMixedUse->SumColumn(2) + f.SA108Page2CapitalLosses->SumColumn(2);
}

void AnswerCapitalGains(const TRet2003Forms& f, TSingleGroup& sa100) {
  const Amount proceedsLimit = 15400 * kAmountScale;
  const Amount gainsLimit = 7700 * kAmountScale;
  sa100.SetChoice(19, YesWhen(DisposalProceeds(f) > proceedsLimit));
  if (f.SA108Page8->GetCopyCount() > 0) {
    const bool gains = PageCopy(*f.SA108Page8, 0).GetNumber(5) > gainsLimit ||
                       f.SA108P1->CountNonZeroList({1, 3, 5}) != 0 || f.SA108Page2->GetNumber(8) != 0;
    sa100.SetChoice(20, YesWhen(gains));
  }
  const bool any = sa100.GetChoice(18) == kYes || sa100.GetChoice(19) == kYes || sa100.GetChoice(20) == kYes;
  sa100.SetChoice(21, OneWhen(any));
}

void AnswerNonResidence(const TRet2003Forms& f, TSingleGroup& sa100) {
  bool claims = false;
  for (std::int32_t choice : {0, 1, 3, 2, 5}) claims = claims || f.SA109->GetChoice(choice) == 1;
  Answer(sa100, 22, claims);
}

}  // namespace

void AnswerPageQuestions(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  AnswerEmployment(calc, sa100);
  Answer(sa100, 4, AnyText(*f.SA102Page1, 2, 13));
  AnswerSelfEmployment(f, sa100);
  Answer(sa100, 8, calc.Client.CountFormCopiesInUse(kPartnershipForm) > 0);
  TSingleGroup& property = *f.SA105;
  Answer(sa100, 10, property.GetChoice(0) == 1 || property.GetChoice(1) == 1 || property.GetNumber(40) != 0 ||
                        property.GetNumber(41) != 0);
  Answer(sa100, 16, f.SA107->SumRange(0, 30) > 0);
  AnswerCapitalGains(f, sa100);
  AnswerNonResidence(f, sa100);
}
