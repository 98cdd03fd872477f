// The items of the records of business.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/business.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TBusinessDetails::VisitItems(V& v) {
  v.Title(Title, "[Business Details]");
  v.Text(BusinessName);
  v.Notes(BusinessAddress);
  v.Texts(BusinessPostcode, Description);
  v.DateTexts(kPivot1, AccountingPeriodStart, AccountingPeriodEnd);
  v.Integer(Value7);
  v.DateTexts(kPivot1, Value8, Value9, DateStarted, DateOfCessation);
  v.Integer(Value12);
  v.Notes(Value13);
  v.Integers(Value14, Value15, Value16, Value17, Value18, Value19);
}

template <class V>
void TBusinessIncome::VisitItems(V& v) {
  v.Title(Title, "[Business Income]");
  v.Numbers(Value1, Value2, Value3);
  v.Integers(Value4, Value5);
  v.Numbers(Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17,
            Value18, Value19, Value20, Value21, Value22, Value23, Value24, Value25, Value26, Value27, Value28, Value29,
            Value30, Value31, Value32, Value33, Value34, Value35, Value36, Value37, Value38, Value39, Value40);
}

template <class V>
void TBusinessAllowance::VisitItems(V& v) {
  v.Title(Title, "[Business Allowance]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13,
            Value14, Value15, Value16, Value17, Value18, Value19);
  v.DateTexts(kPivot1, Value20, Value21);
  v.Numbers(Value22, Value23, Value24, Value25, OverlapProfitBroughtForward, OverlapReliefUsed, Value28, Value29);
}

template <class V>
void TBusinessLosses::VisitItems(V& v) {
  v.Title(Title, "[Business Losses]");
  v.Numbers(Value1, Value2, Value3, LossesCarriedForward, Value5, Value6);
  v.Integer(Value7);
}

template <class V>
void TBusinessNI::VisitItems(V& v) {
  v.Title(Title, "[Business NIC]");
  v.Integer(Value1);
  v.Numbers(Value2, Value3, Value4, Value5, Value6);
}

template <class V>
void TBusinessTaxableProfit::VisitItems(V& v) {
  v.Title(Title, "[Business Taxable Profit]");
  v.Numbers(Value1, Value2, Value3, Value4);
}

template <class V>
void TBusinessBalance::VisitItems(V& v) {
  v.Title(Title, "[Business Balance Sheet]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, CapitalAtStart, NetProfit,
            CapitalIntroduced, Drawings);
  v.Notes(Value14);
}

template <class V>
void TBusiness::VisitItems(V& v) {
  v.Title(Title, "[Business]");
  v.Integer(Value1);
  v.Record(BusinessDetails);
  v.Record(BusinessIncome);
  v.Record(BusinessAllowance);
  v.Record(BusinessLosses);
  v.Record(BusinessNI);
  v.Record(BusinessTaxableProfit);
  v.Record(BusinessBalance);
  v.List(SubContractors);
}

template <class V>
void TSelfEmployment::VisitItems(V& v) {
  v.Title(Title, "[SelfEmployment]");
  v.List(Businesses);
}
