// The items of the records of savings.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/savings.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TInterestGross::VisitItems(V& v) {
  v.Title(Title, "[Interest Paid Gross]");
  v.Integer(Value1);
  v.Texts(Name, AccountReference);
  v.Number(Value4);
}

template <class V>
void TInterestNet::VisitItems(V& v) {
  v.Title(Title, "[Interest Paid Net]");
  v.Integer(Value1);
  v.Texts(Name, AccountReference);
  v.Numbers(Value4, Value5, Value6);
}

template <class V>
void TInterest::VisitItems(V& v) {
  v.Title(Title, "[Interest]");
  v.List(InterestGross);
  v.List(InterestNet);
  v.Numbers(Value3, Value4);
}

template <class V>
void TSavingsBonds::VisitItems(V& v) {
  v.Title(Title, "[National Savings]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10);
}

template <class V>
void TUnitTrusts::VisitItems(V& v) {
  v.Title(Title, "[Unit Trusts]");
  v.List(DividendDistributions);
  v.List(ForeignIncomeDividends);
  v.List(InterestDistributions);
  v.Numbers(Value4, Value5, Value6, Value7, Value8, Value9);
}

template <class V>
void TDividend::VisitItems(V& v) {
  v.Title(Title, "[Dividend]");
  v.Integer(Value1);
  v.ShortText(Name);
  v.Numbers(Value3, Value4);
}

template <class V>
void TDividends::VisitItems(V& v) {
  v.Title(Title, "[Dividends]");
  v.Numbers(Value1, Value2, Value3, Value4);
  v.List(UKDividends);
  v.List(ScripDividends);
  v.List(Value7);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13);
}

template <class V>
void TOtherSaving::VisitItems(V& v) {
  v.Title(Title, "[Other Saving]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Numbers(Value3, Value4, Value5);
}

template <class V>
void TLifeInsuranceGainNoTax::VisitItems(V& v) {
  v.Title(Title, "[Life Insurance Gain No Tax]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Number(Value3);
  v.Integer(Value4);
}

template <class V>
void TLifeInsuranceISA::VisitItems(V& v) {
  v.Title(Title, "[Life Insurance ISA]");
  v.Integer(Value1);
  v.Numbers(Value2, Value3);
  v.ShortText(Value4);
  v.Integer(Value5);
}

template <class V>
void TLifeInsurance::VisitItems(V& v) {
  v.Title(Title, "[Life Insurance]");
  v.List(Gains);
  v.List(GainsNoTax);
  v.Numbers(Value3, Value4, Value5);
  v.Integer(Value6);
  v.List(ISAs);
}

template <class V>
void TSavings::VisitItems(V& v) {
  v.Title(Title, "[Savings]");
  v.Record(Interest);
  v.Record(SavingsBonds);
  v.Record(UnitTrusts);
  v.Record(Dividends);
  v.List(OtherSavings);
  v.Record(LifeInsurance);
}
