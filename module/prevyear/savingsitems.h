// The items of the records of savings.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/savings.h"
#include "module/prevyear/valuekinds.h"

// Reading and writing follow these calls one by one, so a call added, dropped or moved shifts
// every later value of the file. The named texts split the kept values: the integer before them,
// the number after.
template <class V>
void TInterestGross::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Interest Paid Gross]");
  kept.Integer();
  v.Texts(Name, AccountReference);
  kept.Number();
}

template <class V>
void TInterestNet::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Interest Paid Net]");
  kept.Integer();
  v.Texts(Name, AccountReference);
  kept.Numbers(3);
}

template <class V>
void TInterest::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Interest]");
  v.List(InterestGross);
  v.List(InterestNet);
  kept.Numbers(2);
}

template <class V>
void TSavingsBonds::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[National Savings]");
  kept.Numbers(10);
}

template <class V>
void TUnitTrusts::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Unit Trusts]");
  v.List(DividendDistributions);
  v.List(ForeignIncomeDividends);
  v.List(InterestDistributions);
  kept.Numbers(6);
}

template <class V>
void TDividend::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Dividend]");
  kept.Integer();
  v.ShortText(Name);
  kept.Numbers(2);
}

// Kept is filled in two steps around the lists: values 1 to 4 before UKDividends, 5 to 10 after
// OtherDividends. OtherDividends has to be visited although nothing carries it on, or its lines
// would be taken for the six numbers.
template <class V>
void TDividends::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Dividends]");
  kept.Numbers(4);
  v.List(UKDividends);
  v.List(ScripDividends);
  v.List(OtherDividends);
  kept.Numbers(6);
}

template <class V>
void TOtherSaving::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Saving]");
  kept.Integer();
  kept.ShortText();
  kept.Numbers(3);
}

template <class V>
void TLifeInsuranceGainNoTax::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Life Insurance Gain No Tax]");
  kept.Integer();
  kept.ShortText();
  kept.Number();
  kept.Integer();
}

template <class V>
void TLifeInsuranceISA::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Life Insurance ISA]");
  kept.Integer();
  kept.Numbers(2);
  kept.ShortText();
  kept.Integer();
}

// ISAs come last, after the record's own four values; moving that list up beside the other two
// would read those values as part of a list.
template <class V>
void TLifeInsurance::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Life Insurance]");
  v.List(Gains);
  v.List(GainsNoTax);
  kept.Numbers(3);
  kept.Integer();
  v.List(ISAs);
}

template <class V>
void TSavings::VisitItems(V& v) {
  v.Title(Title, "[Savings]");
  v.Record(Interest);
  v.Record(SavingsBonds);
  v.Record(UnitTrusts);
  v.Record(Dividends);
  // Visited with List, not Record, as TOtherSavings is itself a list. Its three closing numbers
  // belong to it and must be consumed before LifeInsurance starts.
  v.List(OtherSavings);
  v.Record(LifeInsurance);
}
