// The items of the records of capitalgains.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/capitalgains.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TCGTAllowableExpense::VisitItems(V& v) {
  v.Title(Title, "[Allowable Expense]");
  v.Integer(Value1);
  v.DateText(Value2, kPivot1);
  v.Number(Value3);
}

template <class V>
void TCGTAsset::VisitItems(V& v) {
  v.Title(Title, "[Asset]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Integers(Value3, Value4);
  v.Notes(Value5);
  v.Notes(Value6);
  v.Integers(Value7, Value8);
  v.Notes(Value9);
  v.Integer(Value10);
  v.Number(Value11);
  v.Integer(Value12);
  v.Notes(Value13);
  v.Numbers(Value14, Value15);
  v.DateTexts(kPivot1, Value16, Value17);
  v.Numbers(Value18, Value19);
  v.List(AllowableExpenses);
  v.Notes(Value21);
  v.Integer(Value22);
  v.Number(Value23);
}

template <class V>
void TCGTCloggedLoss::VisitItems(V& v) {
  v.Title(Title, "[CloggedLoss]");
  v.Numbers(Value1, Value2);
}

template <class V>
void TCGTLoss::VisitItems(V& v) {
  v.Title(Title, "[Capital Losses]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6);
  v.Notes(Value7);
  v.List(CloggedLosses);
}

template <class V>
void TAttributedGain::VisitItems(V& v) {
  v.Title(Title, "[Attributed Gain]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Number(Value3);
}

template <class V>
void TCapitalGains::VisitItems(V& v) {
  v.Title(Title, "[Capital Gains]");
  v.Integers(Value1, Value2, Value3);
  v.Numbers(Value4, Value5, Value6);
  v.List(Assets);
  v.Record(Losses);
  v.List(AttributedGains);
  v.Notes(Value10);
  v.Numbers(Value11, Value12);
}

template <class V>
void TTaxAlreadyPaid::VisitItems(V& v) {
  v.Title(Title, "[Tax Already Paid]");
  v.Numbers(Value1, Value2, Value3, Value4);
}

template <class V>
void TTaxOtherMatters::VisitItems(V& v) {
  v.Title(Title, "[Other Tax Matters]");
  v.Integer(Value1, 1);
  v.Numbers(Value2, Value3, Value4, Value5);
  v.Integers(Value6, Value7, Value8, Value9, Value10);
  v.Notes(Value11);
  v.Number(Value12);
  v.Integer(Value13);
  v.Number(Value14);
}

template <class V>
void TTaxRefund::VisitItems(V& v) {
  v.Title(Title, "[Tax Refund]");
  v.Integer(Value1);
  v.Integer(Value2, 1);
  v.Integer(Value3);
  v.Texts(Value4, Value5, Value6, Value7, Value8, Value9);
  v.Integer(Value10);
  v.Text(Value11);
  v.Notes(Value12);
  v.Text(Value13);
  v.Integers(Value14, Value15, Value16);
}

template <class V>
void TOtherInformation::VisitItems(V& v) {
  v.Title(Title, "[Other Information]");
  v.Record(TaxAlreadyPaid);
  v.Record(OtherMatters);
  v.Record(TaxRefund);
  v.Number(Value4);
  v.Integers(Value5, Value6);
  v.Number(Value7);
  v.Integer(Value8);
  v.Number(Value9);
  v.Integer(Value10);
}
