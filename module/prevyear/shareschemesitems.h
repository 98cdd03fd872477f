// The items of the records of shareschemes.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/shareschemes.h"
#include "module/prevyear/valuekinds.h"

// After the five values of the common start come two dates and eight numbers, 15 kept values in
// all.
template <class V>
void TApprTaxableEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Approved taxable event]");
  // Takes kept rather than v, so the common values go into this record's Kept ahead of its own;
  // the title has to be visited first.
  VisitEventStart(kept);
  kept.DateShortText(kPivot20);
  kept.DateShortText(kPivot20);
  kept.Numbers(8);
}

template <class V>
void TDiscTaxableEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.LongTitle(Title, "[Discretionary taxable event]");
  VisitEventStart(kept);
  kept.DateShortText(kPivot20);
  kept.DateShortText(kPivot20);
  kept.Numbers(8);
}

// 21 kept values: the common five, a date (6), six numbers (7 to 12), a second date (13) and eight
// numbers (14 to 21).
template <class V>
void TUnapprTaxableEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.LongTitle(Title, "[Unapproved taxable event]");
  VisitEventStart(kept);
  kept.DateShortText(kPivot20);
  kept.Numbers(6);
  kept.DateShortText(kPivot20);
  kept.Numbers(8);
}

// Fourteen values, 5 + 3 + 1 + 5, come before the notes.
template <class V>
void TAcqTaxableEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Acquired taxable event]");
  VisitEventStart(kept);
  kept.Integers(3);
  kept.DateShortText(kPivot20);
  kept.Numbers(5);
  kept.Notes();
}

// 19 kept values. The two dates differ in kind: value 6 is visited as DateShortText, value 12 as
// DateText.
template <class V>
void TEnterpriseManagementIncentiveEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Enterprise Management Incentive Event]");
  VisitEventStart(kept);
  kept.DateShortText(kPivot20);
  kept.Number();
  kept.Integer();
  kept.Numbers(2);
  kept.Integer();
  kept.DateText(kPivot20);
  kept.Numbers(7);
}

template <class V>
void TApprovedAllEmployeeEvent::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[All Employee Event]");
  VisitEventStart(kept);
  kept.DateShortText(kPivot20);
  kept.Numbers(4);
}

template <class V>
void TShareSchemes::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Share schemes]");
  v.List(ApprovedTaxableEvents);
  v.List(DiscretionaryTaxableEvents);
  v.List(UnapprovedTaxableEvents);
  v.List(AcquiredTaxableEvents);
  v.List(EnterpriseManagementIncentiveEvents);
  v.List(AllEmployeeEvents);
  // The only kept item of this record; it follows all six lists.
  kept.Notes();
}
