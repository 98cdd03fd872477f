#include "module/calc/taxatsource.h"

#include <cstdint>
#include <initializer_list>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa101m.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page1.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150taxpaidatsource.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

// The total of Fields over every copy of Form.
Amount SumOfCopies(TMultiForm& form, std::initializer_list<std::int32_t> fields) {
  Amount total = 0;
  for (std::int32_t field : fields) total += form.SumField(field);
  return total;
}

Amount EmploymentsTax(const TRet2003Forms& f) {
  return SumOfCopies(*f.SA101, {5, 23}) + SumOfCopies(*f.SA101MP, {4, 20}) + SumOfCopies(*f.SA101WAM, {11, 30}) +
         SumOfCopies(*f.SA101MLA, {11, 30}) + SumOfCopies(*f.SA101MSP, {11, 30});
}

// RoundToPenny(Value × Rate), not below 0.
Amount TaxAt(Amount value, Amount rate) { return NonNegativeCurrency(RoundToPenny(MultiplyCurrency(value, rate))); }

class TNotionalTax {
 public:
  explicit TNotionalTax(TCalculation& calc) : f_(calc.Forms), k_(calc.Constants), nt_(*calc.Forms.SA150NotionalTax) {}

  void Calculate() {
    Partnerships();
    Dividends();
    Lloyds();
    Trusts();
    Set(24, nt_.SumList({8, 14, 18, 23}));
  }

 private:
  // Every figure of the worksheet is at least 0.
  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(nt_, field, false, NonNegativeCurrency(value)); }
  Amount N(std::int32_t field) { return nt_.GetNumber(field); }

  // Partnership savings income (4.78) grossed by ten, with the dividends of
  // boxes 10.23 and 10.26, less the dividends beyond the foreign and trust
  // income: tax at the starting rate.
  void Partnerships() {
    Set(0, f_.SA104->SumField(SA104::kBox4_78));
    Set(1, RoundToPenny(MultiplyCurrency(N(0), WholeAmount(10))));
    Set(2, f_.SA100->SumList({SA100::kBox10_23, SA100::kBox10_26}));
    Set(3, nt_.SumRange(1, 2));
    Set(4,
        f_.SA150IncomeAfterDeductions->GetNumber(SA150IncomeAfterDeductions::kDeductionsAndAllowancesLeftAfterThe_21));
    Set(5, f_.SA106Page1->GetNumber(SA106Page1::kBox6_2) + f_.SA106Page2->GetNumber(SA106Page2::kBox6_4A) +
               f_.SA107->GetNumber(SA107::kBox7_21));
    Set(6, N(4) - N(5));
    Set(7, N(3) - N(6));
    Set(8, TaxAt(N(7), k_.StartingRate));
  }

  // Trust and scrip dividends (7.24, 12.12) at the basic rate.
  void Dividends() {
    Set(9, f_.SA150IncomeAfterDeductions->GetNumber(
               SA150IncomeAfterDeductions::kLloydsInterestAndDividendsTrustIncome_24));
    Set(10, f_.SA107->GetNumber(SA107::kBox7_24));
    Set(11, f_.SA100->GetNumber(SA100::kBox12_12));
    Set(12, nt_.SumRange(10, 11));
    Set(13, MinCurrency(N(9), N(12)));
    Set(14, TaxAt(N(13), k_.BasicRate));
  }

  // Lloyd's (3L.39) at the starting rate.
  void Lloyds() {
    Set(15, N(9) - N(13));
    Set(16, f_.SA103L->GetNumber(SA103L::kBox3L_39));
    Set(17, MinCurrency(N(15), N(16)));
    Set(18, TaxAt(N(17), k_.StartingRate));
    Set(19, N(15) - N(17));
  }

  // Trust income (7.27) at the lower rate.
  void Trusts() {
    Set(20, f_.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kSavingsIncomeTaxable));
    Set(21, f_.SA107->GetNumber(SA107::kBox7_27));
    Set(22, MinCurrency(N(20), N(21)));
    Set(23, TaxAt(N(22), k_.LowerRate));
  }

  const TRet2003Forms& f_;
  const T2003TaxConstants& k_;
  TSingleGroup& nt_;
};

}  // namespace

void CalculateTaxPaidAtSource(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& tps = *f.SA150TaxPaidAtSource;
  const Amount paid[] = {
      EmploymentsTax(f),
      f.SA101M->SumField(SA101M::kBox1M_50),
      SumOfCopies(*f.SA103, {78, 79}),
      f.SA103L->SumList({SA103L::kBox3L_12, SA103L::kBox3L_50, SA103L::kBox3L_53}),
      SumOfCopies(*f.SA104, {25, 26, 27}),
      f.SA105->GetNumber(SA105::kBox5_21),
      f.SA106Page2->GetNumber(SA106Page2::kBox6_3),
      f.SA107->SumList(
          {SA107::kBox7_2, SA107::kBox7_5, SA107::kBox7_8, SA107::kBox7_14, SA107::kBox7_17, SA107::kBox7_20}),
      f.SA109->GetNumber(SA109::kBox9_35),
      f.SA100->SumList({SA100::kBox10_3, SA100::kBox10_6, SA100::kBox10_10, SA100::kBox10_13}),
      f.SA100->SumList({SA100::kBox11_8, SA100::kBox11_11}),
      f.SA100->GetNumber(SA100::kBox12_7),
      f.SA100->GetNumber(SA100::kBox13_2),
  };
  std::int32_t field = 0;
  for (Amount value : paid) SetCalculatedNumber(tps, field++, false, value);
  SetCalculatedNumber(tps, field, false, tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromEmployments, field - 1));
}

void CalculateNotionalTax(TCalculation& calc) { TNotionalTax(calc).Calculate(); }
