#include "module/calc/pagemarks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

using TMarkPair = std::pair<std::int32_t, std::int32_t>;  // marked field, controlling field

bool Set(TSingleGroup& page, std::int32_t choice) { return page.GetChoice(choice) != 0; }
bool NonZero(TSingleGroup& page, std::int32_t number) { return page.GetNumber(number) != 0; }

// Each marked number is available when its controlling number is non-zero.
template <std::size_t N>
void MarkByNumbers(TSingleGroup& page, const std::array<TMarkPair, N>& pairs) {
  for (const auto& [field, control] : pairs) MarkNumberAvailable(page, field, NonZero(page, control));
}

template <typename Mark>
void ForEachCopy(TMultiSingle* pages, Mark mark) {
  if (pages == nullptr) return;
  for (std::int32_t copy = 0; copy < pages->GetCopyCount(); ++copy) mark(PageCopy(*pages, copy));
}

void MarkEmployment(TSingleGroup& p) {
  MarkChoiceAvailable(p, 1, Set(p, 0) || p.GetChoice(1) == 1);
  MarkChoiceAvailable(p, 8, !Set(p, 0));
  MarkChoiceAvailable(p, 9, Set(p, 0));
  MarkChoiceAvailable(p, 10, Set(p, 0));
  MarkChoiceAvailable(p, 3, NonZero(p, 25));
}

void MarkCar(TSingleGroup& p) { MarkNumberAvailable(p, 10, Set(p, 1) && p.GetChoice(1) != 2); }

void MarkMinisters(TSingleGroup& p) {
  constexpr std::array<TMarkPair, 8> kPairs = {{{0, 1}, {5, 6}, {12, 13}, {53, 7}, {9, 10}, {35, 36}, {37, 38}, {39, 40}}};
  MarkByNumbers(p, kPairs);
  MarkNumberAvailable(p, 33, p.GetChoice(1) != 1);
}

void MarkSelfEmployment(TSingleGroup& p) {
  MarkNumberAvailable(p, SA103::kYourTurnover_183, p.GetChoice(SA103::kYouGaveTheDetailsOfThisChoice) != 1);
  if (p.GetChoice(SA103::kTwoSetsOfAccountsEndInChoice) == 1)
    MarkNumberAvailable(p, SA103::kYourTurnover_184, p.GetChoice(SA103::kYouGaveTheDetailsOfTheChoice) != 1);
  const bool notWholeYear = p.GetNumber(SA103::kBox3_16) != kAmountScale;
  MarkNumberAvailable(p, SA103::kBox3_29, notWholeYear);
  MarkNumberAvailable(p, SA103::kSalesOrBusinessIncome, notWholeYear);
  MarkChoiceAvailable(p, SA103::kBox3_27Choice, Set(p, SA103::kYouAreRegisteredForVATChoice_20));
  MarkChoiceAvailable(p, SA103::kYourFiguresIncludeOrExcludeVATChoice, Set(p, SA103::kYouAreRegisteredForVATChoice_25));
  MarkNumberAvailable(p, SA103::kBox3_79, NonZero(p, SA103::kBox3_78));
}

void MarkPartnership(TSingleGroup& p) {
  constexpr std::array<TMarkPair, 9> kPairs = {
      {{7, 6}, {67, 66}, {70, 69}, {73, 72}, {36, 34}, {35, 33}, {43, 41}, {42, 40}, {64, 62}}};
  MarkByNumbers(p, kPairs);
  MarkNumberAvailable(p, SA104::kBox4_57B, NonZero(p, SA104::kBox4_56) || NonZero(p, SA104::kBox4_57A));
  MarkNumberAvailable(p, SA104::kBox4_61, NonZero(p, SA104::kBox4_60));
  MarkNumberAvailable(p, SA104::kBox4_62, NonZero(p, SA104::kBox4_60));
  const bool profit84 = p.GetNumber(SA104::kYourShareOfTheLossFrom) > 0;
  MarkNumberAvailable(p, SA104::kYourShareOfTheLossFrom,
                      profit84 || !(p.GetNumber(SA104::kYourShareOfTheProfitFrom) > 0));
  MarkNumberAvailable(p, SA104::kYourShareOfTheProfitFrom, !profit84);
}

void MarkOtherRentals(TExpandingGroup& table) {
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    MarkNumberAvailable(row, 1, NonZero(row, 0));
  }
}

}  // namespace

void SetPageFieldMarks(const TRet2003Forms& f) {
  ForEachCopy(f.SA101, MarkEmployment);
  ForEachCopy(f.IR203, MarkCar);
  ForEachCopy(f.SA101M, MarkMinisters);
  ForEachCopy(f.SA103, MarkSelfEmployment);
  ForEachCopy(f.SA104, MarkPartnership);
  ForEachCopy(f.SA106Page4, [](TSingleGroup& p) { MarkChoiceAvailable(p, 1, NonZero(p, 0)); });
  MarkTextAvailable(*f.SA103L, SA103L::kAboutTheOtherLloydsExpensesInText, NonZero(*f.SA103L, SA103L::kBox3L_71));
  MarkOtherRentals(*f.SA105OtherRentalsTable);
  TSingleGroup& list = *f.SAChecklist;
  bool anyOf36To39 = false;
  for (std::int32_t choice = 36; choice <= 39; ++choice) anyOf36To39 = anyOf36To39 || Set(list, choice);
  MarkChoiceAvailable(list, SAChecklist::kFollowUpQuestionToTheFourChoice, anyOf36To39);
}
