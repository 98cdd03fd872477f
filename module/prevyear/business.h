// Last year's self-employment records: the self-employment record, its
// businesses and the seven records and subcontractor list of each business.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/subcontractor.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TBusinessDetails : public TTaxRecord<TBusinessDetails> {
 public:
  TBusinessDetails() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string BusinessName;
  TStringList BusinessAddress;
  std::string BusinessPostcode;
  std::string Description;
  std::string AccountingPeriodStart;
  std::string AccountingPeriodEnd;
  std::int32_t Value7 = 0;
  std::string Value8, Value9, DateStarted;
  std::string DateOfCessation;
  std::int32_t Value12 = 0;
  TStringList Value13;
  std::int32_t Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0;
};
extern template class TTaxRecord<TBusinessDetails>;

class TBusinessIncome : public TTaxRecord<TBusinessIncome> {
 public:
  TBusinessIncome() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0;
  std::int32_t Value4 = 0, Value5 = 0;
  double Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0,
         Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0,
         Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0, Value26 = 0, Value27 = 0, Value28 = 0, Value29 = 0,
         Value30 = 0, Value31 = 0, Value32 = 0, Value33 = 0, Value34 = 0, Value35 = 0, Value36 = 0, Value37 = 0,
         Value38 = 0, Value39 = 0, Value40 = 0;
};
extern template class TTaxRecord<TBusinessIncome>;

class TBusinessAllowance : public TTaxRecord<TBusinessAllowance> {
 public:
  TBusinessAllowance() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0,
         Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0,
         Value18 = 0, Value19 = 0;
  std::string Value20, Value21;
  double Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0, OverlapProfitBroughtForward = 0, OverlapReliefUsed = 0,
         Value28 = 0, Value29 = 0;
};
extern template class TTaxRecord<TBusinessAllowance>;

class TBusinessLosses : public TTaxRecord<TBusinessLosses> {
 public:
  TBusinessLosses() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, LossesCarriedForward = 0, Value5 = 0, Value6 = 0;
  std::int32_t Value7 = 0;
};
extern template class TTaxRecord<TBusinessLosses>;

class TBusinessNI : public TTaxRecord<TBusinessNI> {
 public:
  TBusinessNI() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  double Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0;
};
extern template class TTaxRecord<TBusinessNI>;

class TBusinessTaxableProfit : public TTaxRecord<TBusinessTaxableProfit> {
 public:
  TBusinessTaxableProfit() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
};
extern template class TTaxRecord<TBusinessTaxableProfit>;

class TBusinessBalance : public TTaxRecord<TBusinessBalance> {
 public:
  TBusinessBalance() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0;
  // The capital account. Carrying forward adds the four as the file holds
  // them for the next period's balance at start.
  double CapitalAtStart = 0, NetProfit = 0, CapitalIntroduced = 0, Drawings = 0;
  TStringList Value14;
};
extern template class TTaxRecord<TBusinessBalance>;

// Clear also clears its seven records (not its subcontractor list).
class TBusiness : public TTaxRecord<TBusiness> {
 public:
  TBusiness();
  ~TBusiness();
  void Clear();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  TBusinessDetails BusinessDetails;
  TBusinessIncome BusinessIncome;
  TBusinessAllowance BusinessAllowance;
  TBusinessLosses BusinessLosses;
  TBusinessNI BusinessNI;
  TBusinessTaxableProfit BusinessTaxableProfit;
  TBusinessBalance BusinessBalance;
  TSubContractorList SubContractors;
};
extern template class TTaxRecord<TBusiness>;
using TBusinessList = TTaxList<TBusiness>;

class TSelfEmployment : public TTaxRecord<TSelfEmployment> {
 public:
  TSelfEmployment();
  ~TSelfEmployment();
  template <class V>
  void VisitItems(V& v);

  TBusinessList Businesses;
};
extern template class TTaxRecord<TSelfEmployment>;
