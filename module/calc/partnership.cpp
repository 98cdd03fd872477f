/*
 * Fills in the calculated boxes of each SA104 copy, then marks the partnership pages on the
 * checklist. CalculatePage runs the sections in a fixed order, and they hand results on through
 * the page's own fields, so a box has to be written before a later section reads it. Trading
 * supplies 4.22, the savings section supplies 4.42, 4.50 and 4.54 for the land section's 4.67, and
 * TaxedIncome joins 4.22 and 4.67 into 4.73. The section indicators come last because they also
 * look at calculated boxes.
 */
#include "module/calc/partnership.h"

#include <cstdint>
#include <vector>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/class4exception.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/pagecopies.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_partnership {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kChecklistPartnership = SAChecklist::kPartnershipPagesChoice;  // SAChecklist choice

// SA104 choices.
constexpr std::int32_t kClass4Exception = SA104::kBox4_23Choice;                  // box 4.23
constexpr std::int32_t kFullPage = SA104::kWhichPartnershipPagesYouFillInChoice;  // 1 the full page, 2 the short page

Amount PositiveOrZero(Amount value) { return value > 0 ? value : 0; }

void Trading(TCalculation& calc, TSingleGroup& g) {
  g.SetNumber(SA104::kBox4_11, NonNegativeCurrency(g.GetNumber(SA104::kBox4_9) - g.GetNumber(SA104::kBox4_10)));
  // The first part counts with either sign and the second when above zero, but once either test
  // passes the whole range is summed. When both fail, 4.12 is not written here and 4.13 below uses
  // what it already holds.
  if (g.GetNumber(SA104::kFarmersAveragingFirstPartOfBox) != 0 ||
      g.GetNumber(SA104::kFarmersAveragingSecondPartOfBox) > 0)
    SetCalculatedNumber(g, SA104::kBox4_12, false,
                        g.SumRange(SA104::kFarmersAveragingFirstPartOfBox, SA104::kFarmersAveragingSecondPartOfBox));
  // With 4.7 at 1,000, 4.8 at 200 and 4.10 at 1,500 this is -300, so 4.14 gets a loss of 300 and
  // 4.13 holds just the adjustments of 4.12 and 4.12A. Zero takes the loss branch too. Both
  // branches write both boxes, so no figure from the other case stays behind.
  const Amount profit = g.GetNumber(SA104::kBox4_7) + g.GetNumber(SA104::kBox4_8) - g.GetNumber(SA104::kBox4_10);
  if (profit > 0) {
    g.SetNumber(SA104::kBox4_13, profit + g.GetNumber(SA104::kBox4_12) + g.GetNumber(SA104::kBox4_12A));
    g.SetNumber(SA104::kBox4_14, 0);
  } else {
    g.SetNumber(SA104::kBox4_13, NonNegativeCurrency(g.GetNumber(SA104::kBox4_12) + g.GetNumber(SA104::kBox4_12A)));
    g.SetNumber(SA104::kBox4_14, -profit);
  }
  // The amount used is capped by 4.13, which must therefore be written first: 800 in 4.18 against
  // 500 in 4.13 gives 500 here and 0 in 4.20.
  SetCalculatedNumber(g, SA104::kBox4_19, false,
                      MinCurrency(g.GetNumber(SA104::kBox4_18), g.GetNumber(SA104::kBox4_13)));
  g.SetNumber(SA104::kBox4_20, g.GetNumber(SA104::kBox4_13) - g.GetNumber(SA104::kBox4_19));
  g.SetNumber(SA104::kBox4_22, g.SumRange(SA104::kBox4_20, SA104::kBox4_21));
  SetClass4Exception(calc, g, kClass4Exception);
  SetCalculatedNumber(g, SA104::kTotalOfNumbers87To89, false,
                      g.SumRange(SA104::kAdjustmentForClass4PurposesFirst, SA104::kAdjustmentForClass4PurposesThird));
}

