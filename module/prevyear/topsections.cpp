#include "module/prevyear/topsections.h"

#include "module/prevyear/itemvisitors.h"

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
template class TTaxRecord<TIncome>;

TIncome::TIncome() { Clear(); }
TIncome::~TIncome() = default;

template <class V>
void TOutgoings::VisitItems(V& v) {
  v.Title(Title, "[Outgoings]");
  v.Record(Mortgage);
  v.List(Loans);
  v.Record(Pension);
  v.Record(Maintenance);
  v.Record(Other);
}
template class TTaxRecord<TOutgoings>;

TOutgoings::TOutgoings() { Clear(); }
TOutgoings::~TOutgoings() = default;
