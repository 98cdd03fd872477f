#include "module/prevyear/shareschemes.h"

#include "module/prevyear/itemvisitors.h"

namespace {

// The first five items that every event starts with.
template <class V, class Event>
void VisitEventStart(V& v, Event& event) {
  v.Integer(event.Value1);
  v.Texts(event.Value2, event.Value3, event.Value4);
  v.Integer(event.Value5);
}

}  // namespace

template <class V>
void TApprTaxableEvent::VisitItems(V& v) {
  v.Title(Title, "[Approved taxable event]");
  VisitEventStart(v, *this);
  v.DateShortText(Value6, kPivot20);
  v.DateShortText(Value7, kPivot20);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15);
}
void TApprTaxableEvent::Clear() { ClearItems(*this); }
void TApprTaxableEvent::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }

template <class V>
void TDiscTaxableEvent::VisitItems(V& v) {
  v.LongTitle(Title, "[Discretionary taxable event]");
  VisitEventStart(v, *this);
  v.DateShortText(Value6, kPivot20);
  v.DateShortText(Value7, kPivot20);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15);
}
void TDiscTaxableEvent::Clear() { ClearItems(*this); }
void TDiscTaxableEvent::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }

template <class V>
void TUnapprTaxableEvent::VisitItems(V& v) {
  v.LongTitle(Title, "[Unapproved taxable event]");
  VisitEventStart(v, *this);
  v.DateShortText(Value6, kPivot20);
  v.Numbers(Value7, Value8, Value9, Value10, Value11, Value12);
  v.DateShortText(Value13, kPivot20);
  v.Numbers(Value14, Value15, Value16, Value17, Value18, Value19, Value20, Value21);
}
void TUnapprTaxableEvent::Clear() { ClearItems(*this); }
void TUnapprTaxableEvent::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }

template <class V>
void TAcqTaxableEvent::VisitItems(V& v) {
  v.Title(Title, "[Acquired taxable event]");
  VisitEventStart(v, *this);
  v.Integers(Value6, Value7, Value8);
  v.DateShortText(Value9, kPivot20);
  v.Numbers(Value10, Value11, Value12, Value13, Value14);
  v.Notes(Value15);
}
void TAcqTaxableEvent::Clear() { ClearItems(*this); }
void TAcqTaxableEvent::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }

template <class V>
void TEnterpriseManagementIncentiveEvent::VisitItems(V& v) {
  v.Title(Title, "[Enterprise Management Incentive Event]");
  VisitEventStart(v, *this);
  v.DateShortText(Value6, kPivot20);
  v.Number(Value7);
  v.Integer(Value8);
  v.Numbers(Value9, Value10);
  v.Integer(Value11);
  v.DateText(Value12, kPivot20);
  v.Numbers(Value13, Value14, Value15, Value16, Value17, Value18, Value19);
}
void TEnterpriseManagementIncentiveEvent::Clear() { ClearItems(*this); }
void TEnterpriseManagementIncentiveEvent::Read(TTaxFileReader& F, double Version) {
  ReadItems(*this, F, Version);
}

template <class V>
void TApprovedAllEmployeeEvent::VisitItems(V& v) {
  v.Title(Title, "[All Employee Event]");
  VisitEventStart(v, *this);
  v.DateShortText(Value6, kPivot20);
  v.Numbers(Value7, Value8, Value9, Value10);
}
void TApprovedAllEmployeeEvent::Clear() { ClearItems(*this); }
void TApprovedAllEmployeeEvent::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }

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
void TShareSchemes::Clear() { ClearItems(*this); }
void TShareSchemes::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }
