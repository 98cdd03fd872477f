// The items of the records of partners.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/partners.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TTrade::VisitItems(V& v) {
  v.Title(Title, "[Trade]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Integers(Value3, Value4, Value5, Value6);
  v.DateTexts(kPivot1, Value7, Value8, Value9, Value10);
  v.Integer(Value11);
  v.Numbers(Value12, Value13, Value14, Value15);
  v.Integers(Value16, Value17, Value18);
  v.Numbers(Value19, Value20, Value21, Value22, Value23, Value24, Value25, Value26, Value27, Value28, Value29, Value30,
            Value31, Value32, Value33, Value34, Value35, Value36, Value37, Value38, Value39, Value40, Value41, Value42,
            Value43, Value44, Value45, Value46, Value47, Value48, Value49, Value50, Value51, Value52, Value53, Value54,
            Value55, Value56, Value57, Value58, Value59, Value60);
  v.List(SubContractors);
  v.Numbers(Value62, Value63, Value64, Value65, Value66, Value67, Value68, Value69, Value70, Value71, Value72, Value73,
            Value74, Value75, Value76);
  v.Notes(Value77);
  v.Number(Value78);
  v.Text(Value79);
}

template <class V>
void TIndPartner::VisitItems(V& v) {
  v.Title(Title, "[Partnership Income]");
  v.Integer(Value1);
  v.Texts(Value2, PartnershipReference, Trade);
  v.DateTexts(kPivot1, DateStarted, DateStopped, PeriodBegins, PeriodEnds);
  v.Numbers(Value9, Value10, Value11, Value12, Value13, Value14, Value15, OverlapProfitBroughtForward,
            OverlapReliefUsed, Value18, Value19, Value20, Value21, Value22, Value23, LossesCarriedForward, Value25);
  v.Integer(Value26);
  v.Numbers(Value27, Value28, Value29, Value30, Value31, Value32, Value33, Value34, Value35, Value36, Value37, Value38,
            Value39, Value40);
  v.DateTexts(kPivot1, UntaxedBasisPeriodBegins, UntaxedBasisPeriodEnds);
  v.Numbers(Value43, Value44, Value45, Value46, PropertyLossCarriedForward, Value48, Value49, Value50, Value51, Value52,
            Value53, Value54, Value55, Value56, Value57, Value58, Value59, Value60, Value61, Value62, Value63,
            UntaxedForeignLossCarriedForward, UntaxedOverlapProfitBroughtForward, UntaxedOverlapReliefUsed, Value67,
            Value68, Value69, Value70, Value71, Value72, Value73, UntaxedUKLossCarriedForward);
  v.Notes(Value75);
  v.Numbers(Value76, Value77);
}
