/*
 * Works out the Lloyd's underwriters' page: tax credits on net interest and dividends, totals of
 * foreign income, and from these a profit or a loss. One short-lived object runs the steps in a
 * fixed order, and each step passes its results on through the page's own boxes. The profit or
 * loss step must follow the three income steps, whose totals it reads. The checklist choice is set
 * at the end and depends on the membership number, not on the figures.
 */
#include "module/calc/lloyds.h"

#include <cstdint>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/class4exception.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_lloyds {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kChecklistLloyds = SAChecklist::kLloydsUnderwritersPageChoice;  // SAChecklist choice

// SA103L choices and text.
constexpr std::int32_t kClass4Exception = SA103L::kBox3L_92Choice;  // box 3L.92
constexpr std::int32_t kReliefByDeduction =
    SA103L::kYouClaimTheForeignTaxAsChoice;  // foreign tax relieved as a deduction
constexpr std::int32_t kHasForeignTax = SA103L::kForeignTaxWasPaidOnYourChoice;
constexpr std::int32_t kMembershipNumber = SA103L::kLloydsMembershipNumberText;

// Holds references to the calculation and its page and owns neither, so both must outlive it. It
// keeps no figures of its own: reads and writes go straight to the page.
class TLloydsPage {
 public:
  TLloydsPage(TCalculation& calc, TSingleGroup& g) : calc_(calc), g_(g) {}

  // Interest leaves box 3L.17, Dividends 3L.25 and 3L.39, and Foreign 3L.52 and 3L.54 for
  // ProfitOrLoss. Running that step earlier would use figures from a previous run.
  void Calculate() {
    Interest();
    Dividends();
    Foreign();
    ProfitOrLoss();
    SetClass4Exception(calc_, g_, kClass4Exception);
    SetCalculatedNumber(
        g_, SA103L::kTotalOfNumbers92And93, false,
        g_.SumRange(SA103L::kAdjustmentForClass4PurposesFirst, SA103L::kAdjustmentForClass4PurposesSecond));
    g_.SetChoice(kHasForeignTax, g_.GetNumber(SA103L::kBox3L_52) > 0 ? 1 : 0);
  }

 private:
  // The tax credit on a net figure: the net figure over its divisor, to the penny.
  Amount Credit(std::int32_t field, std::size_t divisor) {
    // DivideCurrency takes the divisor first. With a divisor of 4, a net 100.00 gives a credit of
    // 25.00. The callers use indexes 0 to 6, so the table of divisors needs at least seven
    // entries.
    return RoundToPenny(DivideCurrency(WholeAmount(calc_.Constants.LloydsTaxDivisors[divisor]), N(field)));
  }
  Amount N(std::int32_t field) { return g_.GetNumber(field); }
  void Set(std::int32_t field, Amount value) { g_.SetNumber(field, value); }

  void Interest() {
    // Each credit is stored before the line that adds it to its net figure, since the sum reads
    // both from the page.
    Set(SA103L::kBox3L_3, Credit(SA103L::kBox3L_2, 3));
    Set(SA103L::kBox3L_4, g_.SumRange(SA103L::kBox3L_2, SA103L::kBox3L_3));
    Set(SA103L::kBox3L_5B, Credit(SA103L::kBox3L_5A, 4));
    Set(SA103L::kBox3L_5, g_.SumRange(SA103L::kBox3L_5A, SA103L::kBox3L_5B));
    Set(SA103L::kBox3L_7, Credit(SA103L::kBox3L_6, 2));
    Set(SA103L::kBox3L_8, g_.SumRange(SA103L::kBox3L_6, SA103L::kBox3L_7));
    Set(SA103L::kBox3L_11, g_.SumRange(SA103L::kBox3L_9, SA103L::kBox3L_10));
    Set(SA103L::kBox3L_12, g_.SumList({SA103L::kBox3L_3, SA103L::kBox3L_5B, SA103L::kBox3L_7, SA103L::kBox3L_10}));
    // The step of 3 picks fields by position, so the boxes to be added must stay three apart from
    // 3L.1 to 3L.11; a field inserted between them would change the total.
    Set(SA103L::kBox3L_13, g_.SumRangeStep(SA103L::kBox3L_1, SA103L::kBox3L_11, 3));
    Set(SA103L::kBox3L_16, N(SA103L::kBox3L_14) - N(SA103L::kBox3L_15));
    Set(SA103L::kBox3L_17, g_.SumList({SA103L::kBox3L_13, SA103L::kBox3L_16}));
  }

  void Dividends() {
    Set(SA103L::kBox3L_19, Credit(SA103L::kBox3L_18, 0));
    Set(SA103L::kBox3L_20, g_.SumRange(SA103L::kBox3L_18, SA103L::kBox3L_19));
    Set(SA103L::kBox3L_22, Credit(SA103L::kBox3L_21, 1));
    Set(SA103L::kBox3L_23, g_.SumRange(SA103L::kBox3L_21, SA103L::kBox3L_22));
    Set(SA103L::kBox3L_24, g_.SumList({SA103L::kBox3L_19, SA103L::kBox3L_22}));
    Set(SA103L::kBox3L_25, g_.SumList({SA103L::kBox3L_20, SA103L::kBox3L_23}));
    Set(SA103L::kBox3L_27, Credit(SA103L::kBox3L_26, 6));
    Set(SA103L::kBox3L_28, g_.SumRange(SA103L::kBox3L_26, SA103L::kBox3L_27));
    // Here the credit is worked from the box after it, not the one before. It goes into the total
    // of credits in 3L.38, while 3L.39 takes 3L.37 without it.
    Set(SA103L::kBox3L_36, Credit(SA103L::kBox3L_37, 5));
    Set(SA103L::kBox3L_38, g_.SumList({SA103L::kBox3L_27, SA103L::kBox3L_36}));
    Set(SA103L::kBox3L_39, g_.SumList({SA103L::kBox3L_28, SA103L::kBox3L_37}));
  }