void SavingsAndOtherIncome(TSingleGroup& g) {
  g.SetNumber(SA104::kBox4_30, NonNegativeCurrency(g.SumList({SA104::kBox4_28, SA104::kBox4_29})));
  g.SetNumber(SA104::kBox4_34, g.SumList({SA104::kBox4_31, SA104::kBox4_32}) - g.GetNumber(SA104::kBox4_33));
  g.SetNumber(SA104::kBox4_35, g.GetNumber(SA104::kBox4_30) + g.GetNumber(SA104::kBox4_34));
  // Box 4.38 is taken off by adding its rounded negation. With 4.36 at 900, 4.37 at 300, 4.38 at
  // 200 and 4.40 at 50, this box is 950 - 200 - 300 = 450, and 4.42 below is 300 - 50 = 250.
  g.SetNumber(SA104::kBox4_41, PositiveOrZero(g.SumList({SA104::kBox4_36, SA104::kBox4_40}) +
                                              RoundToPenny(-g.GetNumber(SA104::kBox4_38)) -
                                              g.SumList({SA104::kBox4_37, SA104::kBox4_39})));
  g.SetNumber(SA104::kBox4_42,
              NonNegativeCurrency(g.SumList({SA104::kBox4_37, SA104::kBox4_39}) - g.GetNumber(SA104::kBox4_40)));
  // Box 4.48 reduces the amount taken off, so it raises this result. With 4.43 at 400, 4.44 at
  // 250, 4.45 at 100 and 4.48 at 50 it is 400 - 100 - (250 - 50) = 100, and 4.50 is 250 - 50 =
  // 200.
  g.SetNumber(
      SA104::kBox4_49,
      PositiveOrZero(g.SumList({SA104::kBox4_43, SA104::kBox4_47}) + RoundToPenny(-g.GetNumber(SA104::kBox4_45)) -
                     (g.SumList({SA104::kBox4_44, SA104::kBox4_46}) - g.GetNumber(SA104::kBox4_48))));
  g.SetNumber(SA104::kBox4_50, PositiveOrZero(g.SumList({SA104::kBox4_44, SA104::kBox4_46}) -
                                              g.SumRange(SA104::kBox4_47, SA104::kBox4_48)));
  g.SetNumber(SA104::kBox4_54, g.SumList({SA104::kBox4_51, SA104::kBox4_52}) - g.GetNumber(SA104::kBox4_53));
}

void LandAndPropertyShare(TSingleGroup& g) {
  // One signed box carries either result, and a loss wins when both are entered: a loss of 700
  // beside a profit of 200 gives -700.
  SetCalculatedNumber(g, SA104::kBox4_55, false,
                      g.GetNumber(SA104::kYourShareOfTheLossFrom) > 0 ? -g.GetNumber(SA104::kYourShareOfTheLossFrom)
                                                                      : g.GetNumber(SA104::kYourShareOfTheProfitFrom));
  // Subtracting a negative 4.55 adds the loss: with -700 there and the other boxes empty, 4.58
  // becomes 700.
  g.SetNumber(SA104::kBox4_58, PositiveOrZero(g.GetNumber(SA104::kBox4_57A) -
                                              g.SumList({SA104::kBox4_55, SA104::kBox4_56, SA104::kBox4_57B})));
  // The test is on 4.55 alone, so a loss or nil result gives 0 here even when 4.56 holds an
  // amount.
  g.SetNumber(SA104::kBox4_59,
              g.GetNumber(SA104::kBox4_55) > 0
                  ? NonNegativeCurrency(g.SumList({SA104::kBox4_55, SA104::kBox4_56}) - g.GetNumber(SA104::kBox4_57A))
                  : 0);
  g.SetNumber(SA104::kBox4_66, NonNegativeCurrency(g.GetNumber(SA104::kBox4_64) - g.GetNumber(SA104::kBox4_65)));
  // This total has no floor and can be negative; the floor is applied later, in 4.73.
  g.SetNumber(SA104::kBox4_67, g.SumList({SA104::kBox4_42, SA104::kBox4_50, SA104::kBox4_54, SA104::kBox4_59}) -
                                   g.SumList({SA104::kBox4_63, SA104::kBox4_65}));
  g.SetNumber(SA104::kBox4_70A, NonNegativeCurrency(g.GetNumber(SA104::kBox4_68A) - g.GetNumber(SA104::kBox4_69A)));
}

void TaxedIncome(TSingleGroup& g) {
  // The full-page test also reads boxes the earlier sections calculate, such as 4.30 and 4.70A, so
  // it has to follow them. On a full page the share passes through 4.68 and is reduced by 4.69; on
  // a short page it goes straight into 4.70.
  if (PartnershipHasFullEntries(g)) {
    SetCalculatedChoice(g, kFullPage, 1);
    SetCalculatedNumber(g, SA104::kBox4_68, false, g.GetNumber(SA104::kYourShareOfTaxedIncomeLiable));
    g.SetNumber(SA104::kBox4_70, NonNegativeCurrency(g.GetNumber(SA104::kBox4_68) - g.GetNumber(SA104::kBox4_69)));
  } else {
    SetCalculatedNumber(g, SA104::kBox4_70, false, g.GetNumber(SA104::kYourShareOfTaxedIncomeLiable));
    SetCalculatedChoice(g, kFullPage, 2);
  }
  g.SetNumber(SA104::kBox4_73, NonNegativeCurrency(g.SumList({SA104::kBox4_22, SA104::kBox4_67, SA104::kBox4_71}) -
                                                   g.GetNumber(SA104::kBox4_72)));
  g.SetNumber(SA104::kBox4_77, g.SumList({SA104::kBox4_74, SA104::kBox4_75, SA104::kBox4_75A, SA104::kBox4_76}));
}

