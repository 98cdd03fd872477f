// The items of the records of partnershipincome.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partnershipincome.h"
#include "module/prevyear/valuekinds.h"

// Sets out the file layout of the partnership's foreign and savings records as calls on a visitor,
// which clears, reads or writes the item it is given. Most single values go to Kept, since few
// have a named field; lists and nested records are visited at their place between them. Position
// alone identifies an item, so a wrong count or order puts later values in the wrong place.
template <class V>
void TPForeignIncomeTax::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Income Tax]");
  kept.Integer();
  kept.ShortText();
  kept.Numbers(3);
}

template <class V>
void TPForeignIncomeNoTax::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Income No UK Tax]");
  kept.Integer();
  kept.ShortText();
  kept.Integer();
  kept.Numbers(2);
}

template <class V>
void TPForeignProperty::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Foreign Property]");
  kept.Integer();
  kept.ShortText();
  kept.ShortText();
  kept.Notes();
  kept.ShortText();
  kept.Integer();
  // The 2 is the number of dates in a row, both taken with kPivot1.
  kept.DateTexts(kPivot1, 2);
  kept.Number();
  kept.Integer();
  kept.Numbers(12);
}

template <class V>
void TPForeign::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign]");
  v.List(IncomeTaxed1);
  v.List(IncomeTaxed2);
  // The notes separate the taxed pair of lists from the untaxed pair, so the four lists cannot be
  // visited as one run.
  kept.Notes();
  v.List(IncomeNotTaxed1);
  v.List(IncomeNotTaxed2);
  kept.DateTexts(kPivot1, 2);
  kept.Text();
  kept.Numbers(3);
  v.List(ForeignProperties);
  kept.Notes();
}

template <class V>
void TPDividends::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Dividends]");
  // Eight numbers are kept in all, four before the lists and four after. Merging the two calls
  // would keep the total but start the first list four items late.
  kept.Numbers(4);
  v.List(Dividends1);
  v.List(Dividends2);
  kept.Numbers(4);
}

template <class V>
void TPUnitTrusts::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Unit Trusts]");
  v.List(DividendDistributions);
  v.List(InterestDistributions);
  kept.Numbers(4);
}

template <class V>
void TPInterest::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Interest]");
  v.List(InterestNet);
  kept.Numbers(2);
  // This list has a trailer of its own, which belongs to the list and not to the three numbers
  // below.
  v.List(OtherSavings);
  kept.Numbers(3);
  kept.DateTexts(kPivot1, 2);
  v.List(InterestGross1);
  v.List(InterestGross2);
  v.List(InterestGross3);
  kept.Numbers(3);
}

template <class V>
void TPOtherIncomeItem::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Other Income Item]");
  kept.Integer();
  kept.Text();
  kept.Numbers(3);
}

template <class V>
void TPOtherIncome::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Savings Other Income]");
  v.List(OtherIncomeItems);
  kept.Numbers(3);
  kept.DateTexts(kPivot1, 2);
  kept.Numbers(2);
}

template <class V>
void TPSavings::VisitItems(V& v) {
  v.Title(Title, "[Partnership Savings]");
  // Each call steps into a nested record, title line included, and the next one starts where it
  // ends.
  v.Record(PartnershipDividends);
  v.Record(PartnershipUnitTrusts);
  v.Record(PartnershipInterest);
  v.Record(PartnershipOtherIncome);
}
