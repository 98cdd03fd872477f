// The items of the records of partnershipincome.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partnershipincome.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TPForeignIncomeTax::VisitItems(V& v) {
  v.Title(Title, "[Foreign Income Tax]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Numbers(Value3, Value4, Value5);
}

template <class V>
void TPForeignIncomeNoTax::VisitItems(V& v) {
  v.Title(Title, "[Foreign Income No UK Tax]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Integer(Value3);
  v.Numbers(Value4, Value5);
}

template <class V>
void TPForeignProperty::VisitItems(V& v) {
  v.Title(Title, "[Partnership Foreign Property]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.ShortText(Value3);
  v.Notes(Value4);
  v.ShortText(Value5);
  v.Integer(Value6);
  v.DateTexts(kPivot1, Value7, Value8);
  v.Number(Value9);
  v.Integer(Value10);
  v.Numbers(Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20, Value21, Value22);
}

template <class V>
void TPForeign::VisitItems(V& v) {
  v.Title(Title, "[Foreign]");
  v.List(IncomeTaxed1);
  v.List(IncomeTaxed2);
  v.Notes(Value3);
  v.List(IncomeNotTaxed1);
  v.List(IncomeNotTaxed2);
  v.DateTexts(kPivot1, Value6, Value7);
  v.Text(Value8);
  v.Numbers(Value9, Value10, Value11);
  v.List(ForeignProperties);
  v.Notes(Value13);
}

template <class V>
void TPDividends::VisitItems(V& v) {
  v.Title(Title, "[Partnership Dividends]");
  v.Numbers(Value1, Value2, Value3, Value4);
  v.List(Dividends1);
  v.List(Dividends2);
  v.Numbers(Value7, Value8, Value9, Value10);
}

template <class V>
void TPUnitTrusts::VisitItems(V& v) {
  v.Title(Title, "[Partnership Unit Trusts]");
  v.List(DividendDistributions);
  v.List(InterestDistributions);
  v.Numbers(Value3, Value4, Value5, Value6);
}

template <class V>
void TPInterest::VisitItems(V& v) {
  v.Title(Title, "[Partnership Interest]");
  v.List(InterestNet);
  v.Numbers(Value2, Value3);
  v.List(OtherSavings);
  v.Numbers(Value5, Value6, Value7);
  v.DateTexts(kPivot1, Value8, Value9);
  v.List(InterestGross1);
  v.List(InterestGross2);
  v.List(InterestGross3);
  v.Numbers(Value13, Value14, Value15);
}

template <class V>
void TPOtherIncomeItem::VisitItems(V& v) {
  v.Title(Title, "[Partnership Other Income Item]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Numbers(Value3, Value4, Value5);
}

template <class V>
void TPOtherIncome::VisitItems(V& v) {
  v.Title(Title, "[Partnership Savings Other Income]");
  v.List(OtherIncomeItems);
  v.Numbers(Value2, Value3, Value4);
  v.DateTexts(kPivot1, Value5, Value6);
  v.Numbers(Value7, Value8);
}

template <class V>
void TPSavings::VisitItems(V& v) {
  v.Title(Title, "[Partnership Savings]");
  v.Record(PartnershipDividends);
  v.Record(PartnershipUnitTrusts);
  v.Record(PartnershipInterest);
  v.Record(PartnershipOtherIncome);
}
