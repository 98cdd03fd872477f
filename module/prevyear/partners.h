// Last year's trade record (an item of the partnership statement's trade
// list) and partnership-income record (an item of the income record's
// partnership list). Fields are declared in the order of last year's
// classes; VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/subcontractor.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TTrade : public TTaxRecord<TTrade> {
 public:
  TTrade();
  ~TTrade();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::int32_t Value3 = 0;
  std::string Value2;
  std::int32_t Value4 = 0, Value5 = 0, Value6 = 0;
  std::int32_t Value11 = 0;
  std::string Value7, Value8, Value9, Value10;
  double Value12 = 0;
  std::int32_t Value16 = 0, Value17 = 0, Value18 = 0;
  double Value13 = 0, Value14 = 0, Value15 = 0;
  double Value19 = 0, Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0, Value26 = 0,
         Value27 = 0, Value28 = 0, Value29 = 0, Value30 = 0, Value31 = 0, Value32 = 0, Value33 = 0, Value34 = 0,
         Value35 = 0, Value36 = 0, Value37 = 0, Value38 = 0, Value39 = 0, Value40 = 0, Value41 = 0, Value42 = 0,
         Value43 = 0, Value44 = 0, Value45 = 0, Value46 = 0, Value47 = 0, Value48 = 0, Value49 = 0, Value50 = 0,
         Value51 = 0, Value52 = 0, Value53 = 0, Value54 = 0, Value55 = 0, Value56 = 0, Value57 = 0, Value58 = 0,
         Value59 = 0, Value60 = 0;
  TSubContractorList SubContractors;
  double Value64 = 0, Value65 = 0, Value66 = 0, Value67 = 0, Value68 = 0, Value69 = 0, Value70 = 0, Value71 = 0,
         Value72 = 0, Value73 = 0, Value74 = 0, Value75 = 0, Value76 = 0;
  double Value62 = 0, Value63 = 0;
  TStringList Value77;
  double Value78 = 0;
  std::string Value79;
};
extern template class TTaxRecord<TTrade>;
using TTradeList = TTaxList<TTrade>;

class TIndPartner : public TTaxRecord<TIndPartner> {
 public:
  TIndPartner() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  std::string PartnershipReference;
  std::string Trade;
  std::string DateStarted;
  std::string DateStopped;
  std::string PeriodBegins;
  std::string PeriodEnds;
  double Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0;
  double Value76 = 0;
  double Value13 = 0, Value14 = 0, Value15 = 0, OverlapProfitBroughtForward = 0, OverlapReliefUsed = 0, Value18 = 0,
         Value19 = 0, Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0, LossesCarriedForward = 0, Value25 = 0;
  std::int32_t Value26 = 0;
  double Value27 = 0;
  double Value29 = 0, Value30 = 0, Value31 = 0, Value32 = 0, Value33 = 0, Value34 = 0, Value35 = 0, Value36 = 0,
         Value37 = 0, Value38 = 0, Value39 = 0, Value40 = 0;
  double Value28 = 0;
  TStringList Value75;
  std::string UntaxedBasisPeriodBegins;
  std::string UntaxedBasisPeriodEnds;
  double Value43 = 0, Value44 = 0, Value45 = 0, Value46 = 0, PropertyLossCarriedForward = 0, Value48 = 0, Value49 = 0,
         Value50 = 0, Value51 = 0;
  double Value77 = 0;
  double Value52 = 0, Value53 = 0, Value54 = 0, Value55 = 0, Value56 = 0, Value57 = 0, Value58 = 0, Value59 = 0,
         Value60 = 0, Value61 = 0, Value62 = 0, Value63 = 0, UntaxedForeignLossCarriedForward = 0,
         UntaxedOverlapProfitBroughtForward = 0, UntaxedOverlapReliefUsed = 0, Value67 = 0, Value68 = 0, Value69 = 0,
         Value70 = 0, Value71 = 0, Value72 = 0, Value73 = 0, UntaxedUKLossCarriedForward = 0;
};
extern template class TTaxRecord<TIndPartner>;
using TIndPartnershipList = TTaxList<TIndPartner>;
