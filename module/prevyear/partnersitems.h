// The items of the records of partners.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partners.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TTrade::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Trade]");
  kept.Integer();
  kept.Text();
  kept.Integers(4);
  kept.DateTexts(kPivot1, 4);
  kept.Integer();
  kept.Numbers(4);
  kept.Integers(3);
  kept.Numbers(42);
  v.List(SubContractors);
  kept.Numbers(15);
  kept.Notes();
  kept.Number();
  kept.Text();
}

template <class V>
void TIndPartner::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Partnership Income]");
  kept.Integer();
  kept.Text();
  v.Texts(PartnershipReference, Trade);
  v.DateTexts(kPivot1, DateStarted, DateStopped, PeriodBegins, PeriodEnds);
  kept.Numbers(7);
  v.Numbers(OverlapProfitBroughtForward, OverlapReliefUsed);
  kept.Numbers(6);
  v.Number(LossesCarriedForward);
  kept.Number();
  kept.Integer();
  kept.Numbers(14);
  v.DateTexts(kPivot1, UntaxedBasisPeriodBegins, UntaxedBasisPeriodEnds);
  kept.Numbers(4);
  v.Number(PropertyLossCarriedForward);
  kept.Numbers(16);
  v.Numbers(UntaxedForeignLossCarriedForward, UntaxedOverlapProfitBroughtForward, UntaxedOverlapReliefUsed);
  kept.Numbers(7);
  v.Number(UntaxedUKLossCarriedForward);
  kept.Notes();
  kept.Numbers(2);
}
