// Last year's self-employment records: the self-employment record, its
// businesses and the seven records and subcontractor list of each business.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/subcontractor.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// Items that other code reads by name have members of their own and the rest go into Kept, so the
// order of the members says nothing about the order in the file.
class TBusinessDetails : public TTaxRecord<TBusinessDetails> {
 public:
  TBusinessDetails() { Clear(); }
  // Defined in businessitems.h. A source that visits the items itself must include that header, or
  // the template is left without a definition.
  template <class V>
  void VisitItems(V& v);

  std::string BusinessName;
  TStringList BusinessAddress;
  std::string BusinessPostcode;
  std::string Description;
  std::string AccountingPeriodStart;
  std::string AccountingPeriodEnd;
  TKeptAsRead Kept;
  std::string DateStarted;
  std::string DateOfCessation;
};
// Stops each including source from instantiating the record code for itself. The one instantiation
// is in business.cpp, which also sees the definition of VisitItems.
extern template class TTaxRecord<TBusinessDetails>;

// No figure of this record is carried by name, so Kept takes all that follows the title.
class TBusinessIncome : public TTaxRecord<TBusinessIncome> {
 public:
  TBusinessIncome() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TBusinessIncome>;

class TBusinessAllowance : public TTaxRecord<TBusinessAllowance> {
 public:
  TBusinessAllowance() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // Carried as one figure, the first less the second: 500 brought forward with 120 used gives 380.
  double OverlapProfitBroughtForward = 0, OverlapReliefUsed = 0;
};
extern template class TTaxRecord<TBusinessAllowance>;

class TBusinessLosses : public TTaxRecord<TBusinessLosses> {
 public:
  TBusinessLosses() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // Carried as it stands to the losses brought forward of the next SA103. Its address also stands
  // for it in CarriedSources.
  double LossesCarriedForward = 0;
};
extern template class TTaxRecord<TBusinessLosses>;

class TBusinessNI : public TTaxRecord<TBusinessNI> {
 public:
  TBusinessNI() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TBusinessNI>;

class TBusinessTaxableProfit : public TTaxRecord<TBusinessTaxableProfit> {
 public:
  TBusinessTaxableProfit() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TBusinessTaxableProfit>;

class TBusinessBalance : public TTaxRecord<TBusinessBalance> {
 public:
  TBusinessBalance() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // The capital account. Carrying forward adds the four as the file holds
  // them for the next period's balance at start.
  double CapitalAtStart = 0, NetProfit = 0, CapitalIntroduced = 0, Drawings = 0;
};
extern template class TTaxRecord<TBusinessBalance>;

// Clear also clears its seven records (not its subcontractor list).
class TBusiness : public TTaxRecord<TBusiness> {
 public:
  // Runs the class's own Clear, so a new business starts with its seven records cleared too.
  TBusiness();
  ~TBusiness();
  // The other records of this header use the inherited Clear as it is.
  void Clear();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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

// Has no Kept, because its title and the list of businesses are all it reads.
class TSelfEmployment : public TTaxRecord<TSelfEmployment> {
 public:
  TSelfEmployment();
  ~TSelfEmployment();
  template <class V>
  void VisitItems(V& v);

  TBusinessList Businesses;
};
extern template class TTaxRecord<TSelfEmployment>;
