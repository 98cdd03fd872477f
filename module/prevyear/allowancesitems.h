// The items of the records of allowances.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/allowances.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TMarriedAll::VisitItems(V& v) {
  v.Title(Title, "[Married Couples Allowance]");
  v.DateText(Value1, kPivot1);
  v.Text(Value2);
  v.DateText(Value3, kPivot1);
  v.Text(Value4);
  v.Integer(Value5, 1);
  v.Integers(Value6, Value7, Value8);
  v.Texts(Value9, Value10);
  v.Integers(Value11, Value12);
  v.Number(Value13);
  v.Integer(Value14);
  v.Texts(Value15, Value16);
  v.Integer(Value17, 1);
  v.DateTexts(kPivot1, Value18, Value19);
}

template <class V>
void TTransAll::VisitItems(V& v) {
  v.Title(Title, "[Transitional Allowance]");
  v.Integer(Value1);
  v.Notes(Value2);
  v.Numbers(Value3, Value4, Value5);
}

template <class V>
void TBlindAll::VisitItems(V& v) {
  v.Title(Title, "[Blind Allowance]");
  v.DateText(Value1, kPivot1);
  v.Number(Value2);
  v.Text(Value3);
  v.Integers(Value4, Value5);
  v.Integer(Value6, 1);
}

template <class V>
void TAgedAll::VisitItems(V& v) {
  v.Title(Title, "[Age Related Allowance]");
  v.Integers(Value1, Value2, Value3, Value4);
}

template <class V>
void TAdditionalAll::VisitItems(V& v) {
  v.Title(Title, "[Additional Allowance]");
  v.Text(Value1);
  v.DateText(Value2, kPivot1);
  v.Integer(Value3);
  v.Text(Value4);
  v.Notes(Value5);
  v.Integer(Value6, 100);
  v.Integers(Value7, Value8, Value9, Value10, Value11);
}

template <class V>
void TWidowsAll::VisitItems(V& v) {
  v.Title(Title, "[Widows Allowance]");
  v.DateText(Value1, kPivot1);
  v.Integer(Value2);
}

template <class V>
void TTaxCreditWorkingFamily::VisitItems(V& v) {
  v.Title(Title, "[Tax Credit Working Family]");
  v.Integers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8);
  v.Number(Value9);
  v.Integers(Value10, Value11, Value12);
  v.Numbers(Value13, Value14);
  v.DateText(Value15, kPivot20);
}

template <class V>
void TTaxCreditChild::VisitItems(V& v) {
  v.LongTitle(Title, "[Tax Credit Child]");
  v.Text(Value1);
  v.DateText(Value2, kPivot20);
  v.Integers(Value3, Value4, Value5);
}

template <class V>
void TTaxCreditsAll::VisitItems(V& v) {
  v.Title(Title, "[Allowances Tax Credits]");
  v.List(Children);
  v.Record(WorkingFamily);
  v.Integer(Value3, 1);
  v.Integer(Value4, 1);
  v.Integer(Value5, 1);
  v.Number(Value6);
  v.Integer(Value7);
  v.DateText(ChildDateOfBirth, kPivot1);
  v.Integers(Value9, Value10, Value11);
  v.Number(Value12);
  v.Integers(Value13, Value14, Value15);
  v.Text(PartnerSurname);
  v.CodeText(PartnerNINumber);
  v.Integers(Value18, Value19, Value20, Value21, Value22, Value23);
  v.Number(Value24);
  v.Integers(Value25, Value26, Value27);
  v.Number(Value28);
}

template <class V>
void TAllowances::VisitItems(V& v) {
  v.Title(Title, "[Allowances]");
  v.Record(MarriedAllowance);
  v.Record(TransitionalAllowance);
  v.Record(BlindAllowance);
  v.Record(AgeAllowance);
  v.Record(AdditionalAllowance);
  v.Record(WidowsAllowance);
  v.Record(TaxCredits);
  v.Integers(Value8, Value9, Value10);
}
