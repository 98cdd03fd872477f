// The items of the records of foreign.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/foreign.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TForeignRemittanceDividend::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Remittance Dividend]");
  kept.Integer();
  kept.ShortText();
  kept.Numbers(4);
  kept.Integer(1);
  kept.Number();
}

// Takes 27 items after the title. Neighbouring calls of one kind are separate items, so the two
// short texts are items 2 and 3, and the twelve numbers run from item 12 to item 23.
template <class V>
void TForeignProperty::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Property]");
  kept.Integer();
  kept.ShortText();
  kept.ShortText();
  kept.Notes();
  kept.Integer();
  kept.Numbers(4);
  kept.Integer(1);
  kept.Integer();
  kept.Numbers(12);
  kept.Integer();
  kept.Number();
  kept.Text();
  kept.Integer();
}

template <class V>
void TForeignTaxCredit::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Tax Credit]");
  kept.Integer();
  kept.ShortText();
  kept.Integer();
  kept.Numbers(2);
  kept.Integer(1);
  kept.Number();
}

// Numbers and short texts alternate here, so the calls cannot be gathered into one run of numbers
// without changing which line each reads.
template <class V>
void TForeignTaxCreditCG::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Tax Credit Capital Gain]");
  kept.Integer();
  kept.Number();
  kept.ShortText();
  kept.Number();
  kept.ShortText();
  kept.Number();
  kept.Integer(1);
  kept.Number();
}

template <class V>
void TForeignOtherIncome::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign Other Income]");
  v.List(ForeignPensions);
  v.List(SocialSecurityBenefits);
  v.List(ForeignLifeInsurance);
  v.List(TrustCompanies);
  // The kept items begin only after all four lists, so a wrong count in a list would shift both.
  kept.Number();
  kept.Integer();
}

template <class V>
void TForeign::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Foreign]");
  v.List(ForeignSavings);
  v.List(RemittanceDividends);
  v.List(Properties);
  v.Record(ForeignOtherIncome);
  v.List(ForeignTaxCredits);
  v.List(ForeignTaxCreditsOnGains);
  // Must stay ahead of TrustOtherIncome: the records of both lists bear the same title and layout,
  // so if the two calls were swapped, each list would take the other's records and the title would
  // not show it.
  v.List(TrustIncome);
  v.List(TrustOtherIncome);
  v.List(ForeignDividends);
  kept.Notes();
  kept.Notes();
}
