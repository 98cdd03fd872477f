#include "module/prevyear/subcontractor.h"

#include "module/prevyear/itemvisitors.h"

template <class V>
void TSubContractor::VisitItems(V& v) {
  v.Title(Title, "[Subcontractor]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Number(Value3);
}
template class TTaxRecord<TSubContractor>;
