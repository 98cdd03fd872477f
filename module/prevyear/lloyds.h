// Last year's Lloyd's underwriting records: the Lloyd's record, its four
// sub-records and the records and lists that they hold.
#pragma once

#include <cstdint>
#include <string>

#include "base/stringlist.h"
#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

// The layouts of the four dividend and interest item classes, whose Clear
// is their one virtual operation: one number, or two.
class TLloydsOneNumberLayout : public TClearableRecord {
 public:
  // TKeptItems starts its counters at 0 on each walk, so clearing and reading reach the same
  // slots: Integers[0], Texts[0], Numbers[0]. The order of the calls is the order of the file's
  // lines; swapping two would read each value from the other's line.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.ShortText();
    kept.Number();
  }

  TKeptAsRead Kept;
};

class TLloydsTwoNumberLayout : public TClearableRecord {
 public:
  // Numbers(2) visits two separate items, Numbers[0] and Numbers[1], and the reader skips the rest
  // of the line after each. NumbersInRow would instead let both stand on one line.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.ShortText();
    kept.Numbers(2);
  }

  TKeptAsRead Kept;
};

// These are named arrays because a string literal cannot be a template argument. Each title makes
// a type of its own, so TLloydsDividend and TLloydsUTDividend stay distinct although they share a
// layout; inline makes the array, and so the type, the same in every source that includes this
// header.
inline constexpr char kLloydsDividendTitle[] = "[LloydsDividend]";
inline constexpr char kLloydsUTDividendTitle[] = "[LloydsUTDividend]";
inline constexpr char kLloydsScripDividendTitle[] = "[LloydsScripDividend]";
inline constexpr char kLloydsUTInterestTitle[] = "[LloydsUTInterest]";
using TLloydsDividend = TLayoutRecord<TLloydsOneNumberLayout, kLloydsDividendTitle>;
using TLloydsUTDividend = TLayoutRecord<TLloydsOneNumberLayout, kLloydsUTDividendTitle>;
using TLloydsScripDividend = TLayoutRecord<TLloydsTwoNumberLayout, kLloydsScripDividendTitle>;
using TLloydsUTInterest = TLayoutRecord<TLloydsTwoNumberLayout, kLloydsUTInterestTitle>;
// Keeps sources that include this header from instantiating Clear and Read themselves. A record
// added here needs the matching line in lloyds.cpp, with the same layout as second argument.
extern template class TTaxRecord<TLloydsDividend, TLloydsOneNumberLayout>;
extern template class TTaxRecord<TLloydsUTDividend, TLloydsOneNumberLayout>;
extern template class TTaxRecord<TLloydsScripDividend, TLloydsTwoNumberLayout>;
extern template class TTaxRecord<TLloydsUTInterest, TLloydsTwoNumberLayout>;
using TLloydsDividendList = TTaxList<TLloydsDividend>;
using TLloydsUTDividendList = TTaxList<TLloydsUTDividend>;
using TLloydsScripDividendList = TTaxList<TLloydsScripDividend>;
using TLloydsUTInterestList = TTaxList<TLloydsUTInterest>;

// Seven kept numbers followed by four lists. Clear resets the title and the numbers but leaves the
// lists as they are, so clearing a record that has been read does not empty them.
class TLloydsSharesAndUnitTrusts : public TTaxRecord<TLloydsSharesAndUnitTrusts> {
 public:
  TLloydsSharesAndUnitTrusts();
  ~TLloydsSharesAndUnitTrusts();
  // Defined in lloydsitems.h, which a source must include to walk the items with a visitor of its
  // own.
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TLloydsDividendList LloydsDividends;
  TLloydsUTDividendList LloydsUTDividends;
  TLloydsScripDividendList LloydsScripDividends;
  TLloydsUTInterestList LloydsUTInterests;
};
extern template class TTaxRecord<TLloydsSharesAndUnitTrusts>;

// The layout of the net and gross interest items.
class TLloydsInterestLayout : public TRecordTitle {
 public:
  // Both texts go through ReadText, not the ReadShortText of the dividend layouts, and take
  // Texts[0] and Texts[1] in file order.
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.Texts(2);
    kept.Number();
  }

  TKeptAsRead Kept;
};

// The layout of the other-investment and foreign items.
class TLloydsInvestmentLayout : public TRecordTitle {
 public:
  // Five items: an integer, a text and three numbers, the last of them in Numbers[2].
  template <class V>
  void VisitLayout(V& v) {
    TKeptItems kept(v, Kept);
    kept.Integer();
    kept.Text();
    kept.Numbers(3);
  }

  TKeptAsRead Kept;
};

