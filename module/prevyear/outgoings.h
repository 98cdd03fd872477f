// Last year's outgoings records: mortgages with their lenders, loans,
// pension contributions, maintenance payments and other outgoings.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TOutLender : public TTaxRecord<TOutLender> {
 public:
  TOutLender() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1;
  std::int32_t DropOnRead = 0;  // above 0: the lender is dropped after reading
  double Value3 = 0;
};
extern template class TTaxRecord<TOutLender>;
using TOutLenderList = TTaxList<TOutLender>;

// Read drops the lenders whose DropOnRead is above 0; the first lender left is
// then current, or none.
class TOutMortgage : public TTaxRecord<TOutMortgage> {
 public:
  TOutMortgage();
  ~TOutMortgage();
  void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  TOutLenderList Lenders;
  double Value3 = 0, Value4 = 0;
};
extern template class TTaxRecord<TOutMortgage>;

class TOutLoan : public TTaxRecord<TOutLoan> {
 public:
  TOutLoan() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Value1, Value2;
  double Value3 = 0;
};
extern template class TTaxRecord<TOutLoan>;

// The loan list reads one number of its own after its items.
class TOutLoanList : public TTaxList<TOutLoan> {
 public:
  void Read(TTaxFileReader& F, double Version);
  // The number after the items.
  template <class V>
  void VisitTrailer(V& v) {
    v.Number(Value1);
  }

  double Value1 = 0;
};

class TOutPersonalPension : public TTaxRecord<TOutPersonalPension> {
 public:
  TOutPersonalPension() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Name;
  std::string SchemeReference;
  double Value3 = 0;
};
extern template class TTaxRecord<TOutPersonalPension>;
using TOutPersonalPensionList = TTaxList<TOutPersonalPension>;

class TOutPension : public TTaxRecord<TOutPension> {
 public:
  TOutPension();
  ~TOutPension();
  template <class V>
  void VisitItems(V& v);

  double Value1 = 0, Value2 = 0, Value3 = 0, RetirementAnnuityUsedEarlier = 0;
  TOutPersonalPensionList Value5;
  double Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0;
  TOutPersonalPensionList QualifyingPayments;
  double Value11 = 0, Value12 = 0, Value13 = 0, PersonalPensionCarriedBackNet = 0, Value15 = 0, Value16 = 0;
};
extern template class TTaxRecord<TOutPension>;

class TOutMaintenanceItem : public TTaxRecord<TOutMaintenanceItem> {
 public:
  TOutMaintenanceItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2, Value3;
  double Value4 = 0;
  std::string Value5;
  std::int32_t Value6 = 0;
  std::string Value7;
  double Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0,
         Value16 = 0;
};
extern template class TTaxRecord<TOutMaintenanceItem>;
using TOutMaintenanceItemList = TTaxList<TOutMaintenanceItem>;

class TOutMaintenance : public TTaxRecord<TOutMaintenance> {
 public:
  TOutMaintenance();
  ~TOutMaintenance();
  template <class V>
  void VisitItems(V& v);

  TOutMaintenanceItemList Payments;
};
extern template class TTaxRecord<TOutMaintenance>;

// The layout of covenants and vocational training.
class TOutPaymentLayout : public TRecordTitle {
 public:
  template <class V>
  void VisitLayout(V& v) {
    v.Integer(Value1);
    v.ShortText(Value2);
    v.Number(Value3);
  }

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
};
inline constexpr char kOutCovenantTitle[] = "[Covenant]";
inline constexpr char kOutTrainingTitle[] = "[Vocational Training]";
using TOutCovenant = TLayoutRecord<TOutPaymentLayout, kOutCovenantTitle>;
using TOutTraining = TLayoutRecord<TOutPaymentLayout, kOutTrainingTitle>;
extern template class TTaxRecord<TOutCovenant, TOutPaymentLayout>;
extern template class TTaxRecord<TOutTraining, TOutPaymentLayout>;
using TOutCovenantList = TTaxList<TOutCovenant>;
using TOutTrainingList = TTaxList<TOutTraining>;

class TOutGiftAidDonation : public TTaxRecord<TOutGiftAidDonation> {
 public:
  TOutGiftAidDonation() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
  std::int32_t Value4 = 0;
};
extern template class TTaxRecord<TOutGiftAidDonation>;
using TOutGiftAidDonationList = TTaxList<TOutGiftAidDonation>;

// Its title literal is that of vocational training; like every title it is
// read and never compared.
class TOutVentureCapitalTrust : public TTaxRecord<TOutVentureCapitalTrust> {
 public:
  TOutVentureCapitalTrust() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  std::string Value3;
  double Value4 = 0;
};
extern template class TTaxRecord<TOutVentureCapitalTrust>;
using TOutVentureCapitalTrustList = TTaxList<TOutVentureCapitalTrust>;

class TOutVentureCapitalTrusts : public TTaxRecord<TOutVentureCapitalTrusts> {
 public:
  TOutVentureCapitalTrusts();
  ~TOutVentureCapitalTrusts();
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  TOutVentureCapitalTrustList Trusts;
};
extern template class TTaxRecord<TOutVentureCapitalTrusts>;

class TOutOther : public TTaxRecord<TOutOther> {
 public:
  TOutOther();
  ~TOutOther();
  template <class V>
  void VisitItems(V& v);

  double Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0;
  TOutCovenantList Covenants;
  TOutGiftAidDonationList GiftAidDonations;
  TOutTrainingList VocationalTraining;
  TOutVentureCapitalTrusts VentureCapitalTrusts;
  double Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0,
         Value17 = 0, Value18 = 0;
};
extern template class TTaxRecord<TOutOther>;
