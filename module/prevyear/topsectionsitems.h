// The items of the records of topsections.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/topsections.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TIncome::VisitItems(V& v) {
  v.Title(Title, "[Income]");
  v.Record(Employment);
  v.Record(SelfEmployment);
  v.List(PartnershipIncome);
  v.Record(Savings);
  v.Record(Foreign);
  v.Record(Benefits);
  v.Record(Pensions);
  v.Record(OtherIncome);
  v.Record(Property);
  v.Record(Lloyds);
}

template <class V>
void TOutgoings::VisitItems(V& v) {
  v.Title(Title, "[Outgoings]");
  v.Record(Mortgage);
  v.List(Loans);
  v.Record(Pension);
  v.Record(Maintenance);
  v.Record(Other);
}