// Both ends are included, and the field numbers between them must belong to the same section. A
// last below first gives an empty list.
std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> fields;
  for (std::int32_t field = first; field <= last; ++field) fields.push_back(field);
  return fields;
}

// Choices 2 to 9: which sections of the page hold entries.
void SetSectionIndicators(TSingleGroup& g) {
  // The position of a list decides which choice it sets, so the lists must stay in the order of
  // the choices. A list inserted in the middle would shift the indicators after it.
  const std::vector<std::int32_t> sections[] = {
      {SA104::kBox4_5,
       SA104::kBox4_6,
       SA104::kBox4_7,
       SA104::kBox4_8,
       SA104::kBox4_9,
       SA104::kBox4_10,
       SA104::kBox4_12A,
       SA104::kBox4_14,
       SA104::kBox4_15,
       SA104::kBox4_16,
       SA104::kBox4_17,
       SA104::kBox4_18,
       SA104::kBox4_21,
       SA104::kBox4_75,
       SA104::kBox4_75A,
       SA104::kTotalOfNumbers87To89,
       SA104::kFarmersAveragingSecondPartOfBox,
       SA104::kAdjustmentForClass4PurposesFirst,
       SA104::kAdjustmentForClass4PurposesSecond,
       SA104::kAdjustmentForClass4PurposesThird},  // trading
      {SA104::kBox4_74, SA104::kBox4_68A, SA104::kBox4_69A, SA104::kBox4_69, SA104::kBox4_26, SA104::kBox4_71,
       SA104::kBox4_72, SA104::kBox4_27, SA104::kBox4_76, SA104::kBox4_78,
       SA104::kYourShareOfTaxedIncomeLiable},  // taxed income
      {SA104::kBox4_56, SA104::kBox4_57A, SA104::kBox4_57B, SA104::kBox4_60, SA104::kBox4_61, SA104::kBox4_62,
       SA104::kYourShareOfTheLossFrom, SA104::kYourShareOfTheProfitFrom},  // land and property
      {SA104::kBox4_28, SA104::kBox4_29},                                  // untaxed savings
      Range(SA104::kBox4_36, SA104::kBox4_40),                             // other untaxed UK
      {SA104::kBox4_32, SA104::kBox4_33, SA104::kBox4_31},                 // foreign savings
      Range(SA104::kBox4_51, SA104::kBox4_53),                             // offshore funds
      Range(SA104::kBox4_43, SA104::kBox4_48),                             // other untaxed foreign
  };
  std::int32_t choice = SA104::kYouHaveAShareOfTradingChoice;
  // A section without entries is written as 0, which clears an indicator set by an earlier
  // calculation.
  for (const std::vector<std::int32_t>& fields : sections)
    g.SetChoice(choice++, g.CountNonZeroList(fields) > 0 ? 1 : 0);
}

void CalculatePage(TCalculation& calc, TSingleGroup& g) {
  Trading(calc, g);
  SavingsAndOtherIncome(g);
  LandAndPropertyShare(g);
  TaxedIncome(g);
  SetSectionIndicators(g);
}

}  // namespace calc_partnership
}  // namespace

bool PartnershipHasFullEntries(TSingleGroup& g) {
  using namespace calc_partnership;
  // One positive box among these five is enough. The boxes summed below are judged by their net
  // total instead, where negative amounts count against positive ones.
  for (std::int32_t field : {SA104::kBox4_69, SA104::kBox4_71, SA104::kBox4_72, SA104::kBox4_76, SA104::kBox4_78}) {
    if (g.GetNumber(field) > 0) return true;
  }
  return g.SumList({SA104::kBox4_26, SA104::kBox4_27, SA104::kBox4_28, SA104::kBox4_29, SA104::kBox4_30,
                    SA104::kBox4_52}) > 0 ||
         g.SumRange(SA104::kBox4_32, SA104::kBox4_70A) > 0;
}

void CalculatePartnership(TCalculation& calc) {
  using namespace calc_partnership;
  ForEachPageCopy(calc, *calc.Forms.SA104, CalculatePage);
  SetChecklistFormInUse(calc, kChecklistPartnership, SA104::kForm);
}
