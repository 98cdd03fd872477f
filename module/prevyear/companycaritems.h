// The items of the records of companycar.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/companycar.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TCompanyCar::VisitItems(V& v) {
  v.Title(Title, "[Company Car]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Numbers(Value3, Value4);
  v.DateTexts(kPivot1, Value5, Value6);
  v.Integers(Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Value18);
  v.Numbers(Value19, Value20, Value21);
}
