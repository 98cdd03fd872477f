// Last year's capital gains record with its assets, allowable expenses,
// losses and attributed gains, and the other-information record with the
// tax already paid, other tax matters and tax refund. Fields are declared in
// the order of last year's classes; VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TCGTAllowableExpense : public TTaxRecord<TCGTAllowableExpense> {
 public:
  TCGTAllowableExpense() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
};
extern template class TTaxRecord<TCGTAllowableExpense>;
using TCGTAllowableExpenseList = TTaxList<TCGTAllowableExpense>;

class TCGTAsset : public TTaxRecord<TCGTAsset> {
 public:
  TCGTAsset();
  ~TCGTAsset();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  std::int32_t Value3 = 0, Value4 = 0;
  TStringList Value5, Value6;
  std::int32_t Value7 = 0, Value8 = 0;
  TStringList Value9;
  std::int32_t Value10 = 0;
  double Value11 = 0;
  std::int32_t Value12 = 0;
  TStringList Value13;
  double Value14 = 0, Value15 = 0;
  std::string Value16, Value17;
  double Value18 = 0, Value19 = 0;
  TCGTAllowableExpenseList AllowableExpenses;
  TStringList Value21;
  std::int32_t Value22 = 0;
  double Value23 = 0;
};
extern template class TTaxRecord<TCGTAsset>;
using TCGTAssetList = TTaxList<TCGTAsset>;

class TCGTCloggedLoss : public TTaxRecord<TCGTCloggedLoss> {
 public:
  TCGTCloggedLoss() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0;
};
extern template class TTaxRecord<TCGTCloggedLoss>;
using TCGTCloggedLosses = TTaxList<TCGTCloggedLoss>;

class TCGTLoss : public TTaxRecord<TCGTLoss> {
 public:
  TCGTLoss();
  ~TCGTLoss();
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0;
  TStringList Value7;
  TCGTCloggedLosses CloggedLosses;
};
extern template class TTaxRecord<TCGTLoss>;

class TAttributedGain : public TTaxRecord<TAttributedGain> {
 public:
  TAttributedGain() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
};
extern template class TTaxRecord<TAttributedGain>;
using TAttributedGainList = TTaxList<TAttributedGain>;

// Clear sets the title and its own values; its records and lists keep what
// they hold.
class TCapitalGains : public TTaxRecord<TCapitalGains> {
 public:
  TCapitalGains();
  ~TCapitalGains();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  double Value4 = 0, Value5 = 0, Value6 = 0;
  TCGTAssetList Assets;
  TCGTLoss Losses;
  TAttributedGainList AttributedGains;
  TStringList Value10;
  double Value11 = 0, Value12 = 0;
};
extern template class TTaxRecord<TCapitalGains>;

class TTaxAlreadyPaid : public TTaxRecord<TTaxAlreadyPaid> {
 public:
  TTaxAlreadyPaid() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
};
extern template class TTaxRecord<TTaxAlreadyPaid>;

class TTaxOtherMatters : public TTaxRecord<TTaxOtherMatters> {
 public:
  TTaxOtherMatters() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 1;
  double Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  std::int32_t Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0;
  TStringList Value11;
  double Value12 = 0;
  std::int32_t Value13 = 0;
  double Value14 = 0;
};
extern template class TTaxRecord<TTaxOtherMatters>;

class TTaxRefund : public TTaxRecord<TTaxRefund> {
 public:
  TTaxRefund() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0, Value2 = 1, Value3 = 0;
  std::int32_t Value14 = 0, Value15 = 0;
  std::string Value4, Value5, Value6, Value7, Value8, Value9;
  std::int32_t Value10 = 0;
  std::string Value11;
  TStringList Value12;
  std::string Value13;
  std::int32_t Value16 = 0;
};
extern template class TTaxRecord<TTaxRefund>;

// Clear sets the title and its own values; its three records keep what
// they hold.
class TOtherInformation : public TTaxRecord<TOtherInformation> {
 public:
  TOtherInformation();
  ~TOtherInformation();
  template <class V>
  void VisitItems(V& v);

  TTaxAlreadyPaid TaxAlreadyPaid;
  TTaxOtherMatters OtherMatters;
  TTaxRefund TaxRefund;
  double Value7 = 0;
  double Value4 = 0;
  std::int32_t Value5 = 0, Value6 = 0;
  std::int32_t Value8 = 0;
  double Value9 = 0;
  std::int32_t Value10 = 0;
};
extern template class TTaxRecord<TOtherInformation>;
