// The items of the records of incomerecords.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/incomerecords.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TBenefits::VisitItems(V& v) {
  v.Title(Title, "[Benefits]");
  v.Text(Value1);
  v.Numbers(Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10);
}

template <class V>
void TCurrentPension::VisitItems(V& v) {
  v.Title(Title, "[Current Pension]");
  v.Integer(Value1);
  v.ShortText(Name);
  v.Text(Value3);
  v.Integer(Value4);
  v.Numbers(Value5, Value6, Value7, Value8);
}

template <class V>
void TPensions::VisitItems(V& v) {
  v.Title(Title, "[Pension]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8);
  v.List(CurrentPensions);
}

template <class V>
void TTrust::VisitItems(V& v) {
  v.Title(Title, "[Trust]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.Numbers(Value3, Value4, Value5);
  v.Integer(Value6);
}

template <class V>
void TEstate::VisitItems(V& v) {
  v.Title(Title, "[Estate]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.ShortText(Value3);
  v.Numbers(Value4, Value5, Value6);
  v.Integers(Value7, Value8);
}

template <class V>
void TOtherIncomeItem::VisitItems(V& v) {
  v.Title(Title, "[Other Income Item]");
  v.Integer(Value1);
  v.ShortText(Value2);
  v.NumbersInRow(Value3, Value4, Value5);
}

template <class V>
void TMaintenanceIncomeItem::VisitItems(V& v) {
  v.Title(Title, "[Maintenance Income Item]");
  v.Integer(Value1);
  v.BlankDateShortText(Value2, kPivot1);
  v.DateShortText(Value3, kPivot1);
  v.Numbers(Value4, Value5, Value6);
  v.Integer(Value7);
}

template <class V>
void TOtherIncome::VisitItems(V& v) {
  v.Title(Title, "[Other Income]");
  v.List(Trusts);
  v.List(Estates);
  v.Numbers(Value3, Value4);
  v.Notes(Value5);
  v.Numbers(Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15);
  v.List(OtherIncomeItems);
  v.Numbers(Value17, Value18, LossToCarryForward);
  v.List(MaintenanceIncomeItems);
}

template <class V>
void TProperty::VisitItems(V& v) {
  v.Title(Title, "[Property]");
  v.Integers(Value1, Value2, LossWithheld, Value4, Value5);
  v.Numbers(HolidayLetsIncome, Value7, Value8, Value9, Value10, Value11, Value12, HolidayLetsPrivateUse,
            HolidayLetsBalancingCharges, HolidayLetsCapitalAllowances, Value16, Value17, HolidayLetsLossOffset,
            HolidayLetsExpenses);
  v.Integer(Value20);
  v.Numbers(Rents, Value22, ChargeablePremiums, Value24, Value25, Value26, Value27, Value28, Value29, PrivateUse,
            BalancingCharges, CapitalAllowances, WearAndTear, OtherAllowances, LossBroughtForward, Value36, Value37,
            Value38, PropertyExpenses, ReversePremiums);
  v.Integers(LossAlsoWithheld, Value42);
}
