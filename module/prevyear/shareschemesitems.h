// The items of the records of shareschemes.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/shareschemes.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TApprTaxableEvent::VisitItems(V& v) {
  v.Title(Title, "[Approved taxable event]");
  VisitEventStart(v);
  v.DateShortText(Value6, kPivot20);
  v.DateShortText(Value7, kPivot20);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15);
}

template <class V>
void TDiscTaxableEvent::VisitItems(V& v) {
  v.LongTitle(Title, "[Discretionary taxable event]");
  VisitEventStart(v);
  v.DateShortText(Value6, kPivot20);
  v.DateShortText(Value7, kPivot20);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15);
}

template <class V>
void TUnapprTaxableEvent::VisitItems(V& v) {
  v.LongTitle(Title, "[Unapproved taxable event]");
  VisitEventStart(v);
  v.DateShortText(Value6, kPivot20);
  v.Numbers(Value7, Value8, Value9, Value10, Value11, Value12);
  v.DateShortText(Value13, kPivot20);
  v.Numbers(Value14, Value15, Value16, Value17, Value18, Value19, Value20, Value21);
}

template <class V>
void TAcqTaxableEvent::VisitItems(V& v) {
  v.Title(Title, "[Acquired taxable event]");
  VisitEventStart(v);
  v.Integers(Value6, Value7, Value8);
  v.DateShortText(Value9, kPivot20);
  v.Numbers(Value10, Value11, Value12, Value13, Value14);
  v.Notes(Value15);
}

template <class V>
void TEnterpriseManagementIncentiveEvent::VisitItems(V& v) {
  v.Title(Title, "[Enterprise Management Incentive Event]");
  VisitEventStart(v);
  v.DateShortText(Value6, kPivot20);
  v.Number(Value7);
  v.Integer(Value8);
  v.Numbers(Value9, Value10);
  v.Integer(Value11);
  v.DateText(Value12, kPivot20);
  v.Numbers(Value13, Value14, Value15, Value16, Value17, Value18, Value19);
}

template <class V>
void TApprovedAllEmployeeEvent::VisitItems(V& v) {
  v.Title(Title, "[All Employee Event]");
  VisitEventStart(v);
  v.DateShortText(Value6, kPivot20);
  v.Numbers(Value7, Value8, Value9, Value10);
}

template <class V>
void TShareSchemes::VisitItems(V& v) {
  v.Title(Title, "[Share schemes]");
  v.List(ApprovedTaxableEvents);
  v.List(DiscretionaryTaxableEvents);
  v.List(UnapprovedTaxableEvents);
  v.List(AcquiredTaxableEvents);
  v.List(EnterpriseManagementIncentiveEvents);
  v.List(AllEmployeeEvents);
  v.Notes(Value7);
}
