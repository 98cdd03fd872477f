// Last year's outgoings records: mortgages with their lenders, loans,
// pension contributions, maintenance payments and other outgoings.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// Holds last year's outgoings as a tree of records, most of them built on TTaxRecord with the
// record's own class as the template argument, so that the base can reach its VisitItems.
// VisitItems walks the items in file order, and the visitor passed in decides what happens to
// them, so one walk serves clearing and reading. Items used by name have a field of their own; the
// others go through a TKeptItems into Kept. The extern template lines leave the member code to an
// explicit instantiation in a source file.
class TOutLender : public TTaxRecord<TOutLender> {
 public:
  TOutLender() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // Filled from the third item of the lender, after the title and a short text. A value of 1 drops
  // the lender; 0 or a negative value keeps it.
  std::int32_t DropOnRead = 0;  // above 0: the lender is dropped after reading
};
extern template class TTaxRecord<TOutLender>;
using TOutLenderList = TTaxList<TOutLender>;

// Read drops the lenders whose DropOnRead is above 0; the first lender left is
// then current, or none.
class TOutMortgage : public TTaxRecord<TOutMortgage> {
 public:
  TOutMortgage();
  ~TOutMortgage();
  // The dropping has to wait for the items: DropOnRead is itself an item of the lender, so it is
  // known only once that lender has been read.
  void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  // Takes the integer ahead of the lender list and the two numbers after it.
  TKeptAsRead Kept;
  TOutLenderList Lenders;
};
extern template class TTaxRecord<TOutMortgage>;

class TOutLoan : public TTaxRecord<TOutLoan> {
 public:
  TOutLoan() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOutLoan>;

// The loan list reads one number of its own after its items.
class TOutLoanList : public TTaxList<TOutLoan> {
 public:
  TOutLoanList();
  // The items alone do not finish this list: the trailing number must also be taken from F, or the
  // next record would start one item too early.
  void Read(TTaxFileReader& F, double Version);
  // The number after the items.
  template <class V>
  void VisitTrailer(V& v) {
    // Works on the Kept of the list itself, not on that of a loan.
    TKeptItems kept(v, Kept);
    kept.Number();
  }

  TKeptAsRead Kept;
};

class TOutPersonalPension : public TTaxRecord<TOutPersonalPension> {
 public:
  TOutPersonalPension() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::string Name;
  std::string SchemeReference;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOutPersonalPension>;
using TOutPersonalPensionList = TTaxList<TOutPersonalPension>;

class TOutPension : public TTaxRecord<TOutPension> {
 public:
  TOutPension();
  ~TOutPension();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // The fourth number after the title; the three before it go to Kept.
  double RetirementAnnuityUsedEarlier = 0;
  // The schemes listed after the retirement annuity items; carried nowhere.
  TOutPersonalPensionList RetirementAnnuityContracts;
  // Holds the same item class as the contracts above, so only the position in the file tells the
  // two lists apart: four kept numbers lie between them.
  TOutPersonalPensionList QualifyingPayments;
  double PersonalPensionCarriedBackNet = 0;
};
extern template class TTaxRecord<TOutPension>;

class TOutMaintenanceItem : public TTaxRecord<TOutMaintenanceItem> {
 public:
  TOutMaintenanceItem() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOutMaintenanceItem>;
using TOutMaintenanceItemList = TTaxList<TOutMaintenanceItem>;

class TOutMaintenance : public TTaxRecord<TOutMaintenance> {
 public:
  TOutMaintenance();
  ~TOutMaintenance();
  template <class V>
  void VisitItems(V& v);

  // The only item besides the title, which is why this record has no Kept.
  TOutMaintenanceItemList Payments;
};
extern template class TTaxRecord<TOutMaintenance>;

// The layout of covenants and vocational training.
class TOutPaymentLayout : public TRecordTitle {
 public:
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    // Covenants and training share these three items, so a change here alters the file layout of
    // both.
    kept.Integer();
    kept.ShortText();
    kept.Number();
  }

  TKeptAsRead Kept;
};
// A string literal cannot be a template argument, so the titles are named arrays. Being inline,
// each has one address in the whole program, which makes TOutCovenant the same type in each source
// file.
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

  TKeptAsRead Kept;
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

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOutVentureCapitalTrust>;
using TOutVentureCapitalTrustList = TTaxList<TOutVentureCapitalTrust>;

class TOutVentureCapitalTrusts : public TTaxRecord<TOutVentureCapitalTrusts> {
 public:
  TOutVentureCapitalTrusts();
  ~TOutVentureCapitalTrusts();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TOutVentureCapitalTrustList Trusts;
};
extern template class TTaxRecord<TOutVentureCapitalTrusts>;

class TOutOther : public TTaxRecord<TOutOther> {
 public:
  TOutOther();
  ~TOutOther();
  template <class V>
  void VisitItems(V& v);

  // Takes the fourteen numbers that close the record, after the three lists and the trusts record.
  TKeptAsRead Kept;
  TOutCovenantList Covenants;
  TOutGiftAidDonationList GiftAidDonations;
  TOutTrainingList VocationalTraining;
  // A single record with its own title line, integer and inner list, where the three members above
  // are lists.
  TOutVentureCapitalTrusts VentureCapitalTrusts;
};
extern template class TTaxRecord<TOutOther>;