// The spaces belong to these titles, unlike those of the dividend items above. The literal is what
// clearing puts in Title and what names the record in the reader's errors; a differing title in
// the file is not refused.
inline constexpr char kLloydsInterestNetTitle[] = "[Lloyds Interest Net]";
inline constexpr char kLloydsInterestGrossTitle[] = "[Lloyds Interest Gross]";
inline constexpr char kLloydsOtherInvestmentTitle[] = "[Lloyds Other Investment]";
inline constexpr char kLloydsForeignItemTitle[] = "[Lloyds Foreign Item]";
using TLloydsInterestNet = TLayoutRecord<TLloydsInterestLayout, kLloydsInterestNetTitle>;
using TLloydsInterestGross = TLayoutRecord<TLloydsInterestLayout, kLloydsInterestGrossTitle>;
using TLloydsOtherInvestment = TLayoutRecord<TLloydsInvestmentLayout, kLloydsOtherInvestmentTitle>;
using TLloydsForeignItem = TLayoutRecord<TLloydsInvestmentLayout, kLloydsForeignItemTitle>;
extern template class TTaxRecord<TLloydsInterestNet, TLloydsInterestLayout>;
extern template class TTaxRecord<TLloydsInterestGross, TLloydsInterestLayout>;
extern template class TTaxRecord<TLloydsOtherInvestment, TLloydsInvestmentLayout>;
extern template class TTaxRecord<TLloydsForeignItem, TLloydsInvestmentLayout>;
using TLloydsInterestNetList = TTaxList<TLloydsInterestNet>;
using TLloydsInterestGrossList = TTaxList<TLloydsInterestGross>;
using TLloydsOtherInvestmentList = TTaxList<TLloydsOtherInvestment>;
using TLloydsForeignItemList = TTaxList<TLloydsForeignItem>;

// Shared by Clear and VisitItems, so that both set the same title.
inline constexpr char kLloydsInterestTitle[] = "[Lloyds Interest]";

// Its ten numbers are 0 when it is created; Clear sets only the title.
class TLloydsInterest : public TTaxRecord<TLloydsInterest> {
 public:
  TLloydsInterest();
  ~TLloydsInterest();
  // Hides TTaxRecord's Clear and walks no items, so it makes no slots, and a number read as 250 is
  // still 250 afterwards. The constructor therefore calls ClearItems as well.
  void Clear() { Title = kLloydsInterestTitle; }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
  TLloydsInterestNetList InterestNet;
  TLloydsInterestGrossList InterestGross;
  TLloydsOtherInvestmentList OtherInvestments;
};
extern template class TTaxRecord<TLloydsInterest>;

// The three lists have one type, so nothing but their order in VisitItems tells which part of the
// file each receives; a swap there would compile and misplace the records.
class TLloydsForeign : public TTaxRecord<TLloydsForeign> {
 public:
  TLloydsForeign();
  ~TLloydsForeign();
  template <class V>
  void VisitItems(V& v);

  TLloydsForeignItemList ForeignItems1;
  TLloydsForeignItemList ForeignItems2;
  TLloydsForeignItemList ForeignItems3;
  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLloydsForeign>;

// Has no items besides its title and three sub-records. Each sub-record clears itself when
// constructed, and Clear here does not reach into them: after it, SharesAndUnitTrusts keeps the
// numbers it has read.
class TLloydsPersonalFunds : public TTaxRecord<TLloydsPersonalFunds> {
 public:
  TLloydsPersonalFunds();
  ~TLloydsPersonalFunds();
  template <class V>
  void VisitItems(V& v);

  TLloydsSharesAndUnitTrusts SharesAndUnitTrusts;
  TLloydsInterest LloydsInterest;
  TLloydsForeign LloydsForeign;
};
extern template class TTaxRecord<TLloydsPersonalFunds>;

class TLLoydsOtherReceipts : public TTaxRecord<TLLoydsOtherReceipts> {
 public:
  // Clear makes the eight number slots. Its body comes from the instantiation in lloyds.cpp, so
  // this header does not need itemvisitors.h.
  TLLoydsOtherReceipts() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLLoydsOtherReceipts>;

class TLLoydsOutgoings : public TTaxRecord<TLLoydsOutgoings> {
 public:
  TLLoydsOutgoings() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLLoydsOutgoings>;

// The one record here with kept notes; its numbers and integers alternate in the file but are
// stored apart, by type.
class TLLoydsDeductions : public TTaxRecord<TLLoydsDeductions> {
 public:
  TLLoydsDeductions() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TLLoydsDeductions>;

// The outermost Lloyd's record. Reading it reads each sub-record in turn through that record's own
// Read, with a new visitor, so item numbers in messages start again from 1 inside each sub-record.
class TLLoyds : public TTaxRecord<TLLoyds> {
 public:
  TLLoyds();
  ~TLLoyds();
  template <class V>
  void VisitItems(V& v);

  TLloydsPersonalFunds PersonalFunds;
  TLLoydsOtherReceipts OtherReceipts;
  TLLoydsOutgoings LloydsOutgoings;
  TLLoydsDeductions Deductions;
};
extern template class TTaxRecord<TLLoyds>;
