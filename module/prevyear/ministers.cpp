#include "module/prevyear/ministers.h"

#include "module/prevyear/itemvisitors.h"

template <class V>
void TMORIncome::VisitItems(V& v) {
  v.Title(Title, "[MORIncome]");
  v.Texts(NatureOfPost, NameOfChurch);
  v.Integer(Value3);
  v.Numbers(Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15,
            Value16, Value17, Value18, Value19, Value20, Value21, Value22, Value23, Value24, Value25, Value26);
  v.Notes(Value27);
}
template class TTaxRecord<TMORIncome>;

template <class V>
void TMORBenefits::VisitItems(V& v) {
  v.Title(Title, "[MORBenefits]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5);
  v.List(CompanyCars);
}
template class TTaxRecord<TMORBenefits>;

template <class V>
void TMORExpenses::VisitItems(V& v) {
  v.Title(Title, "[MORExpenses]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12,
            Value13, Value14, Value15, Value16, Value17);
}
template class TTaxRecord<TMORExpenses>;

template <class V>
void TMORLumpSums::VisitItems(V& v) {
  v.Title(Title, "[MORLumpSums]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9);
}
template class TTaxRecord<TMORLumpSums>;

template <class V>
void TMinistersOfReligion::VisitItems(V& v) {
  v.Title(Title, "[MinistersOfReligion]");
  v.Record(MORIncome);
  v.Record(MORBenefits);
  v.Record(MORExpenses);
  v.Record(MORLumpSums);
}
template class TTaxRecord<TMinistersOfReligion>;
