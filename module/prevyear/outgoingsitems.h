// The items of the records of outgoings.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/outgoings.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TOutLender::VisitItems(V& v) {
  v.Title(Title, "[Lender]");
  v.ShortText(Value1);
  v.Integer(DropOnRead);
  v.Number(Value3);
}

template <class V>
void TOutMortgage::VisitItems(V& v) {
  v.Title(Title, "[Mortgages]");
  v.Integer(Value1);
  v.List(Lenders);
  v.Numbers(Value3, Value4);
}

template <class V>
void TOutLoan::VisitItems(V& v) {
  v.Title(Title, "[Loan]");
  v.ShortText(Value1);
  v.ShortText(Value2);
  v.Number(Value3);
}

template <class V>
void TOutPersonalPension::VisitItems(V& v) {
  v.Title(Title, "[Personal Pension]");
  v.ShortText(Name);
  v.ShortText(SchemeReference);
  v.Number(Value3);
}

template <class V>
void TOutPension::VisitItems(V& v) {
  v.Title(Title, "[Pension Contributions]");
  v.Numbers(Value1, Value2, Value3, RetirementAnnuityUsedEarlier);
  v.List(Value5);
  v.Numbers(Value6, Value7, Value8, Value9);
  v.List(QualifyingPayments);
  v.Numbers(Value11, Value12, Value13, PersonalPensionCarriedBackNet, Value15, Value16);
}

template <class V>
void TOutMaintenanceItem::VisitItems(V& v) {
  v.Title(Title, "[Maintenance Payment]");
  v.Integer(Value1);
  v.DateShortText(Value2, kPivot1);
  v.DateShortText(Value3, kPivot1);
  v.Number(Value4);
  v.ShortText(Value5);
  v.Integer(Value6);
  v.DateShortText(Value7, kPivot1);
  v.Numbers(Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16);
}

template <class V>
void TOutMaintenance::VisitItems(V& v) {
  v.Title(Title, "[Maintenance Payments]");
  v.List(Payments);
}

template <class V>
void TOutGiftAidDonation::VisitItems(V& v) {
  v.Title(Title, "[Gift Aid Donation]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Number(Value3);
  v.Integer(Value4);
}

template <class V>
void TOutVentureCapitalTrust::VisitItems(V& v) {
  v.Title(Title, kOutTrainingTitle);
  v.Integer(Value1);
  v.ShortText(Value2);
  v.DateShortText(Value3, kPivot1);
  v.Number(Value4);
}

template <class V>
void TOutVentureCapitalTrusts::VisitItems(V& v) {
  v.Title(Title, "[Venture Capital Trusts]");
  v.Integer(Value1);
  v.List(Trusts);
}

template <class V>
void TOutOther::VisitItems(V& v) {
  v.Title(Title, "[Other Outgoings]");
  v.List(Covenants);
  v.List(GiftAidDonations);
  v.List(VocationalTraining);
  v.Record(VentureCapitalTrusts);
  v.Numbers(Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16,
            Value17, Value18);
}
