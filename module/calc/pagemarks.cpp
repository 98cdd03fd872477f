#include "module/calc/pagemarks.h"

#include <array>
#include <cstdint>
#include <utility>

#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa103l.h"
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
  MarkNumberAvailable(p, 183, p.GetChoice(27) != 1);
  if (p.GetChoice(15) == 1) MarkNumberAvailable(p, 184, p.GetChoice(28) != 1);
  const bool notWholeYear = p.GetNumber(2) != kAmountScale;
  MarkNumberAvailable(p, 13, notWholeYear);
  MarkNumberAvailable(p, 119, notWholeYear);
  MarkChoiceAvailable(p, 7, Set(p, 20));
  MarkChoiceAvailable(p, 17, Set(p, 25));
  MarkNumberAvailable(p, 61, NonZero(p, 60));
}

void MarkPartnership(TSingleGroup& p) {
  constexpr std::array<TMarkPair, 9> kPairs = {
      {{7, 6}, {67, 66}, {70, 69}, {73, 72}, {36, 34}, {35, 33}, {43, 41}, {42, 40}, {64, 62}}};
  MarkByNumbers(p, kPairs);
  MarkNumberAvailable(p, 55, NonZero(p, 53) || NonZero(p, 54));
  MarkNumberAvailable(p, 59, NonZero(p, 58));
  MarkNumberAvailable(p, 60, NonZero(p, 58));
  const bool profit84 = p.GetNumber(84) > 0;
  MarkNumberAvailable(p, 84, profit84 || !(p.GetNumber(85) > 0));
  MarkNumberAvailable(p, 85, !profit84);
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
