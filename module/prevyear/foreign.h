// Last year's foreign records: the foreign record with its nine lists, two
// notes blocks and its other-income record. The carried fields are declared
// in the order of last year's classes and the other items are kept as read
// (keptasread.h); VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/savings.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// The layout of seven foreign income classes.
class TForeignIncomeLayout : public TRecordTitle {
 public:
  // Lists the nine items after the title (1 + 1 + 1 + 4 + 1 + 1). The title is left out because it
  // differs between the records: each alias below passes its own to TLayoutRecord. A call added,
  // dropped or moved here changes the reading of all seven records at once.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.ShortText();
    kept.Integer();
    kept.Numbers(4);
    kept.Integer(1);
    kept.Number();
  }

  TKeptAsRead Kept;
};
// The titles are named arrays because a string literal cannot itself be a template argument. Being
// inline, each array is one object in the whole program, so an alias means the same type in every
// source that includes this header.
inline constexpr char kForeignSavingTitle[] = "[Foreign Saving]";
inline constexpr char kForeignDividendTitle[] = "[Foreign Dividend]";
inline constexpr char kForeignTrustIncomeTitle[] = "[Foreign Trust Income]";
// The same text as the title above, yet it must stay a separate constant: the two arrays make
// TForeignTrustIncome and TForeignTrustOtherIncome distinct types, each with its own
// instantiation. The text alone cannot tell the two kinds of record apart in a file.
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
// Keeps including sources from instantiating these members for themselves. Each line relies on its
// partner in foreign.cpp, so a record added here needs an instantiation there as well, or its
// users may fail to link.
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

// Cannot share TForeignIncomeLayout: it has eight items after the title, not nine, as no integer
// stands between the short text and the four numbers.
class TForeignRemittanceDividend : public TTaxRecord<TForeignRemittanceDividend> {
 public:
  TForeignRemittanceDividend() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TForeignRemittanceDividend>;
using TForeignRemittanceDividendList = TTaxList<TForeignRemittanceDividend>;

// Built on a different layout class from the seven records above, so a change to
// TForeignIncomeLayout leaves this record's items alone.
inline constexpr char kForeignLifeInsuranceTitle[] = "[Foreign Life Insurance]";
using TForeignOtherIncomeLifeIns = TLayoutRecord<TLifeInsuranceGainLayout, kForeignLifeInsuranceTitle>;
extern template class TTaxRecord<TForeignOtherIncomeLifeIns, TLifeInsuranceGainLayout>;
using TForeignOtherIncomeLifeInsList = TTaxList<TForeignOtherIncomeLifeIns>;

class TForeignProperty : public TTaxRecord<TForeignProperty> {
 public:
  TForeignProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TForeignProperty>;
using TForeignPropertyList = TTaxList<TForeignProperty>;

// Close to TForeignIncomeLayout but with two numbers in the middle where that has four, which
// makes seven items after the title.
class TForeignTaxCredit : public TTaxRecord<TForeignTaxCredit> {
 public:
  TForeignTaxCredit() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TForeignTaxCredit>;
using TForeignTaxCreditList = TTaxList<TForeignTaxCredit>;

class TForeignTaxCreditCG : public TTaxRecord<TForeignTaxCreditCG> {
 public:
  TForeignTaxCreditCG() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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
  TKeptAsRead Kept;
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
  // Declared third, but the last list to be read; code that follows the file must go by VisitItems
  // and not by this order.
  TForeignDividendList ForeignDividends;
  TForeignPropertyList Properties;
  // Holds just the two notes blocks that end the record; the other items belong to the lists and
  // to ForeignOtherIncome.
  TKeptAsRead Kept;
  TForeignTrustIncomeList TrustIncome;
  TForeignTrustOtherIncomeList TrustOtherIncome;
  // Held by value and visited unconditionally, so the file has to contain this record, title
  // included, even when its four lists are empty.
  TForeignOtherIncome ForeignOtherIncome;
  TForeignTaxCreditList ForeignTaxCredits;
  TForeignTaxCreditCGList ForeignTaxCreditsOnGains;
};
extern template class TTaxRecord<TForeign>;
