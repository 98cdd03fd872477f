// Last year's partnership statement: the partnership record with its
// trades, partners and their statement items, interest paid, capital gains
// assets and property, foreign and savings records (partnershipincome.h).
// The partnership and partner records end early in a file whose partner
// records are the short ones (TTaxFileReader::ShortPartnerRecords); their
// Clear clears the later items too.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/partners.h"
#include "module/prevyear/partnershipincome.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// A statement item's first line holds "0" when cleared or read empty.
class TStatementItem : public TTaxRecord<TStatementItem> {
 public:
  TStatementItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TStatementItem>;
using TStatementItemList = TTaxList<TStatementItem>;

class TPartner : public TTaxRecord<TPartner> {
 public:
  TPartner();
  ~TPartner();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TStatementItemList StatementItems;
};
extern template class TTaxRecord<TPartner>;
using TPartnerList = TTaxList<TPartner>;

class TPInterestNet : public TTaxRecord<TPInterestNet> {
 public:
  TPInterestNet() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPInterestNet>;
using TPInterestNetList = TTaxList<TPInterestNet>;

class TPCGTAsset : public TTaxRecord<TPCGTAsset> {
 public:
  TPCGTAsset() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPCGTAsset>;
using TPCGTAssetList = TTaxList<TPCGTAsset>;

class TPartnershipProperty : public TTaxRecord<TPartnershipProperty> {
 public:
  TPartnershipProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPartnershipProperty>;

// Clear sets the title and its own values, the later ones included; its
// lists and records keep what they hold.
class TPartnership : public TTaxRecord<TPartnership> {
 public:
  TPartnership();
  ~TPartnership();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TTradeList Trades;
  TPartnerList Partners;
  TPInterestNetList InterestPaidNet;
  TPCGTAssetList CGTAssets;
  TPartnershipProperty PartnershipProperty;
  TPForeign PartnershipForeign;
  TPSavings PartnershipSavings;
};
extern template class TTaxRecord<TPartnership>;
