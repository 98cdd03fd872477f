/*
 * Builds the description texts of the supplementary pages by joining standard notes stored in a
 * page's own text fields with the further information typed there. A note is taken when a choice
 * or amount on the page, or on the checklist for the foreign page, calls for it, and is otherwise
 * an empty string. Multi-copy pages are handled copy by copy, each from its own fields. Pages
 * without conditional notes get a plain copy of one text.
 */
#include "module/calc/pagedescriptions.h"

#include <cstdint>
#include <string>

#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa106page5.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_pagedescriptions {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// The empty string lets callers join optional notes with plain addition. Nothing is put between
// the parts, so any spacing has to be in the stored texts themselves.
std::string TextWhen(bool condition, TSingleGroup& page, std::int32_t text) {
  return condition ? page.GetText(text) : std::string();
}

// Text Target of every copy := its text Source.
void CopyText(TMultiSingle& pages, std::int32_t target, std::int32_t source) {
  // Zero copies means nothing is written.
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    SetCalculatedText(page, target, page.GetText(source));
  }
}

void Ministers(TMultiSingle& pages) {
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    // Text 5 is the note for a positive box 1M.48 and comes before the user's own words.
    SetCalculatedText(page, SA101M::kAdditionalInformationAboutThisPostAsText,
                      TextWhen(page.GetNumber(SA101M::kBox1M_48) > 0, page, 5) +
                          page.GetText(SA101M::kAnyFurtherInformationAboutThisPostText));
  }
}

// Text 7 of a self-employment copy: its two accounting notes, each in the
// wording for a change of basis when choice 15 is set, then the notes
// its amounts and choices call for.
void SelfEmployment(TMultiSingle& pages) {
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    // Any answer other than 0 counts as changed, unlike the tests below, which ask for exactly 1.
    const bool changed = page.GetChoice(SA103::kTwoSetsOfAccountsEndInChoice) != 0;
    // The first note is text 11 or 13 and the second 12 or 14. With both boxes answered 1 and the
    // basis changed, the result starts with text 13 followed by text 14.
    std::string text = TextWhen(page.GetChoice(SA103::kBox3_11Choice) == 1, page, changed ? 13 : 11);
    text += TextWhen(page.GetChoice(SA103::kBox3_13Choice) == 1, page, changed ? 14 : 12);
    text += TextWhen(page.GetNumber(SA103::kBox3_91) > 0, page, 15);
    text += TextWhen(page.GetChoice(SA103::kBox3_93Choice) == 1, page, 16);
    SetCalculatedText(page, SA103::kAdditionalInformationAboutThisBusinessAsText,
                      text + page.GetText(SA103::kAnyFurtherInformationAboutThisBusinessText));
  }
}

void Partnerships(TMultiSingle& pages) {
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) {
    TSingleGroup& page = PageCopy(pages, copy);
    SetCalculatedText(page, SA104::kAdditionalInformationAboutThisPartnershipAsText,
                      TextWhen(page.GetChoice(SA104::kBox4_23Choice) == 1, page, 6) +
                          page.GetText(SA104::kAnyFurtherInformationAboutThisPartnershipText));
  }
}

void Lloyds(TSingleGroup& page) {
  // The order is fixed: note 5, the explanation of other expenses, note 3, then further
  // information. The two typed texts are added without a condition.
  SetCalculatedText(page, SA103L::kAdditionalInformationAboutYourLloydsUnderwritingText,
                    TextWhen(page.GetNumber(SA103L::kBox3L_58) > 0, page, 5) +
                        page.GetText(SA103L::kAboutTheOtherLloydsExpensesInText) +
                        TextWhen(page.GetChoice(SA103L::kBox3L_92Choice) == 1, page, 3) +
                        page.GetText(SA103L::kAnyFurtherInformationAboutYourLloydsText));
}

void ForeignPage5(TSingleGroup& page, TSingleGroup& checklist) {
  // The second note needs both checklist answers; the first depends on its own answer alone, so
  // either can appear without the other.
  const bool both = checklist.GetChoice(SAChecklist::kForeignPagesChoice) == 1 &&
                    checklist.GetChoice(SAChecklist::kIncomeFromOverseasTrustsChoice) == 1;
  SetCalculatedText(page, SA106Page5::kAdditionalInformationAboutYourForeignIncomeText,
                    TextWhen(checklist.GetChoice(SAChecklist::kTheNoteOnYourForeignIncomeChoice) == 1, page, 1) +
                        TextWhen(both, page, 2) + page.GetText(SA106Page5::kAnyFurtherInformationAboutYourForeignText));
}

}  // namespace calc_pagedescriptions
}  // namespace

void BuildPageDescriptions(const TRet2003Forms& f) {
  using namespace calc_pagedescriptions;
  // The numbers are target first, then source. Swapping them would overwrite the source text with
  // the built one.
  CopyText(*f.SA101, 8, 12);
  Ministers(*f.SA101M);
  CopyText(*f.SA101MP, 2, 0);
  CopyText(*f.SA101MSP, 40, 0);
  CopyText(*f.SA101WAM, 40, 2);
  CopyText(*f.SA101MLA, 40, 0);
  SelfEmployment(*f.SA103);
  Lloyds(*f.SA103L);
  Partnerships(*f.SA104);
  ForeignPage5(*f.SA106Page5, *f.SAChecklist);
  SetCalculatedText(*f.SA107, SA107::kAdditionalInformationAboutYourTrustAndText,
                    f.SA107->GetText(SA107::kAnyFurtherInformationAboutYourTrustText));
  SetCalculatedText(*f.SA109, SA109::kAdditionalInformationAboutYourResidenceAsText,
                    f.SA109->GetText(SA109::kAnyFurtherInformationAboutYourResidenceText));
}
