#include "module/calc/partnership.h"

#include <cstdint>
#include <vector>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/class4exception.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"

namespace {

constexpr std::int32_t kPartnershipForm = 41;
constexpr std::int32_t kChecklistPartnership = 8;  // SAChecklist choice

// SA104 choices.
constexpr std::int32_t kClass4Exception = 0;  // box 4.23
constexpr std::int32_t kFullPage = 11;        // 1 the full page, 2 the short page

Amount PositiveOrZero(Amount value) { return value > 0 ? value : 0; }

void Trading(TCalculation& calc, TSingleGroup& g) {
  g.SetNumber(8, NonNegativeCurrency(g.GetNumber(6) - g.GetNumber(7)));
  if (g.GetNumber(82) != 0 || g.GetNumber(83) > 0) SetCalculatedNumber(g, 9, false, g.SumRange(82, 83));
  const Amount profit = g.GetNumber(4) + g.GetNumber(5) - g.GetNumber(7);
  if (profit > 0) {
    g.SetNumber(11, profit + g.GetNumber(9) + g.GetNumber(10));
    g.SetNumber(12, 0);
  } else {
    g.SetNumber(11, NonNegativeCurrency(g.GetNumber(9) + g.GetNumber(10)));
    g.SetNumber(12, -profit);
  }
  SetCalculatedNumber(g, 17, false, MinCurrency(g.GetNumber(16), g.GetNumber(11)));
  g.SetNumber(18, g.GetNumber(11) - g.GetNumber(17));
  g.SetNumber(20, g.SumRange(18, 19));
  SetClass4Exception(calc, g, kClass4Exception);
  SetCalculatedNumber(g, 81, false, g.SumRange(87, 89));
}

void SavingsAndOtherIncome(TSingleGroup& g) {
  g.SetNumber(77, NonNegativeCurrency(g.SumList({75, 76})));
  g.SetNumber(31, g.SumList({79, 29}) - g.GetNumber(30));
  g.SetNumber(32, g.GetNumber(77) + g.GetNumber(31));
  g.SetNumber(38, PositiveOrZero(g.SumList({33, 37}) + RoundToPenny(-g.GetNumber(35)) - g.SumList({34, 36})));
  g.SetNumber(39, NonNegativeCurrency(g.SumList({34, 36}) - g.GetNumber(37)));
  g.SetNumber(46, PositiveOrZero(g.SumList({40, 44}) + RoundToPenny(-g.GetNumber(42)) -
                                 (g.SumList({41, 43}) - g.GetNumber(45))));
  g.SetNumber(47, PositiveOrZero(g.SumList({41, 43}) - g.SumRange(44, 45)));
  g.SetNumber(51, g.SumList({48, 49}) - g.GetNumber(50));
}

void LandAndPropertyShare(TSingleGroup& g) {
  SetCalculatedNumber(g, 52, false, g.GetNumber(84) > 0 ? -g.GetNumber(84) : g.GetNumber(85));
  g.SetNumber(56, PositiveOrZero(g.GetNumber(54) - g.SumList({52, 53, 55})));
  g.SetNumber(57, g.GetNumber(52) > 0 ? NonNegativeCurrency(g.SumList({52, 53}) - g.GetNumber(54)) : 0);
  g.SetNumber(64, NonNegativeCurrency(g.GetNumber(62) - g.GetNumber(63)));
  g.SetNumber(65, g.SumList({39, 47, 51, 57}) - g.SumList({61, 63}));
  g.SetNumber(68, NonNegativeCurrency(g.GetNumber(66) - g.GetNumber(67)));
}

void TaxedIncome(TSingleGroup& g) {
  if (PartnershipHasFullEntries(g)) {
    SetCalculatedChoice(g, kFullPage, 1);
    SetCalculatedNumber(g, 69, false, g.GetNumber(86));
    g.SetNumber(23, NonNegativeCurrency(g.GetNumber(69) - g.GetNumber(70)));
  } else {
    SetCalculatedNumber(g, 23, false, g.GetNumber(86));
    SetCalculatedChoice(g, kFullPage, 2);
  }
  g.SetNumber(24, NonNegativeCurrency(g.SumList({20, 65, 72}) - g.GetNumber(73)));
  g.SetNumber(28, g.SumList({25, 26, 27, 78}));
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> fields;
  for (std::int32_t field = first; field <= last; ++field) fields.push_back(field);
  return fields;
}

// Choices 2 to 9: which sections of the page hold entries.
void SetSectionIndicators(TSingleGroup& g) {
  const std::vector<std::int32_t> sections[] = {
      {2, 3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 19, 26, 27, 81, 83, 87, 88, 89},  // trading
      {25, 66, 67, 70, 71, 72, 73, 74, 78, 80, 86},                               // taxed income
      {53, 54, 55, 58, 59, 60, 84, 85},                                           // land and property
      {75, 76},                                                                   // untaxed savings
      Range(33, 37),                                                              // other untaxed UK
      {29, 30, 79},                                                               // foreign savings
      Range(48, 50),                                                              // offshore funds
      Range(40, 45),                                                              // other untaxed foreign
  };
  std::int32_t choice = 2;
  for (const std::vector<std::int32_t>& fields : sections) g.SetChoice(choice++, g.CountNonZeroList(fields) > 0 ? 1 : 0);
}

void CalculatePage(TCalculation& calc, TSingleGroup& g) {
  Trading(calc, g);
  SavingsAndOtherIncome(g);
  LandAndPropertyShare(g);
  TaxedIncome(g);
  SetSectionIndicators(g);
}

}  // namespace

bool PartnershipHasFullEntries(TSingleGroup& g) {
  for (std::int32_t field : {70, 72, 73, 78, 80}) {
    if (g.GetNumber(field) > 0) return true;
  }
  return g.SumList({71, 74, 75, 76, 77, 49}) > 0 || g.SumRange(29, 68) > 0;
}

void CalculatePartnership(TCalculation& calc) {
  ForEachPageCopy(calc, *calc.Forms.SA104, CalculatePage);
  SetChecklistFormInUse(calc, kChecklistPartnership, kPartnershipForm);
}
