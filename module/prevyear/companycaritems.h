// The items of the records of companycar.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/companycar.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TCompanyCar::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Company Car]");
  kept.Integer();
  kept.Text();
  kept.Numbers(2);
  kept.DateTexts(kPivot1, 2);
  kept.Integers(12);
  kept.Numbers(3);
}
