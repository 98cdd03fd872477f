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

  std::string Value1 = "0";
  double Value2 = 0, Value3 = 0;
  std::int32_t Value4 = 0;
  double Value5 = 0;
  std::int32_t Value6 = 0;
  double Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0;
};
extern template class TTaxRecord<TStatementItem>;
using TStatementItemList = TTaxList<TStatementItem>;

class TPartner : public TTaxRecord<TPartner> {
 public:
  TPartner();
  ~TPartner();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  TStringList Value3;
  std::string Value4, Value5;
  std::string Value6;
  std::string Value7, Value8;
  TStatementItemList StatementItems;
  double Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0,
         Value18 = 0, Value19 = 0, Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0;
  std::string Value26, Value27;
  double Value28 = 0, Value29 = 0, Value30 = 0, Value31 = 0;
};
extern template class TTaxRecord<TPartner>;
using TPartnerList = TTaxList<TPartner>;

class TPInterestNet : public TTaxRecord<TPInterestNet> {
 public:
  TPInterestNet() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2, Value3;
  double Value4 = 0, Value5 = 0, Value6 = 0;
};
extern template class TTaxRecord<TPInterestNet>;
using TPInterestNetList = TTaxList<TPInterestNet>;

class TPCGTAsset : public TTaxRecord<TPCGTAsset> {
 public:
  TPCGTAsset() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  std::int32_t Value3 = 0;
  double Value4 = 0;
  TStringList Value5;
};
extern template class TTaxRecord<TPCGTAsset>;
using TPCGTAssetList = TTaxList<TPCGTAsset>;

class TPartnershipProperty : public TTaxRecord<TPartnershipProperty> {
 public:
  TPartnershipProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1, Value2;
  double Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0,
         Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0, Value19 = 0,
         Value20 = 0, Value21 = 0, Value22 = 0, Value23 = 0, Value24 = 0, Value25 = 0, Value26 = 0, Value27 = 0,
         Value28 = 0, Value29 = 0;
  std::int32_t Value30 = 0;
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

  std::string Value1;
  TStringList Value2;
  std::string Value3;
  std::int32_t Value4 = 1;
  std::string Value5, Value6;
  TStringList Value7;
  std::string Value8;
  std::string Value9;
  std::string Value10, Value11;
  std::int32_t Value12 = 0;
  double Value13 = 0, Value14 = 0;
  std::int32_t Value15 = 0;
  std::string Value16, Value17;
  std::int32_t Value18 = 0;
  TStringList Value19;
  std::int32_t Value20 = 0;
  std::string Value21;
  TTradeList Trades;
  TPartnerList Partners;
  TPInterestNetList InterestPaidNet;
  std::string Value25;
  TStringList Value26;
  std::string Value27;
  std::int32_t Value28 = 0, Value29 = 0, Value30 = 0, Value31 = 0;
  TStringList Value32;
  TPCGTAssetList CGTAssets;
  TPartnershipProperty PartnershipProperty;
  TPForeign PartnershipForeign;
  TPSavings PartnershipSavings;
};
extern template class TTaxRecord<TPartnership>;
