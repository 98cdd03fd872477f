// Last year's foreign records: the foreign record with its nine lists, two
// notes blocks and its other-income record. Fields are declared in the
// order of last year's classes; VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/savings.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// The layout of seven foreign income classes.
class TForeignIncomeLayout : public TRecordTitle {
 public:
  template <class V>
  void VisitLayout(V& v) {
    v.Integer(Value1);
    v.ShortText(Value2);
    v.Integer(Value3);
    v.Numbers(Value4, Value5, Value6, Value7);
    v.Integer(Value8, 1);
    v.Number(Value9);
  }

  std::int32_t Value1 = 0;
  std::string Value2;
  std::int32_t Value3 = 0;
  double Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0;
  std::int32_t Value8 = 1;
  double Value9 = 0;
};
inline constexpr char kForeignSavingTitle[] = "[Foreign Saving]";
inline constexpr char kForeignDividendTitle[] = "[Foreign Dividend]";
inline constexpr char kForeignTrustIncomeTitle[] = "[Foreign Trust Income]";
inline constexpr char kForeignTrustOtherIncomeTitle[] = "[Foreign Trust Income]";
inline constexpr char kForeignPensionTitle[] = "[Foreign Pension]";
inline constexpr char kForeignSSBenefitTitle[] = "[Foreign Social Security Benefit]";
inline constexpr char kForeignTrustCoTitle[] = "[Foreign Trust Co]";
using TForeignSaving = TLayoutRecord<TForeignIncomeLayout, kForeignSavingTitle>;
using TForeignDividend = TLayoutRecord<TForeignIncomeLayout, kForeignDividendTitle>;
using TForeignTrustIncome = TLayoutRecord<TForeignIncomeLayout, kForeignTrustIncomeTitle>;
using TForeignTrustOtherIncome = TLayoutRecord<TForeignIncomeLayout, kForeignTrustOtherIncomeTitle>;
using TForeignOtherIncomePension = TLayoutRecord<TForeignIncomeLayout, kForeignPensionTitle>;
using TForeignOtherIncomeSSBenefit = TLayoutRecord<TForeignIncomeLayout, kForeignSSBenefitTitle>;
using TForeignOtherIncomeTrustCo = TLayoutRecord<TForeignIncomeLayout, kForeignTrustCoTitle>;
extern template class TTaxRecord<TForeignSaving, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignDividend, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignTrustIncome, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignTrustOtherIncome, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignOtherIncomePension, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignOtherIncomeSSBenefit, TForeignIncomeLayout>;
extern template class TTaxRecord<TForeignOtherIncomeTrustCo, TForeignIncomeLayout>;
using TForeignSavingsList = TTaxList<TForeignSaving>;
using TForeignDividendList = TTaxList<TForeignDividend>;
using TForeignTrustIncomeList = TTaxList<TForeignTrustIncome>;
using TForeignTrustOtherIncomeList = TTaxList<TForeignTrustOtherIncome>;
using TForeignOtherIncomePensionList = TTaxList<TForeignOtherIncomePension>;
using TForeignOtherIncomeSSBenefitList = TTaxList<TForeignOtherIncomeSSBenefit>;
using TForeignOtherIncomeTrustCoList = TTaxList<TForeignOtherIncomeTrustCo>;

class TForeignRemittanceDividend : public TTaxRecord<TForeignRemittanceDividend> {
 public:
  TForeignRemittanceDividend() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0;
  std::int32_t Value7 = 1;
  double Value8 = 0;
};
extern template class TTaxRecord<TForeignRemittanceDividend>;
using TForeignRemittanceDividendList = TTaxList<TForeignRemittanceDividend>;

inline constexpr char kForeignLifeInsuranceTitle[] = "[Foreign Life Insurance]";
using TForeignOtherIncomeLifeIns = TLayoutRecord<TLifeInsuranceGainLayout, kForeignLifeInsuranceTitle>;
extern template class TTaxRecord<TForeignOtherIncomeLifeIns, TLifeInsuranceGainLayout>;
using TForeignOtherIncomeLifeInsList = TTaxList<TForeignOtherIncomeLifeIns>;

class TForeignProperty : public TTaxRecord<TForeignProperty> {
 public:
  TForeignProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2, Value3;
  TStringList Value4;
  std::int32_t Value5 = 0;
  double Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0;
  std::int32_t Value10 = 1;
  std::int32_t Value11 = 0;
  double Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0,
         Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0;
  std::int32_t Value24 = 0;
  double Value25 = 0;
  std::string Value26;
  std::int32_t Value27 = 0;
};
extern template class TTaxRecord<TForeignProperty>;
using TForeignPropertyList = TTaxList<TForeignProperty>;

class TForeignTaxCredit : public TTaxRecord<TForeignTaxCredit> {
 public:
  TForeignTaxCredit() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  std::int32_t Value3 = 0;
  double Value4 = 0, Value5 = 0;
  std::int32_t Value6 = 1;
  double Value7 = 0;
};
extern template class TTaxRecord<TForeignTaxCredit>;
using TForeignTaxCreditList = TTaxList<TForeignTaxCredit>;

class TForeignTaxCreditCG : public TTaxRecord<TForeignTaxCreditCG> {
 public:
  TForeignTaxCreditCG() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  double Value2 = 0;
  std::string Value3;
  double Value4 = 0;
  std::string Value5;
  double Value6 = 0;
  std::int32_t Value7 = 1;
  double Value8 = 0;
};
extern template class TTaxRecord<TForeignTaxCreditCG>;
using TForeignTaxCreditCGList = TTaxList<TForeignTaxCreditCG>;

class TForeignOtherIncome : public TTaxRecord<TForeignOtherIncome> {
 public:
  TForeignOtherIncome();
  ~TForeignOtherIncome();
  template <class V>
  void VisitItems(V& v);

  TForeignOtherIncomePensionList ForeignPensions;
  TForeignOtherIncomeSSBenefitList SocialSecurityBenefits;
  TForeignOtherIncomeLifeInsList ForeignLifeInsurance;
  TForeignOtherIncomeTrustCoList TrustCompanies;
  double Value5 = 0;
  std::int32_t Value6 = 0;
};
extern template class TTaxRecord<TForeignOtherIncome>;

class TForeign : public TTaxRecord<TForeign> {
 public:
  TForeign();
  ~TForeign();
  template <class V>
  void VisitItems(V& v);

  TForeignSavingsList ForeignSavings;
  TForeignRemittanceDividendList RemittanceDividends;
  TForeignDividendList ForeignDividends;
  TForeignPropertyList Properties;
  TStringList Value11;
  TForeignTrustIncomeList TrustIncome;
  TForeignTrustOtherIncomeList TrustOtherIncome;
  TForeignOtherIncome ForeignOtherIncome;
  TForeignTaxCreditList ForeignTaxCredits;
  TForeignTaxCreditCGList ForeignTaxCreditsOnGains;
  TStringList Value10;
};
extern template class TTaxRecord<TForeign>;
