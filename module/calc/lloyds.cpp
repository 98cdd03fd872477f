#include "module/calc/lloyds.h"

#include <cstdint>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/class4exception.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {

constexpr std::int32_t kChecklistLloyds = 15;  // SAChecklist choice

// SA103L choices and text.
constexpr std::int32_t kClass4Exception = 0;    // box 3L.92
constexpr std::int32_t kReliefByDeduction = 1;  // foreign tax relieved as a deduction
constexpr std::int32_t kHasForeignTax = 3;
constexpr std::int32_t kMembershipNumber = 6;

class TLloydsPage {
 public:
  TLloydsPage(TCalculation& calc, TSingleGroup& g) : calc_(calc), g_(g) {}

  void Calculate() {
    Interest();
    Dividends();
    Foreign();
    ProfitOrLoss();
    SetClass4Exception(calc_, g_, kClass4Exception);
    SetCalculatedNumber(g_, 91, false, g_.SumRange(92, 93));
    g_.SetChoice(kHasForeignTax, g_.GetNumber(46) > 0 ? 1 : 0);
  }

 private:
  // The tax credit on a net figure: the net figure over its divisor, to the penny.
  Amount Credit(std::int32_t field, std::size_t divisor) {
    return RoundToPenny(DivideCurrency(WholeAmount(calc_.Constants.LloydsTaxDivisors[divisor]), N(field)));
  }
  Amount N(std::int32_t field) { return g_.GetNumber(field); }
  void Set(std::int32_t field, Amount value) { g_.SetNumber(field, value); }

  void Interest() {
    Set(2, Credit(1, 3));
    Set(3, g_.SumRange(1, 2));
    Set(5, Credit(4, 4));
    Set(6, g_.SumRange(4, 5));
    Set(8, Credit(7, 2));
    Set(9, g_.SumRange(7, 8));
    Set(12, g_.SumRange(10, 11));
    Set(13, g_.SumList({2, 5, 8, 11}));
    Set(14, g_.SumRangeStep(0, 12, 3));
    Set(17, N(15) - N(16));
    Set(18, g_.SumList({14, 17}));
  }

  void Dividends() {
    Set(20, Credit(19, 0));
    Set(21, g_.SumRange(19, 20));
    Set(23, Credit(22, 1));
    Set(24, g_.SumRange(22, 23));
    Set(25, g_.SumList({20, 23}));
    Set(26, g_.SumList({21, 24}));
    Set(28, Credit(27, 6));
    Set(29, g_.SumRange(27, 28));
    Set(30, Credit(31, 5));
    Set(32, g_.SumList({28, 30}));
    Set(33, g_.SumList({29, 31}));
  }

  void Foreign() {
    Set(37, g_.SumRange(34, 36));
    Set(41, g_.SumRange(38, 40));
    Set(45, g_.SumRange(42, 44));
    Set(46, g_.SumList({35, 39, 43}));
    Set(47, g_.SumList({36, 40}));
    Set(48, g_.SumList({37, 41, 45}));
  }

  void ProfitOrLoss() {
    Set(49, g_.SumList({18, 26, 33, 48}));
    Set(58, g_.SumRange(50, 57));
    Set(59, g_.SumList({49, 58}));
    Set(71, g_.SumRange(60, 70));
    Set(72, N(46));
    Set(75, N(54));
    Set(77, g_.SumRange(72, 76));
    const Amount loss = N(71) - N(59);
    if (loss >= 0) {
      Set(79, loss);
      Set(81, N(77));
      Set(83, g_.SumList({79, 81}));
      for (std::int32_t field : {80, 82, 84, 88}) Set(field, 0);
      SetCalculatedNumber(g_, 87, false, NonNegativeCurrency(N(83) - N(85) - N(86)));
    } else {
      for (std::int32_t field : {79, 81, 83, 90}) Set(field, 0);
      SetCalculatedNumber(g_, 85, false, 0);
      SetCalculatedNumber(g_, 86, false, 0);
      Set(80, -loss);
      Set(84, g_.GetChoice(kReliefByDeduction) == 1 ? N(77) : 0);
      Set(88, N(80) - g_.SumList({82, 84}));
    }
  }

  TCalculation& calc_;
  TSingleGroup& g_;
};

}  // namespace

void CalculateLloyds(TCalculation& calc) {
  TSingleGroup& page = *calc.Forms.SA103L;
  TLloydsPage(calc, page).Calculate();
  calc.Forms.SAChecklist->SetChoice(kChecklistLloyds, page.GetText(kMembershipNumber).empty() ? 0 : 1);
}
