// The items of the records of ministers.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/ministers.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TMORIncome::VisitItems(V& v) {
  v.Title(Title, "[MORIncome]");
  v.Texts(NatureOfPost, NameOfChurch);
  v.Integer(Value3);
  v.Numbers(Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15,
            Value16, Value17, Value18, Value19, Value20, Value21, Value22, Value23, Value24, Value25, Value26);
  v.Notes(Value27);
}

template <class V>
void TMORBenefits::VisitItems(V& v) {
  v.Title(Title, "[MORBenefits]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5);
  v.List(CompanyCars);
}

template <class V>
void TMORExpenses::VisitItems(V& v) {
  v.Title(Title, "[MORExpenses]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9, Value10, Value11, Value12, Value13,
            Value14, Value15, Value16, Value17);
}

template <class V>
void TMORLumpSums::VisitItems(V& v) {
  v.Title(Title, "[MORLumpSums]");
  v.Numbers(Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9);
}

template <class V>
void TMinistersOfReligion::VisitItems(V& v) {
  v.Title(Title, "[MinistersOfReligion]");
  v.Record(MORIncome);
  v.Record(MORBenefits);
  v.Record(MORExpenses);
  v.Record(MORLumpSums);
}
