// The items of the records of lloyds.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/lloyds.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TLloydsSharesAndUnitTrusts::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lloyds Shares And Unit Trusts]");
  // Items 1 to 7; the four lists that follow count as one item each, 8 to 11.
  kept.Numbers(7);
  v.List(LloydsDividends);
  v.List(LloydsUTDividends);
  v.List(LloydsScripDividends);
  v.List(LloydsUTInterests);
}

template <class V>
void TLloydsInterest::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, kLloydsInterestTitle);
  v.List(InterestNet);
  v.List(InterestGross);
  v.List(OtherInvestments);
  // The lists come first here, as items 1 to 3, so these numbers are items 4 to 13.
  kept.Numbers(10);
}

template <class V>
void TLloydsForeign::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lloyds Foreign]");
  v.List(ForeignItems1);
  v.List(ForeignItems2);
  v.List(ForeignItems3);
  kept.Numbers(9);
}

template <class V>
void TLloydsPersonalFunds::VisitItems(V& v) {
  // No TKeptItems is needed, as the record keeps no values itself. The line after its title must
  // be the title of the first sub-record, or the read stops there.
  v.Title(Title, "[Lloyds Personal Funds]");
  v.Record(SharesAndUnitTrusts);
  v.Record(LloydsInterest);
  v.Record(LloydsForeign);
}

template <class V>
void TLLoydsOtherReceipts::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lloyds Other Receipts]");
  kept.Numbers(8);
}

template <class V>
void TLLoydsOutgoings::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lloyds Outgoings]");
  kept.Numbers(11);
}

template <class V>
void TLLoydsDeductions::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lloyds Deductions]");
  // Each type has its own counter, so the integers between the numbers shift no slot. These four
  // are items 1 to 4 in Numbers[0] to [3]; the integer is item 5 in Integers[0]; the next number
  // is item 6 in Numbers[4].
  kept.Numbers(4);
  kept.Integer();
  kept.Numbers(4);
  kept.Integer();
  kept.Numbers(2);
  kept.Notes();
}

template <class V>
void TLLoyds::VisitItems(V& v) {
  v.Title(Title, "[Lloyds]");
  v.Record(PersonalFunds);
  v.Record(OtherReceipts);
  v.Record(LloydsOutgoings);
  v.Record(Deductions);
}
