// The items of the records of incomerecords.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/incomerecords.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TBenefits::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Benefits]");
  kept.Text();
  kept.Numbers(9);
}

template <class V>
void TCurrentPension::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Current Pension]");
  kept.Integer();
  // Goes through v into its own field and so takes no place in Kept; the text after it is the
  // second kept item, though the third in the file.
  v.ShortText(Name);
  kept.Text();
  kept.Integer();
  kept.Numbers(4);
}

template <class V>
void TPensions::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Pension]");
  kept.Numbers(8);
  v.List(CurrentPensions);
}

template <class V>
void TTrust::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Trust]");
  kept.Integer();
  kept.ShortText();
  kept.Numbers(3);
  kept.Integer();
}

template <class V>
void TEstate::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Estate]");
  kept.Integer();
  kept.ShortText();
  kept.ShortText();
  kept.Numbers(3);
  kept.Integers(2);
}

template <class V>
void TOtherIncomeItem::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Income Item]");
  kept.Integer();
  kept.ShortText();
  // The template keyword is required because the type of kept depends on V; without it the < would
  // be parsed as a comparison.
  kept.template NumbersInRow<3>();
}

template <class V>
void TMaintenanceIncomeItem::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Maintenance Income Item]");
  kept.Integer();
  kept.BlankDateShortText(kPivot1);
  kept.DateShortText(kPivot1);
  kept.Numbers(3);
  kept.Integer();
}

template <class V>
void TOtherIncome::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Other Income]");
  v.List(Trusts);
  v.List(Estates);
  kept.Numbers(2);
  kept.Notes();
  kept.Numbers(10);
  v.List(OtherIncomeItems);
  kept.Numbers(2);
  // The one figure of this record with a field of its own. Fifteen kept items (2 + 1 + 10 + 2)
  // come before it, so a miscounted run above would put another line's number here.
  v.Number(LossToCarryForward);
  v.List(MaintenanceIncomeItems);
}

// Named and unnamed items alternate, and the counts given to kept are what bring each named field
// to its line. Of the 42 items after the title, LossWithheld is item 3, HolidayLetsIncome item 6
// (3 + 2 + 1), Rents item 21 and LossAlsoWithheld item 41. One count off by one would move every
// later figure, with no title in between to reveal it.
template <class V>
void TProperty::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Property]");
  kept.Integers(2);
  v.Integer(LossWithheld);
  kept.Integers(2);
  v.Number(HolidayLetsIncome);
  kept.Numbers(6);
  v.Numbers(HolidayLetsPrivateUse, HolidayLetsBalancingCharges, HolidayLetsCapitalAllowances);
  kept.Numbers(2);
  v.Numbers(HolidayLetsLossOffset, HolidayLetsExpenses);
  kept.Integer();
  v.Number(Rents);
  kept.Number();
  v.Number(ChargeablePremiums);
  kept.Numbers(6);
  v.Numbers(PrivateUse, BalancingCharges, CapitalAllowances, WearAndTear, OtherAllowances, LossBroughtForward);
  kept.Numbers(3);
  v.Numbers(PropertyExpenses, ReversePremiums);
  v.Integer(LossAlsoWithheld);
  kept.Integer();
}
