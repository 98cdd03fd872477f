// The items of the records of subcontractor.h in file order: each class's
// VisitItems. The record source instantiates clearing and reading over them;
// the test writer of last year's files writes by them.
#pragma once

#include "module/prevyear/subcontractor.h"
#include "module/prevyear/valuekinds.h"

template <class V>
void TSubContractor::VisitItems(V& v) {
  TKeptItems kept(v, Kept);
  v.Title(Title, "[Subcontractor]");
  kept.Integer();
  kept.Text();
  kept.Number();
}
