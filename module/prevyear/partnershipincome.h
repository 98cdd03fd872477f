// The foreign and savings records of last year's partnership statement.
// Five item classes are the savings classes with titles of their own: each
// derived class's Clear clears as its parent, then sets its title, and its
// list creates items of the derived class, so every new item carries the
// partnership title; a read takes the title line of the file.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/savings.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// A savings class whose Clear is virtual, under the title TitleText.
template <class Parent, const char* TitleText>
class TRetitledRecord : public Parent {
 public:
  // Needed although Parent is already built: while Parent's constructor runs, a virtual call
  // cannot reach the override below, so TitleText would not be set.
  TRetitledRecord() { TRetitledRecord::Clear(); }
  // As an override it also runs when an item is cleared through a reference to Parent, so the
  // partnership title survives that too.
  void Clear() override {
    // Must come first, since it sets the parent's title; in the other order that title would
    // replace TitleText. A cleared TPDividend thus ends with "[Partnership Dividend]".
    Parent::Clear();
    // Title sits in a base that depends on the template argument, so the name is found only
    // through this->.
    this->Title = TitleText;
  }
};

// These arrays serve as template arguments, which string literals cannot. Being inline, each has
// one address in all source files, so the aliases below name the same types everywhere.
inline constexpr char kPInterestGrossTitle[] = "[Partnership Interest Paid Gross]";
// Also the title of TPInterestNet in the partnership statement, which is a separate class from
// TPInterestNet2 below.
inline constexpr char kPInterestNetTitle[] = "[Partnership Interest Paid Net]";
inline constexpr char kPDividendTitle[] = "[Partnership Dividend]";
inline constexpr char kPUKDividendUnitTitle[] = "[Partnership Dividend/Distribution from UK authorised unit trust]";
inline constexpr char kPInterestDividendUnitTitle[] = "[Partnership Interest Income Unit Trust]";
using TPInterestGross = TRetitledRecord<TInterestGross, kPInterestGrossTitle>;
using TPInterestNet2 = TRetitledRecord<TInterestNet, kPInterestNetTitle>;
using TPDividend = TRetitledRecord<TDividend, kPDividendTitle>;
using TPUKDividendUnit = TRetitledRecord<TUKDividendUnit, kPUKDividendUnitTitle>;
using TPInterestDividendUnit = TRetitledRecord<TInterestDividendUnit, kPInterestDividendUnitTitle>;
using TPInterestGrossList = TTaxList<TPInterestGross>;
using TPInterestNetList2 = TTaxList<TPInterestNet2>;
using TPDividendList = TTaxList<TPDividend>;
using TPUKDividendUnits = TTaxList<TPUKDividendUnit>;
using TPInterestDividendUnits = TTaxList<TPInterestDividendUnit>;

// TClearableRecord as the second argument gives this record a virtual Clear, which the records
// with a single argument do not ask for.
class TPForeignIncomeTax : public TTaxRecord<TPForeignIncomeTax, TClearableRecord> {
 public:
  // The qualified name calls this class's Clear directly, without virtual dispatch.
  TPForeignIncomeTax() { TPForeignIncomeTax::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPForeignIncomeTax, TClearableRecord>;
using TPForeignIncomeTaxList = TTaxList<TPForeignIncomeTax>;

// Not interchangeable with the taxed item: after the integer and short text this one has an
// integer and two numbers, the taxed one three numbers.
class TPForeignIncomeNoTax : public TTaxRecord<TPForeignIncomeNoTax, TClearableRecord> {
 public:
  TPForeignIncomeNoTax() { TPForeignIncomeNoTax::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPForeignIncomeNoTax, TClearableRecord>;
using TPForeignIncomeNoTaxList = TTaxList<TPForeignIncomeNoTax>;

class TPForeignProperty : public TTaxRecord<TPForeignProperty> {
 public:
  TPForeignProperty() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPForeignProperty>;
using TPForeignPropertyList = TTaxList<TPForeignProperty>;

// Titled "[Foreign]", as the foreign record of the income record.
class TPForeign : public TTaxRecord<TPForeign> {
 public:
  TPForeign();
  ~TPForeign();
  template <class V>
  void VisitItems(V& v);

  // Both lists hold the same item class and are visited one right after the other, so only their
  // order tells them apart.
  TPForeignIncomeTaxList IncomeTaxed1, IncomeTaxed2;
  // One Kept serves three places in the file: after the taxed lists, after the untaxed lists and
  // after the properties.
  TKeptAsRead Kept;
  TPForeignIncomeNoTaxList IncomeNotTaxed1, IncomeNotTaxed2;
  TPForeignPropertyList ForeignProperties;
};
extern template class TTaxRecord<TPForeign>;

class TPDividends : public TTaxRecord<TPDividends> {
 public:
  TPDividends();
  ~TPDividends();
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  // The two lists lie between two groups of four kept numbers, the first list ahead of the second.
  TPDividendList Dividends1, Dividends2;
};
extern template class TTaxRecord<TPDividends>;

class TPUnitTrusts : public TTaxRecord<TPUnitTrusts> {
 public:
  TPUnitTrusts();
  ~TPUnitTrusts();
  template <class V>
  void VisitItems(V& v);

  TPUKDividendUnits DividendDistributions;
  TPInterestDividendUnits InterestDistributions;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPUnitTrusts>;

class TPInterest : public TTaxRecord<TPInterest, TClearableRecord> {
 public:
  TPInterest();
  ~TPInterest();
  template <class V>
  void VisitItems(V& v);

  TPInterestNetList2 InterestNet;
  TKeptAsRead Kept;
  // Used with the savings class unchanged, so a read also takes the trailer that
  // TOtherSavings::Read visits after the items.
  TOtherSavings OtherSavings;
  // Visited in the order 1, 2, 3 with no item between them.
  TPInterestGrossList InterestGross1, InterestGross2, InterestGross3;
};
extern template class TTaxRecord<TPInterest, TClearableRecord>;

class TPOtherIncomeItem : public TTaxRecord<TPOtherIncomeItem, TClearableRecord> {
 public:
  TPOtherIncomeItem() { TPOtherIncomeItem::Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPOtherIncomeItem, TClearableRecord>;
using TPOtherIncomeItemList = TTaxList<TPOtherIncomeItem>;

class TPOtherIncome : public TTaxRecord<TPOtherIncome> {
 public:
  TPOtherIncome();
  ~TPOtherIncome();
  template <class V>
  void VisitItems(V& v);

  // Comes first in the file after the title; three numbers, two dates and two more numbers follow
  // it in Kept.
  TPOtherIncomeItemList OtherIncomeItems;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TPOtherIncome>;

class TPSavings : public TTaxRecord<TPSavings> {
 public:
  TPSavings();
  ~TPSavings();
  template <class V>
  void VisitItems(V& v);

  // These four records are visited in the order declared, each with its own title line. Besides
  // its title this record has no items of its own, hence no Kept.
  TPDividends PartnershipDividends;
  TPUnitTrusts PartnershipUnitTrusts;
  TPInterest PartnershipInterest;
  TPOtherIncome PartnershipOtherIncome;
};
extern template class TTaxRecord<TPSavings>;
