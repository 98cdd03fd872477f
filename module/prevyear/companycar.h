// Last year's company-car record, held by a job's fringe benefits and by a
// minister's benefits.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TCompanyCar : public TTaxRecord<TCompanyCar> {
 public:
  TCompanyCar() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TCompanyCar>;
using TCompanyCarList = TTaxList<TCompanyCar>;
