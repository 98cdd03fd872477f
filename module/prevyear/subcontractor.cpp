#include "module/prevyear/subcontractor.h"

#include "module/prevyear/itemvisitors.h"

template <class V>
void TSubContractor::VisitItems(V& v) {
  v.Title(Title, "[Subcontractor]");
  v.Integer(Value1);
  v.Text(Value2);
  v.Number(Value3);
}
void TSubContractor::Clear() { ClearItems(*this); }
void TSubContractor::Read(TTaxFileReader& F, double Version) { ReadItems(*this, F, Version); }
