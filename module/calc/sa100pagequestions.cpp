/*
 * Answers the SA100 questions about supplementary pages by checking whether those pages hold
 * entries. AnswerPageQuestions takes one kind of page after another and writes only to the SA100.
 * Most answers go through Answer, which sets a question and the choice behind it together; capital
 * gains has several questions and works out its page choice from them. SetPageIndicators later
 * turns such page choices into page marks and counts, so the answers have to be in place before it
 * runs.
 */
#include "module/calc/sa100pagequestions.h"

#include <cstdint>
#include <string>

#include "module/calc/calculation.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa101mla.h"
#include "module/calc/fields/sa101mp.h"
#include "module/calc/fields/sa101msp.h"
#include "module/calc/fields/sa101wam.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/client/client.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_sa100pagequestions {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// The employment pages of each kind, by form number.
constexpr std::int32_t kEmploymentForms[] = {SA101::kForm,    SA101M::kForm,   SA101MP::kForm,
                                             SA101WAM::kForm, SA101MLA::kForm, SA101MSP::kForm};

// A question pair: the first choice takes 2 for yes, the second 1.
void Answer(TSingleGroup& sa100, std::int32_t question, bool yes) {
  sa100.SetChoice(question, YesWhen(yes));
  // Relies on the partner choice having the index right after the question. Yes writes 2 and 1, no
  // writes 0 and 0; moving either field alone would make this overwrite an unrelated choice.
  sa100.SetChoice(question + 1, OneWhen(yes));
}

// Adds up the copies in use over all the employment forms. Two copies of SA101 and one of SA101M
// make 3 pages, so the question is answered yes; when the pages choice is not 1, the number text
// is left empty rather than "0".
void AnswerEmployment(TCalculation& calc, TSingleGroup& sa100) {
  std::int32_t pages = 0;
  for (std::int32_t form : kEmploymentForms) pages += calc.Client.CountFormCopiesInUse(form);
  Answer(sa100, SA100::kWereYouAnEmployeeOfficeHolderChoice, pages >= 1);
  const bool filled = sa100.GetChoice(SA100::kEmploymentPagesChoice) == 1;
  sa100.SetChoice(SA100::kEmploymentPagesFilledInChoice, OneWhen(filled));
  sa100.SetText(SA100::kNumberOfEmploymentPagesText, filled ? std::to_string(pages) : std::string());
}

// Both ends of the index range are included, and the search stops at the first text found.
bool AnyText(TSingleGroup& page, std::int32_t first, std::int32_t last) {
  for (std::int32_t text = first; text <= last; ++text) {
    if (!page.GetText(text).empty()) return true;
  }
  return false;
}

// The Lloyd's page answers yes; otherwise each self-employment page in turn
// sets the answer, the first one in use ending the search.
void AnswerSelfEmployment(const TRet2003Forms& f, TSingleGroup& sa100) {
  if (!f.SA103L->GetText(SA103L::kLloydsMembershipNumberText).empty()) {
    Answer(sa100, SA100::kWereYouSelfEmployedOrAChoice, true);
    return;
  }
  for (std::int32_t copy = 0; copy < f.SA103->GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(*f.SA103, copy);
    // Text in box 3.1 is enough by itself. Without it the two boxes together must come to more
    // than zero: 200 and 300 give 500, so the copy is in use.
    const bool inUse = !page.GetText(SA103::kBox3_1Text).empty() ||
                       page.GetNumber(SA103::kBox3_14) + page.GetNumber(SA103::kBox3_109) > 0;
    Answer(sa100, SA100::kWereYouSelfEmployedOrAChoice, inUse);
    // Each copy overwrites the answer of the one before, so the loop must end here: a blank second
    // copy would otherwise turn a yes from the first into a no.
    if (inUse) return;
  }
}

// Disposal proceeds are spread over four tables, and the limit in AnswerCapitalGains applies to
// their total, not to each table.
Amount DisposalProceeds(const TRet2003Forms& f) {
  return f.SA108P1Table->SumColumn(SA108P1Table::kDisposalProceeds) +
         f.SA108Page2GainsOnAssetsWithoutMixedUse->SumColumn(
             SA108Page2GainsOnAssetsWithoutMixedUse::kDisposalProceeds) +
         f.SA108Page2GainsOnAssetsWithMixedUse->SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kDisposalProceeds) +
         f.SA108Page2CapitalLosses->SumColumn(SA108Page2CapitalLosses::kDisposalProceeds);
}

