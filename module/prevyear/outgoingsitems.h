// The items of the records of outgoings.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/outgoings.h"
#include "module/prevyear/valuekinds.h"

// Walks the outgoings records item by item, while the visitor decides whether an item is cleared,
// read or written. The order and number of the calls are the file layout: swapping two calls or
// changing a count shifts the items that follow. Named fields go straight to the visitor and the
// others through a TKeptItems over the same visitor, so both advance through one sequence.
template <class V>
void TOutLender::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Lender]");
  kept.ShortText();
  // Has a named field because the mortgage's Read decides by it which lenders stay.
  v.Integer(DropOnRead);
  kept.Number();
}

template <class V>
void TOutMortgage::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Mortgages]");
  kept.Integer();
  v.List(Lenders);
  kept.Numbers(2);
}

template <class V>
void TOutLoan::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Loan]");
  kept.ShortText();
  kept.ShortText();
  kept.Number();
}

template <class V>
void TOutPersonalPension::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Personal Pension]");
  v.ShortText(Name);
  v.ShortText(SchemeReference);
  kept.Number();
}

template <class V>
void TOutPension::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Pension Contributions]");
  kept.Numbers(3);
  // The record has fourteen numbers: 3 + 1 before the contracts, 4 between the lists, and 3 + 1 +
  // 2 after the payments. Moving a named number means changing the counts on both sides of it.
  v.Number(RetirementAnnuityUsedEarlier);
  v.List(RetirementAnnuityContracts);
  kept.Numbers(4);
  v.List(QualifyingPayments);
  kept.Numbers(3);
  v.Number(PersonalPensionCarriedBackNet);
  kept.Numbers(2);
}

template <class V>
void TOutMaintenanceItem::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Maintenance Payment]");
  kept.Integer();
  kept.DateShortText(kPivot1);
  kept.DateShortText(kPivot1);
  kept.Number();
  kept.ShortText();
  kept.Integer();
  kept.DateShortText(kPivot1);
  kept.Numbers(9);
}

template <class V>
void TOutMaintenance::VisitItems(V& v) {
  v.Title(Title, "[Maintenance Payments]");
  v.List(Payments);
}

template <class V>
void TOutGiftAidDonation::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Gift Aid Donation]");
  kept.Integer();
  kept.ShortText();
  kept.Number();
  kept.Integer();
}

template <class V>
void TOutVentureCapitalTrust::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.UncomparedTitle(Title, kOutTrainingTitle);
  kept.Integer();
  kept.ShortText();
  kept.DateShortText(kPivot1);
  kept.Number();
}

template <class V>
void TOutVentureCapitalTrusts::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Venture Capital Trusts]");
  kept.Integer();
  v.List(Trusts);
}

template <class V>
void TOutOther::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Outgoings]");
  v.List(Covenants);
  v.List(GiftAidDonations);
  v.List(VocationalTraining);
  // The trusts record brings its own title, integer and list, which all come before the fourteen
  // numbers below.
  v.Record(VentureCapitalTrusts);
  kept.Numbers(14);
}
