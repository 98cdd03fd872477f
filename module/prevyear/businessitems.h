// The items of the records of business.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/business.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TBusinessDetails::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Details]");
  v.Text(BusinessName);
  v.Notes(BusinessAddress);
  v.Text(BusinessPostcode, TTextShape::kPostcode);
  v.Text(Description);
  // On v, DateTexts takes the members to fill; on kept, two lines down, it takes a count. Both
  // here cover two dates.
  v.DateTexts(kPivot1, AccountingPeriodStart, AccountingPeriodEnd);
  kept.Integer();
  kept.DateTexts(kPivot1, 2);
  v.DateTexts(kPivot1, DateStarted, DateOfCessation);
  kept.Integer();
  kept.Notes();
  kept.Integers(6);
}

template <class V>
void TBusinessIncome::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Income]");
  kept.Numbers(3);
  kept.Integers(2);
  kept.Numbers(35);
}

template <class V>
void TBusinessAllowance::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Allowance]");
  // Nineteen figures, two dates and four more figures come before the overlap pair. A wrong count
  // here would put some other figure into OverlapProfitBroughtForward, and so into the new return.
  kept.Numbers(19);
  kept.DateTexts(kPivot1, 2);
  kept.Numbers(4);
  v.Numbers(OverlapProfitBroughtForward, OverlapReliefUsed);
  kept.Numbers(2);
}

template <class V>
void TBusinessLosses::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Losses]");
  kept.Numbers(3);
  // The fourth of six figures in a row, with three kept before it and two after.
  v.Number(LossesCarriedForward);
  kept.Numbers(2);
  kept.Integer();
}

template <class V>
void TBusinessNI::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business NIC]");
  kept.Integer();
  kept.Numbers(5);
}

template <class V>
void TBusinessTaxableProfit::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Taxable Profit]");
  kept.Numbers(4);
}

template <class V>
void TBusinessBalance::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business Balance Sheet]");
  kept.Numbers(9);
  // The arguments are in file order. BusinessFigures adds all four, so a swap among them would not
  // show in the carried balance.
  v.Numbers(CapitalAtStart, NetProfit, CapitalIntroduced, Drawings);
  kept.Notes();
}

template <class V>
void TBusiness::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Business]");
  // The business's one item of its own comes before its records, and the subcontractors come after
  // all seven.
  kept.Integer();
  v.Record(BusinessDetails);
  v.Record(BusinessIncome);
  v.Record(BusinessAllowance);
  v.Record(BusinessLosses);
  v.Record(BusinessNI);
  v.Record(BusinessTaxableProfit);
  v.Record(BusinessBalance);
  v.List(SubContractors);
}

template <class V>
void TSelfEmployment::VisitItems(V& v) {
  // No TKeptItems is set up, as the class has no Kept to fill.
  v.Title(Title, "[SelfEmployment]");
  v.List(Businesses);
}
