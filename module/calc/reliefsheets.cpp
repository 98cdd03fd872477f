#include "module/calc/reliefsheets.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa102page1.h"
#include "module/calc/fields/sa102page3.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150grantofoption.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

constexpr std::int32_t kAnnuitiesBox = SA100::kBox15_9;            // SA100 box 15.9
constexpr std::int32_t kDistributionBox = SA100::kBox15_12;        // SA100 box 15.12
constexpr std::int32_t kOptionGrantTax = SA102Page1::kBox2_42;     // SA102Page1
constexpr std::int32_t kOptionGrantRelief = SA102Page3::kBox2_76;  // SA102Page3, each copy

// One worksheet of Count figures, each at least 0.
class TReliefSheet {
 public:
  TReliefSheet(TSingleGroup& sheet, std::int32_t count) : sheet_(sheet), count_(count) {}

  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(sheet_, field, false, NonNegativeCurrency(value)); }
  Amount operator[](std::int32_t field) { return sheet_.GetNumber(field); }
  void Clear() {
    for (std::int32_t field = 0; field < count_; ++field) Set(field, 0);
  }

 private:
  TSingleGroup& sheet_;
  std::int32_t count_;
};

Amount TaxAt(Amount value, Amount rate) { return RoundToPenny(MultiplyCurrency(value, rate)); }

}  // namespace

void CalculateAnnuitiesPayments(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TReliefSheet ap(*f.SA150AnnuitiesPayments, 6);
  if (f.SA100->GetNumber(kAnnuitiesBox) <= 0) {
    ap.Clear();
    return;
  }
  ap.Set(0, f.SA150Income->GetNumber(SA150Income::kTotalIncome));
  ap.Set(1, f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductions));
  ap.Set(2, f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kAnnuitiesAndAnnualPaymentsGrossedUp));
  ap.Set(3, ap[0] - ap[1]);
  ap.Set(4, MinCurrency(ap[2], ap[3]));
  ap.Set(5, TaxAt(ap[4], calc.Constants.BasicRate));
}

void CalculateQualifyingDistributions(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TReliefSheet qd(*f.SA150QualifyingDistributions, 6);
  if (f.SA100->GetNumber(kDistributionBox) <= 0) {
    qd.Clear();
    return;
  }
  qd.Set(0, f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kDividendsAboveTheBasicRateLimit));
  qd.Set(1, f.SA100->SumList({SA100::kBox10_17, SA100::kBox10_26}));
  qd.Set(2, MinCurrency(qd[0], qd[1]));
  qd.Set(3, TaxAt(qd[2], calc.Constants.QualifyingDistributionRate));
  qd.Set(4, f.SA100->GetNumber(kDistributionBox));
  qd.Set(5, MinCurrency(qd[3], qd[4]));
}

// The tax on the grant, relieved at the higher, basic and starting rates in
// turn on the income it displaced, up to the relief claimed on the options.
void CalculateGrantOfOption(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  TReliefSheet go(*f.SA150GrantOfOption, 15);
  if (f.SA102Page1->GetNumber(kOptionGrantTax) <= 0) {
    go.Clear();
    return;
  }
  go.Set(0, f.SA102Page1->GetNumber(kOptionGrantTax));
  go.Set(1, f.SA150IncomeAfterDeductions->GetNumber(SA150IncomeAfterDeductions::kNonSavingsIncomeTaxable));
  go.Set(2, MinCurrency(go[0], go[1]));
  go.Set(3, f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kNonSavingsAndLloydsTrustAnd_11));
  go.Set(4, MinCurrency(go[2], go[3]));
  go.Set(5, TaxAt(go[4], k.HigherRate));
  go.Set(6, go[2] - go[4]);
  go.Set(7, f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kNonSavingsAndLloydsTrustAnd_10));
  go.Set(8, MinCurrency(go[6], go[7]));
  go.Set(9, TaxAt(go[8], k.BasicRate));
  go.Set(10, go[6] - go[8]);
  go.Set(11, TaxAt(go[10], k.StartingRate));
  go.Set(12, f.SA150GrantOfOption->SumList({SA150GrantOfOption::kReliefAtTheHigherRate,
                                            SA150GrantOfOption::kReliefAtTheBasicRate,
                                            SA150GrantOfOption::kReliefAtTheStartingRate}));
  go.Set(13, f.SA102Page3->SumField(kOptionGrantRelief));
  go.Set(14, MinCurrency(go[12], go[13]));
}
