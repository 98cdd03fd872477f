// Last year's savings records: interest, national savings, unit trusts,
// dividends, other savings and life insurance. The interest, unit-trust and
// dividend classes have Clear as their one virtual operation, so that
// classes derived from them can set titles of their own.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// Kept takes the items that have no named field: here the integer before the two texts and the
// number after them. VisitItems is only declared in this header, so code that runs a visitor of
// its own over the record also needs savingsitems.h.
class TInterestGross : public TTaxRecord<TInterestGross, TClearableRecord> {
 public:
  // The qualified call names this class's Clear outright. While this part of a derived object is
  // being built, an override of Clear is not yet in force, so a derived class with its own title
  // has to set it in its own constructor.
  TInterestGross() { TInterestGross::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string Name;
  std::string AccountReference;
};
// Keeps other sources from instantiating these members themselves. One source that sees
// savingsitems.h has to do it, or users of Clear and Read fail to link.
extern template class TTaxRecord<TInterestGross, TClearableRecord>;
using TInterestGrossList = TTaxList<TInterestGross>;

class TInterestNet : public TTaxRecord<TInterestNet, TClearableRecord> {
 public:
  TInterestNet() { TInterestNet::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string Name;
  std::string AccountReference;
};
extern template class TTaxRecord<TInterestNet, TClearableRecord>;
using TInterestNetList = TTaxList<TInterestNet>;

class TInterest : public TTaxRecord<TInterest, TClearableRecord> {
 public:
  TInterest();
  ~TInterest();
  template <class V>
  void VisitItems(V& v);

  TInterestGrossList InterestGross;
  TInterestNetList InterestNet;
  // The two numbers that follow both lists in the file; the values of each list item stay in that
  // item's own Kept.
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TInterest, TClearableRecord>;

class TSavingsBonds : public TTaxRecord<TSavingsBonds> {
 public:
  TSavingsBonds() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TSavingsBonds>;

// The layout of the three unit-trust item classes.
class TUnitTrustLayout : public TClearableRecord {
 public:
  // Gives only the items after the title. The title is the other argument of TLayoutRecord, which
  // is how one layout serves three record types.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    v.Text(Name);
    kept.Numbers(2);
  }

  TKeptAsRead Kept;
  std::string Name;
};
// inline gives each array one identity in the whole program. The array is part of the record's
// type as a template argument, so without that the aliases below would be different types in
// different source files.
inline constexpr char kUKDividendUnitTitle[] = "[Dividend Distribution From UK Authorised Unit Trust]";
inline constexpr char kForeignDividendUnitTitle[] = "[Foreign Income Dividend]";
inline constexpr char kInterestDividendUnitTitle[] = "[Interest Income Unit Trust]";
using TUKDividendUnit = TLayoutRecord<TUnitTrustLayout, kUKDividendUnitTitle>;
using TForeignDividendUnit = TLayoutRecord<TUnitTrustLayout, kForeignDividendUnitTitle>;
using TInterestDividendUnit = TLayoutRecord<TUnitTrustLayout, kInterestDividendUnitTitle>;
extern template class TTaxRecord<TUKDividendUnit, TUnitTrustLayout>;
extern template class TTaxRecord<TForeignDividendUnit, TUnitTrustLayout>;
extern template class TTaxRecord<TInterestDividendUnit, TUnitTrustLayout>;
using TUKDividendUnits = TTaxList<TUKDividendUnit>;
using TForeignDividendUnits = TTaxList<TForeignDividendUnit>;
using TInterestDividendUnits = TTaxList<TInterestDividendUnit>;

class TUnitTrusts : public TTaxRecord<TUnitTrusts, TClearableRecord> {
 public:
  TUnitTrusts();
  ~TUnitTrusts();
  template <class V>
  void VisitItems(V& v);

