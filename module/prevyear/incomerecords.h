// Last year's benefits, pensions, other-income and land and property
// records, with the lists they own. Records do not clear their lists.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TBenefits : public TTaxRecord<TBenefits> {
 public:
  TBenefits() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  double Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0;
};
extern template class TTaxRecord<TBenefits>;

class TCurrentPension : public TTaxRecord<TCurrentPension> {
 public:
  TCurrentPension() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Name;
  std::string Value3;
  std::int32_t Value4 = 0;
  double Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0;
};
extern template class TTaxRecord<TCurrentPension>;
using TCurrentPensionList = TTaxList<TCurrentPension>;

class TPensions : public TTaxRecord<TPensions> {
 public:
  TPensions();
  ~TPensions();
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0;
  TCurrentPensionList CurrentPensions;
};
extern template class TTaxRecord<TPensions>;

class TTrust : public TTaxRecord<TTrust> {
 public:
  TTrust() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0, Value4 = 0, Value5 = 0;
  std::int32_t Value6 = 0;
};
extern template class TTaxRecord<TTrust>;
using TTrustList = TTaxList<TTrust>;

class TEstate : public TTaxRecord<TEstate> {
 public:
  TEstate() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2, Value3;
  double Value4 = 0, Value5 = 0, Value6 = 0;
  std::int32_t Value7 = 0, Value8 = 0;
};
extern template class TTaxRecord<TEstate>;
using TEstateList = TTaxList<TEstate>;

// The tag that every other-income item carries from its creation on.
inline constexpr std::int16_t kOtherIncomeItemTag = 0x2001;

// Its three numbers may stand on one line.
class TOtherIncomeItem : public TTaxRecord<TOtherIncomeItem> {
 public:
  TOtherIncomeItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0, Value4 = 0, Value5 = 0;
  std::int16_t Tag = kOtherIncomeItemTag;  // neither cleared nor read
};
extern template class TTaxRecord<TOtherIncomeItem>;
using TOtherIncomeItemList = TTaxList<TOtherIncomeItem>;

class TMaintenanceIncomeItem : public TTaxRecord<TMaintenanceIncomeItem> {
 public:
  TMaintenanceIncomeItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;  // the blank date after Clear
  std::string Value3;
  double Value4 = 0, Value5 = 0, Value6 = 0;
  std::int32_t Value7 = 0;
};
extern template class TTaxRecord<TMaintenanceIncomeItem>;
using TMaintenanceIncomeItemList = TTaxList<TMaintenanceIncomeItem>;

class TOtherIncome : public TTaxRecord<TOtherIncome> {
 public:
  TOtherIncome();
  ~TOtherIncome();
  template <class V>
  void VisitItems(V& v);

  TTrustList Trusts;
  TEstateList Estates;
  double Value3 = 0, Value4 = 0;
  TStringList Value5;
  double Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0,
         Value14 = 0, Value15 = 0;
  TOtherIncomeItemList OtherIncomeItems;
  double Value17 = 0, Value18 = 0;
  double LossToCarryForward = 0;
  TMaintenanceIncomeItemList MaintenanceIncomeItems;
};
extern template class TTaxRecord<TOtherIncome>;

// Fields declared as last year's class declares them (ReversePremiums
// after ChargeablePremiums); VisitItems gives the file order. The file names
// none of its items: those the land and property loss reads are named by
// their part in that loss's income figure, the furnished holiday lettings'
// (HolidayLets...) and the other property's, the rest keep their place.
class TProperty : public TTaxRecord<TProperty> {
 public:
  TProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 0;
  std::int32_t LossWithheld = 0;  // set: no loss is brought forward
  std::int32_t Value4 = 0, Value5 = 0;
  double HolidayLetsIncome = 0;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0;
  double HolidayLetsPrivateUse = 0, HolidayLetsBalancingCharges = 0, HolidayLetsCapitalAllowances = 0;
  double Value16 = 0, Value17 = 0;
  double HolidayLetsLossOffset = 0;  // taken from the other property's income
  double HolidayLetsExpenses = 0;
  std::int32_t Value20 = 0;
  double Rents = 0;
  double Value22 = 0;
  double ChargeablePremiums = 0;
  double ReversePremiums = 0;
  double Value24 = 0, Value25 = 0, Value26 = 0, Value27 = 0, Value28 = 0, Value29 = 0;
  double PrivateUse = 0, BalancingCharges = 0;
  double CapitalAllowances = 0, WearAndTear = 0, OtherAllowances = 0;
  double LossBroughtForward = 0;
  double Value36 = 0, Value37 = 0, Value38 = 0;
  double PropertyExpenses = 0;
  std::int32_t LossAlsoWithheld = 0;  // set: no loss is brought forward
  std::int32_t Value42 = 0;
};
extern template class TTaxRecord<TProperty>;
