// The items of the records of foreign.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/foreign.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TForeignRemittanceDividend::VisitItems(V& v) {
  v.Title(Title, "[Foreign Remittance Dividend]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Numbers(Value3, Value4, Value5, Value6);
  v.Integer(Value7, 1);
  v.Number(Value8);
}

template <class V>
void TForeignProperty::VisitItems(V& v) {
  v.Title(Title, "[Foreign Property]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.ShortText(Value3);
  v.Notes(Value4);
  v.Integer(Value5);
  v.Numbers(Value6, Value7, Value8, Value9);
  v.Integer(Value10, 1);
  v.Integer(Value11);
  v.Numbers(Value12, Value13, Value14, Value15, Value16, Value17, Value18, Value19, Value20, Value21, Value22, Value23);
  v.Integer(Value24);
  v.Number(Value25);
  v.Text(Value26);
  v.Integer(Value27);
}

template <class V>
void TForeignTaxCredit::VisitItems(V& v) {
  v.Title(Title, "[Foreign Tax Credit]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Integer(Value3);
  v.Numbers(Value4, Value5);
  v.Integer(Value6, 1);
  v.Number(Value7);
}

template <class V>
void TForeignTaxCreditCG::VisitItems(V& v) {
  v.Title(Title, "[Foreign Tax Credit Capital Gain]");
  v.Integer(Value1);
  v.Number(Value2);
  v.ShortText(Value3);
  v.Number(Value4);
  v.ShortText(Value5);
  v.Number(Value6);
  v.Integer(Value7, 1);
  v.Number(Value8);
}

template <class V>
void TForeignOtherIncome::VisitItems(V& v) {
  v.Title(Title, "[Foreign Other Income]");
  v.List(ForeignPensions);
  v.List(SocialSecurityBenefits);
  v.List(ForeignLifeInsurance);
  v.List(TrustCompanies);
  v.Number(Value5);
  v.Integer(Value6);
}

template <class V>
void TForeign::VisitItems(V& v) {
  v.Title(Title, "[Foreign]");
  v.List(ForeignSavings);
  v.List(RemittanceDividends);
  v.List(Properties);
  v.Record(ForeignOtherIncome);
  v.List(ForeignTaxCredits);
  v.List(ForeignTaxCreditsOnGains);
  v.List(TrustIncome);
  v.List(TrustOtherIncome);
  v.List(ForeignDividends);
  v.Notes(Value10);
  v.Notes(Value11);
}