void AnswerCapitalGains(const TRet2003Forms& f, TSingleGroup& sa100) {
  // Amounts are held scaled, so the limits are scaled too before comparing. The comparison is
  // strict: proceeds of 9000 and 6400 make exactly 15400 and answer no, and anything above that
  // answers yes.
  const Amount proceedsLimit = 15400 * kAmountScale;
  const Amount gainsLimit = 7700 * kAmountScale;
  sa100.SetChoice(SA100::kDidYouDisposeOfOtherChargeableChoice, YesWhen(DisposalProceeds(f) > proceedsLimit));
  // Box 8.7 is read from the first copy of the page, so there has to be one; without a copy this
  // question keeps its present value.
  if (f.SA108Page8->GetCopyCount() > 0) {
    // The limit applies to box 8.7 only. A non-zero figure in F2, F4, F6 or box 8.2 gives yes even
    // when the gains are below 7700.
    const bool gains = PageCopy(*f.SA108Page8, 0).GetNumber(SA108Page8::kBox8_7) > gainsLimit ||
                       f.SA108P1->CountNonZeroList({SA108P1::kBoxF2, SA108P1::kBoxF4, SA108P1::kBoxF6}) != 0 ||
                       f.SA108Page2->GetNumber(SA108Page2::kBox8_2) != 0;
    sa100.SetChoice(SA100::kWereYourChargeableGainsMoreThanChoice, YesWhen(gains));
  }
  // The first question is not set in this function and counts as it stands. The three questions
  // hold 2 for yes, while the page choice derived from them holds 1.
  const bool any = sa100.GetChoice(SA100::kIfYouDisposedOfYourOnlyChoice) == kYes ||
                   sa100.GetChoice(SA100::kDidYouDisposeOfOtherChargeableChoice) == kYes ||
                   sa100.GetChoice(SA100::kWereYourChargeableGainsMoreThanChoice) == kYes;
  sa100.SetChoice(SA100::kCapitalGainsPagesChoice, OneWhen(any));
}

void AnswerNonResidence(const TRet2003Forms& f, TSingleGroup& sa100) {
  bool claims = false;
  for (std::int32_t choice :
       {SA109::kBox9_2Choice, SA109::kBox9_4Choice, SA109::kBox9_6Choice, SA109::kBox9_5Choice, SA109::kBox9_8Choice})
    claims = claims || f.SA109->GetChoice(choice) == 1;
  Answer(sa100, SA100::kAreYouClaimingToBeNotChoice, claims);
}

}  // namespace calc_sa100pagequestions
}  // namespace

void AnswerPageQuestions(TCalculation& calc) {
  using namespace calc_sa100pagequestions;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  AnswerEmployment(calc, sa100);
  // The upper bound 13 is a text index of the same page, so an entry anywhere from box 2.1 up to
  // that index answers yes.
  Answer(sa100, SA100::kDidYouHaveAnyTaxableIncomeChoice, AnyText(*f.SA102Page1, SA102Page1::kBox2_1Text, 13));
  AnswerSelfEmployment(f, sa100);
  Answer(sa100, SA100::kWereYouInPartnershipChoice, calc.Client.CountFormCopiesInUse(SA104::kForm) > 0);
  TSingleGroup& property = *f.SA105;
  // Either tick is enough, and so is any non-zero figure in box 5.40 or 5.41, negative ones
  // included.
  Answer(sa100, SA100::kDidYouReceiveAnyRentOrChoice,
         property.GetChoice(SA105::kYouClaimRentARoomReliefChoice) == 1 ||
             property.GetChoice(SA105::kYouHaveIncomeFromFurnishedHolidayChoice) == 1 ||
             property.GetNumber(SA105::kBox5_40) != 0 || property.GetNumber(SA105::kBox5_41) != 0);
  // Here the sum of the range has to be above zero, so a single non-zero box does not decide the
  // answer by itself.
  Answer(sa100, SA100::kDidYouReceiveOrAreYouChoice, f.SA107->SumRange(SA107::kBox7_1, SA107::kBox7_31) > 0);
  AnswerCapitalGains(f, sa100);
  AnswerNonResidence(f, sa100);
}
