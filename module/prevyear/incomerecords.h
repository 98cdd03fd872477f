// Last year's benefits, pensions, other-income and land and property
// records, with the lists they own. Records do not clear their lists.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TBenefits : public TTaxRecord<TBenefits> {
 public:
  TBenefits() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TBenefits>;

class TCurrentPension : public TTaxRecord<TCurrentPension> {
 public:
  TCurrentPension() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string Name;
};
extern template class TTaxRecord<TCurrentPension>;
using TCurrentPensionList = TTaxList<TCurrentPension>;

class TPensions : public TTaxRecord<TPensions> {
 public:
  TPensions();
  ~TPensions();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TCurrentPensionList CurrentPensions;
};
extern template class TTaxRecord<TPensions>;

class TTrust : public TTaxRecord<TTrust> {
 public:
  TTrust() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TTrust>;
using TTrustList = TTaxList<TTrust>;

class TEstate : public TTaxRecord<TEstate> {
 public:
  TEstate() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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

  TKeptAsRead Kept;
  std::int16_t Tag = kOtherIncomeItemTag;  // neither cleared nor read
};
extern template class TTaxRecord<TOtherIncomeItem>;
using TOtherIncomeItemList = TTaxList<TOtherIncomeItem>;

class TMaintenanceIncomeItem : public TTaxRecord<TMaintenanceIncomeItem> {
 public:
  TMaintenanceIncomeItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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
  TKeptAsRead Kept;
  TOtherIncomeItemList OtherIncomeItems;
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

  TKeptAsRead Kept;
  std::int32_t LossWithheld = 0;  // set: no loss is brought forward
  double HolidayLetsIncome = 0;
  double HolidayLetsPrivateUse = 0, HolidayLetsBalancingCharges = 0, HolidayLetsCapitalAllowances = 0;
  double HolidayLetsLossOffset = 0;  // taken from the other property's income
  double HolidayLetsExpenses = 0;
  double Rents = 0;
  double ChargeablePremiums = 0;
  double ReversePremiums = 0;
  double PrivateUse = 0, BalancingCharges = 0;
  double CapitalAllowances = 0, WearAndTear = 0, OtherAllowances = 0;
  double LossBroughtForward = 0;
  double PropertyExpenses = 0;
  std::int32_t LossAlsoWithheld = 0;  // set: no loss is brought forward
};
extern template class TTaxRecord<TProperty>;