  TUKDividendUnits DividendDistributions;
  TForeignDividendUnits ForeignIncomeDividends;
  TInterestDividendUnits InterestDistributions;
  // The six numbers after the three lists. Where a member is declared has no bearing on the file:
  // VisitItems alone sets the order.
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TUnitTrusts, TClearableRecord>;

class TDividend : public TTaxRecord<TDividend, TClearableRecord> {
 public:
  TDividend() { TDividend::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  std::string Name;  // at most 255 characters
};
extern template class TTaxRecord<TDividend, TClearableRecord>;
using TDividendList = TTaxList<TDividend>;

class TDividends : public TTaxRecord<TDividends, TClearableRecord> {
 public:
  TDividends();
  ~TDividends();
  template <class V>
  void VisitItems(V& v);

  // Ten numbers from two places: the four before the three lists, then the six after them.
  TKeptAsRead Kept;
  TDividendList UKDividends;
  TDividendList ScripDividends;
  // The third list of dividends, after the UK and scrip ones; carried nowhere.
  TDividendList OtherDividends;
};
extern template class TTaxRecord<TDividends, TClearableRecord>;

class TOtherSaving : public TTaxRecord<TOtherSaving> {
 public:
  TOtherSaving() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TOtherSaving>;

// The other-savings list reads three numbers of its own after its items.
class TOtherSavings : public TTaxList<TOtherSaving> {
 public:
  TOtherSavings();
  void Read(TTaxFileReader& F, double Version);
  // The numbers after the items.
  template <class V>
  void VisitTrailer(V& v) {
    // These go into the list's own Kept, apart from the three numbers that each TOtherSaving keeps
    // for itself.
    TKeptItems kept(v, Kept);
    kept.Numbers(3);
  }

  TKeptAsRead Kept;
};

// The layout of a life insurance gain on which tax is treated as paid: the
// savings record's gains and the foreign record's life insurance items.
class TLifeInsuranceGainLayout : public TRecordTitle {
 public:
  // Five values for one gain: integer, short text, two numbers, integer. The title is again left
  // to TLayoutRecord.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.ShortText();
    kept.Numbers(2);
    kept.Integer();
  }

  TKeptAsRead Kept;
};
inline constexpr char kLifeInsuranceGainTitle[] = "[Life Insurance Gain]";
using TLifeInsuranceGain = TLayoutRecord<TLifeInsuranceGainLayout, kLifeInsuranceGainTitle>;
extern template class TTaxRecord<TLifeInsuranceGain, TLifeInsuranceGainLayout>;
using TLifeInsuranceGains = TTaxList<TLifeInsuranceGain>;

// One number fewer than TLifeInsuranceGain, so four values: integer, short text, number, integer.
class TLifeInsuranceGainNoTax : public TTaxRecord<TLifeInsuranceGainNoTax> {
 public:
  TLifeInsuranceGainNoTax() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLifeInsuranceGainNoTax>;
using TLifeInsuranceGainsNoTax = TTaxList<TLifeInsuranceGainNoTax>;

// Five values like TLifeInsuranceGain, but the two numbers come before the short text, so that
// layout cannot be shared.
class TLifeInsuranceISA : public TTaxRecord<TLifeInsuranceISA> {
 public:
  TLifeInsuranceISA() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLifeInsuranceISA>;
using TLifeInsuranceISAs = TTaxList<TLifeInsuranceISA>;

class TLifeInsurance : public TTaxRecord<TLifeInsurance> {
 public:
  TLifeInsurance();
  ~TLifeInsurance();
  template <class V>
  void VisitItems(V& v);

  // Three numbers and an integer, which stand in the file between GainsNoTax and ISAs.
  TKeptAsRead Kept;
  TLifeInsuranceGains Gains;
  TLifeInsuranceGainsNoTax GainsNoTax;
  TLifeInsuranceISAs ISAs;
};
extern template class TTaxRecord<TLifeInsurance>;

// Has no Kept, since its title is all it visits besides its six parts.
class TSavings : public TTaxRecord<TSavings> {
 public:
  TSavings();
  ~TSavings();
  template <class V>
  void VisitItems(V& v);

  TInterest Interest;
  TSavingsBonds SavingsBonds;
  TUnitTrusts UnitTrusts;
  TDividends Dividends;
  TOtherSavings OtherSavings;
  TLifeInsurance LifeInsurance;
};
extern template class TTaxRecord<TSavings>;
