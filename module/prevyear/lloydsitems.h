// The items of the records of lloyds.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/lloyds.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TLloydsSharesAndUnitTrusts::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Shares And Unit Trusts]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7);
  v.List(LloydsDividends);
  v.List(LloydsUTDividends);
  v.List(LloydsScripDividends);
  v.List(LloydsUTInterests);
}

template <class V>
void TLloydsInterest::VisitItems(V& v) {
  v.Title(Title, kLloydsInterestTitle);
  v.List(InterestNet);
  v.List(InterestGross);
  v.List(OtherInvestments);
  v.Numbers(Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13);
}

template <class V>
void TLloydsForeign::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Foreign]");
  v.List(ForeignItems1);
  v.List(ForeignItems2);
  v.List(ForeignItems3);
  v.Numbers(Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12);
}

template <class V>
void TLloydsPersonalFunds::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Personal Funds]");
  v.Record(SharesAndUnitTrusts);
  v.Record(LloydsInterest);
  v.Record(LloydsForeign);
}

template <class V>
void TLLoydsOtherReceipts::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Other Receipts]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8);
}

template <class V>
void TLLoydsOutgoings::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Outgoings]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11);
}

template <class V>
void TLLoydsDeductions::VisitItems(V& v) {
  v.Title(Title, "[Lloyds Deductions]");
  v.Numbers(Value1, Value2, Value3, Value4);
  v.Integer(Value5);
  v.Numbers(Value6, Value7, Value8, Value9);
  v.Integer(Value10);
  v.Numbers(Value11, Value12);
  v.Notes(Value13);
}

template <class V>
void TLLoyds::VisitItems(V& v) {
  v.Title(Title, "[Lloyds]");
  v.Record(PersonalFunds);
  v.Record(OtherReceipts);
  v.Record(LloydsOutgoings);
  v.Record(Deductions);
}
