/*
 * Decides which fields of the pages are open for entry, from the answers and amounts already on
 * the same page. SetPageFieldMarks visits the forms in turn, and the marking functions work on one
 * copy at a time, so copies of a page do not influence each other. Much of the work is a list of
 * pairs in which a non-zero amount opens a related field; the rest are rules of their own. The
 * marks follow the values at the time of the call, so it has to be repeated after those change.
 */
#include "module/calc/pagemarks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "module/calc/copyaccess.h"
#include "module/calc/fields/ir203.h"
#include "module/calc/fields/sa101.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105otherrentalstable.h"
#include "module/calc/fields/sa106page4.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_pagemarks {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using TMarkPair = std::pair<std::int32_t, std::int32_t>;  // marked field, controlling field

bool Set(TSingleGroup& page, std::int32_t choice) { return page.GetChoice(choice) != 0; }
// A negative amount counts as filled in too.
bool NonZero(TSingleGroup& page, std::int32_t number) { return page.GetNumber(number) != 0; }

// Each marked number is available when its controlling number is non-zero.
template <std::size_t N>
void MarkByNumbers(TSingleGroup& page, const std::array<TMarkPair, N>& pairs) {
  for (const auto& [field, control] : pairs) MarkNumberAvailable(page, field, NonZero(page, control));
}

// Takes a pointer so that a form with no copies object is passed over instead of being
// dereferenced.
template <typename Mark>
void ForEachCopy(TMultiSingle* pages, Mark mark) {
  if (pages == nullptr) return;
  for (std::int32_t copy = 0; copy < pages->GetCopyCount(); ++copy) mark(PageCopy(*pages, copy));
}

void MarkEmployment(TSingleGroup& p) {
  // Box 1.7 stays open while it holds 1, even if box 1.6 is no longer set, so that the answer can
  // still be reached.
  MarkChoiceAvailable(p, SA101::kBox1_7Choice, Set(p, SA101::kBox1_6Choice) || p.GetChoice(SA101::kBox1_7Choice) == 1);
  // This statement and the next are opposites: box 1.6 opens the directorship wording and closes
  // the office one, so exactly one of the two is available.
  MarkChoiceAvailable(p, SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisOfficeChoice,
                      !Set(p, SA101::kBox1_6Choice));
  MarkChoiceAvailable(p, SA101::kDetailsOfTheEmployerYouReceivedNoPayBenefitsOrLumpSumsFromThisDirectorshipChoice,
                      Set(p, SA101::kBox1_6Choice));
  MarkChoiceAvailable(p, SA101::kYouAreNotResidentInTheChoice, Set(p, SA101::kBox1_6Choice));
  MarkChoiceAvailable(p, SA101::kBox1_36Choice, NonZero(p, SA101::kBox1_32));
}

// Both an unanswered kind of car (0) and kind 2 close the emissions figure; any other answer opens
// it.
void MarkCar(TSingleGroup& p) {
  MarkNumberAvailable(p, IR203::kOfficialCO2EmissionsFigure,
                      Set(p, IR203::kKindOfCarChoice) && p.GetChoice(IR203::kKindOfCarChoice) != 2);
}

void MarkMinisters(TSingleGroup& p) {
  // The marked field comes first and its controlling amount second: here a non-zero box 1M.2 opens
  // box 1M.1.
  constexpr std::array<TMarkPair, 8> kPairs = {{{SA101M::kBox1M_1, SA101M::kBox1M_2},
                                                {SA101M::kBox1M_5, SA101M::kBox1M_6},
                                                {SA101M::kBox1M_12, SA101M::kBox1M_13},
                                                {SA101M::kPersonalAndVicarageExpensesTax, SA101M::kBox1M_7},
                                                {SA101M::kBox1M_9, SA101M::kBox1M_10},
                                                {SA101M::kBox1M_35, SA101M::kBox1M_36},
                                                {SA101M::kBox1M_37, SA101M::kBox1M_38},
                                                {SA101M::kBox1M_39, SA101M::kBox1M_40}}};
  MarkByNumbers(p, kPairs);
  // Only the answer 1 closes the box, so it is open while the question is unanswered.
  MarkNumberAvailable(p, SA101M::kBox1M_33, p.GetChoice(SA101M::kYourPayAndBenefitsAreAtChoice) != 1);
}

