// Last year's capital gains record with its assets, allowable expenses,
// losses and attributed gains, and the other-information record with the tax
// already paid, other tax matters and tax refund. The carried fields are
// declared in the order of last year's classes and the other items are kept
// as read (keptasread.h); VisitItems gives the file order.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TCGTAllowableExpense : public TTaxRecord<TCGTAllowableExpense> {
 public:
  TCGTAllowableExpense() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TCGTAllowableExpense>;
using TCGTAllowableExpenseList = TTaxList<TCGTAllowableExpense>;

class TCGTAsset : public TTaxRecord<TCGTAsset> {
 public:
  TCGTAsset();
  ~TCGTAsset();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TCGTAllowableExpenseList AllowableExpenses;
};
extern template class TTaxRecord<TCGTAsset>;
using TCGTAssetList = TTaxList<TCGTAsset>;

class TCGTCloggedLoss : public TTaxRecord<TCGTCloggedLoss> {
 public:
  TCGTCloggedLoss() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TCGTCloggedLoss>;
using TCGTCloggedLosses = TTaxList<TCGTCloggedLoss>;

class TCGTLoss : public TTaxRecord<TCGTLoss> {
 public:
  TCGTLoss();
  ~TCGTLoss();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TCGTCloggedLosses CloggedLosses;
};
extern template class TTaxRecord<TCGTLoss>;

class TAttributedGain : public TTaxRecord<TAttributedGain> {
 public:
  TAttributedGain() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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

  TKeptAsRead Kept;
  TCGTAssetList Assets;
  TCGTLoss Losses;
  TAttributedGainList AttributedGains;
};
extern template class TTaxRecord<TCapitalGains>;

class TTaxAlreadyPaid : public TTaxRecord<TTaxAlreadyPaid> {
 public:
  TTaxAlreadyPaid() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TTaxAlreadyPaid>;

class TTaxOtherMatters : public TTaxRecord<TTaxOtherMatters> {
 public:
  TTaxOtherMatters() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TTaxOtherMatters>;

class TTaxRefund : public TTaxRecord<TTaxRefund> {
 public:
  TTaxRefund() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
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
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOtherInformation>;
