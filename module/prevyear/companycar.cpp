#include "module/prevyear/companycar.h"

#include "module/prevyear/itemvisitors.h"

template <class V>
void TCompanyCar::VisitItems(V& v) {
  v.Title(Title, "[Company Car]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Numbers(Value3, Value4);
  v.DateTexts(kPivot1, Value5, Value6);
  v.Integers(Value7, Value8, Value9, Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17,
             Value18);
  v.Numbers(Value19, Value20, Value21);
}
template class TTaxRecord<TCompanyCar>;