void MarkSelfEmployment(TSingleGroup& p) {
  MarkNumberAvailable(p, SA103::kIncomeAndExpensesAnnualTurnoverBelowYourTurnover,
                      p.GetChoice(SA103::kYouGaveTheDetailsOfThisChoice) != 1);
  // The second turnover is marked only when there are two sets of accounts; otherwise its mark is
  // left as it was.
  if (p.GetChoice(SA103::kTwoSetsOfAccountsEndInChoice) == 1)
    MarkNumberAvailable(p, SA103::kSecondSetOfAccountsYourTurnover,
                        p.GetChoice(SA103::kYouGaveTheDetailsOfTheChoice) != 1);
  // Amounts are held scaled, so kAmountScale stands for exactly 1. An empty box 3.16 is 0, differs
  // from 1 and therefore also opens the two fields below.
  const bool notWholeYear = p.GetNumber(SA103::kBox3_16) != kAmountScale;
  MarkNumberAvailable(p, SA103::kBox3_29, notWholeYear);
  MarkNumberAvailable(p, SA103::kSalesOrBusinessIncome, notWholeYear);
  MarkChoiceAvailable(p, SA103::kBox3_27Choice,
                      Set(p, SA103::kIncomeAndExpensesAnnualTurnoverOfYouAreRegisteredForVATChoice));
  MarkChoiceAvailable(p, SA103::kYourFiguresIncludeOrExcludeVATChoice,
                      Set(p, SA103::kSecondSetOfAccountsYouAreRegisteredForVATChoice));
  MarkNumberAvailable(p, SA103::kBox3_79, NonZero(p, SA103::kBox3_78));
}

void MarkPartnership(TSingleGroup& p) {
  constexpr std::array<TMarkPair, 9> kPairs = {{{SA104::kBox4_10, SA104::kBox4_9},
                                                {SA104::kBox4_69A, SA104::kBox4_68A},
                                                {SA104::kBox4_69, SA104::kBox4_68},
                                                {SA104::kBox4_72, SA104::kBox4_71},
                                                {SA104::kBox4_39, SA104::kBox4_37},
                                                {SA104::kBox4_38, SA104::kBox4_36},
                                                {SA104::kBox4_46, SA104::kBox4_44},
                                                {SA104::kBox4_45, SA104::kBox4_43},
                                                {SA104::kBox4_66, SA104::kBox4_64}}};
  MarkByNumbers(p, kPairs);
  // Either amount is enough to open this box, so it cannot go in the list of pairs, which allows
  // one controlling field.
  MarkNumberAvailable(p, SA104::kBox4_57B, NonZero(p, SA104::kBox4_56) || NonZero(p, SA104::kBox4_57A));
  MarkNumberAvailable(p, SA104::kBox4_61, NonZero(p, SA104::kBox4_60));
  MarkNumberAvailable(p, SA104::kBox4_62, NonZero(p, SA104::kBox4_60));
  // Two boxes that exclude each other, with this one deciding. If it is positive, it stays open
  // and the other closes, even when both hold amounts. If only the other is positive, this one
  // closes. With neither positive, both are open, so the user can start with either.
  const bool profit84 = p.GetNumber(SA104::kYourShareOfTheLossFrom) > 0;
  MarkNumberAvailable(p, SA104::kYourShareOfTheLossFrom,
                      profit84 || !(p.GetNumber(SA104::kYourShareOfTheProfitFrom) > 0));
  MarkNumberAvailable(p, SA104::kYourShareOfTheProfitFrom, !profit84);
}

// Rows are judged singly: tax taken off opens only beside rents in the same row, and an empty
// table leaves nothing to mark.
void MarkOtherRentals(TExpandingGroup& table) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    MarkNumberAvailable(row, SA105OtherRentalsTable::kTaxTakenOff, NonZero(row, SA105OtherRentalsTable::kRents));
  }
}

}  // namespace calc_pagemarks
}  // namespace

void SetPageFieldMarks(const TRet2003Forms& f) {
  using namespace calc_pagemarks;
  ForEachCopy(f.SA101, MarkEmployment);
  ForEachCopy(f.IR203, MarkCar);
  ForEachCopy(f.SA101M, MarkMinisters);
  ForEachCopy(f.SA103, MarkSelfEmployment);
  ForEachCopy(f.SA104, MarkPartnership);
  // A single rule, written in place and run on the copies in the same way as the named functions.
  ForEachCopy(f.SA106Page4, [](TSingleGroup& p) {
    MarkChoiceAvailable(p, SA106Page4::kBox6_11BChoice, NonZero(p, SA106Page4::kBox6_11));
  });
  MarkTextAvailable(*f.SA103L, SA103L::kAboutTheOtherLloydsExpensesInText, NonZero(*f.SA103L, SA103L::kBox3L_71));
  MarkOtherRentals(*f.SA105OtherRentalsTable);
  TSingleGroup& list = *f.SAChecklist;
  // One follow-up question serves four answers: a single one set to anything but 0 opens it, and
  // it closes only when all four are 0.
  bool anyAnswered = false;
  for (std::int32_t choice : {SAChecklist::kAnswerOpeningTheFollowUpQuestionChoice_36,
                              SAChecklist::kAnswerOpeningTheFollowUpQuestionChoice_37,
                              SAChecklist::kAnswerOpeningTheFollowUpQuestionChoice_38,
                              SAChecklist::kAnswerOpeningTheFollowUpQuestionChoice_39})
    anyAnswered = anyAnswered || Set(list, choice);
  MarkChoiceAvailable(list, SAChecklist::kFollowUpQuestionToTheFourChoice, anyAnswered);
}