  void Foreign() {
    Set(SA103L::kBox3L_43, g_.SumRange(SA103L::kBox3L_40, SA103L::kBox3L_42));
    Set(SA103L::kBox3L_47, g_.SumRange(SA103L::kBox3L_44, SA103L::kBox3L_46));
    Set(SA103L::kBox3L_51, g_.SumRange(SA103L::kBox3L_48, SA103L::kBox3L_50));
    // Takes the middle box of each of the three groups above. The total is used again for box
    // 3L.73 and for the foreign tax choice.
    Set(SA103L::kBox3L_52, g_.SumList({SA103L::kBox3L_41, SA103L::kBox3L_45, SA103L::kBox3L_49}));
    Set(SA103L::kBox3L_53, g_.SumList({SA103L::kBox3L_42, SA103L::kBox3L_46}));
    Set(SA103L::kBox3L_54, g_.SumList({SA103L::kBox3L_43, SA103L::kBox3L_47, SA103L::kBox3L_51}));
  }

  void ProfitOrLoss() {
    Set(SA103L::kBox3L_55, g_.SumList({SA103L::kBox3L_17, SA103L::kBox3L_25, SA103L::kBox3L_39, SA103L::kBox3L_54}));
    Set(SA103L::kBox3L_59, g_.SumRange(SA103L::kBox3L_56, SA103L::kBox3L_58E));
    Set(SA103L::kBox3L_60, g_.SumList({SA103L::kBox3L_55, SA103L::kBox3L_59}));
    Set(SA103L::kBox3L_72, g_.SumRange(SA103L::kBox3L_61, SA103L::kBox3L_71));
    Set(SA103L::kBox3L_73, N(SA103L::kBox3L_52));
    Set(SA103L::kBox3L_76, N(SA103L::kBox3L_58B));
    Set(SA103L::kBox3L_78, g_.SumRange(SA103L::kBox3L_73, SA103L::kBox3L_77));
    // Deductions less income, so a positive figure is a loss, and breaking even counts as a loss
    // of 0. With 5000 in box 3L.60 and 7000 in 3L.72 the loss is 2000; with 9000 in 3L.60 it is
    // -2000, a profit of 2000 in box 3L.88.
    const Amount loss = N(SA103L::kBox3L_72) - N(SA103L::kBox3L_60);
    if (loss >= 0) {
      Set(SA103L::kBox3L_82, loss);
      Set(SA103L::kBox3L_83, N(SA103L::kBox3L_78));
      Set(SA103L::kBox3L_84, g_.SumList({SA103L::kBox3L_82, SA103L::kBox3L_83}));
      // Clears the profit side, including box 3L.89, which is an input when there is a profit.
      for (std::int32_t field : {SA103L::kBox3L_88, SA103L::kBox3L_89, SA103L::kBox3L_90, SA103L::kBox3L_91})
        Set(field, 0);
      // With a loss of 2000, 300 from box 3L.78 and 500 in 3L.85, this gives 1800; claims above
      // the available loss give 0.
      SetCalculatedNumber(g_, SA103L::kBox3L_87, false,
                          NonNegativeCurrency(N(SA103L::kBox3L_84) - N(SA103L::kBox3L_85) - N(SA103L::kBox3L_86)));
    } else {
      for (std::int32_t field : {SA103L::kBox3L_82, SA103L::kBox3L_83, SA103L::kBox3L_84, SA103L::kBox3L_94})
        Set(field, 0);
      SetCalculatedNumber(g_, SA103L::kBox3L_85, false, 0);
      SetCalculatedNumber(g_, SA103L::kBox3L_86, false, 0);
      Set(SA103L::kBox3L_88, -loss);
      // The total in box 3L.78 reduces the profit just where relief by deduction is chosen;
      // otherwise 0 replaces any earlier figure.
      Set(SA103L::kBox3L_90, g_.GetChoice(kReliefByDeduction) == 1 ? N(SA103L::kBox3L_78) : 0);
      Set(SA103L::kBox3L_91, N(SA103L::kBox3L_88) - g_.SumList({SA103L::kBox3L_89, SA103L::kBox3L_90}));
    }
  }

  TCalculation& calc_;
  TSingleGroup& g_;
};

}  // namespace calc_lloyds
}  // namespace

void CalculateLloyds(TCalculation& calc) {
  using namespace calc_lloyds;
  TSingleGroup& page = *calc.Forms.SA103L;
  TLloydsPage(calc, page).Calculate();
  // The page is calculated even without a membership number; the number decides just whether the
  // checklist shows the page as in use.
  calc.Forms.SAChecklist->SetChoice(kChecklistLloyds, page.GetText(kMembershipNumber).empty() ? 0 : 1);
}
