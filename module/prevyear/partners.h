// Last year's trade record (an item of the partnership statement's trade
// list) and partnership-income record (an item of the income record's
// partnership list). The carried fields are declared in the order of last
// year's classes and the other items are kept as read (keptasread.h);
// VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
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

  TKeptAsRead Kept;
  TSubContractorList SubContractors;
};
extern template class TTaxRecord<TTrade>;
using TTradeList = TTaxList<TTrade>;

class TIndPartner : public TTaxRecord<TIndPartner> {
 public:
  TIndPartner() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string PartnershipReference;
  std::string Trade;
  std::string DateStarted;
  std::string DateStopped;
  std::string PeriodBegins;
  std::string PeriodEnds;
  double OverlapProfitBroughtForward = 0, OverlapReliefUsed = 0, LossesCarriedForward = 0;
  std::string UntaxedBasisPeriodBegins;
  std::string UntaxedBasisPeriodEnds;
  double PropertyLossCarriedForward = 0;
  double UntaxedForeignLossCarriedForward = 0, UntaxedOverlapProfitBroughtForward = 0, UntaxedOverlapReliefUsed = 0,
         UntaxedUKLossCarriedForward = 0;
};
extern template class TTaxRecord<TIndPartner>;
using TIndPartnershipList = TTaxList<TIndPartner>;
