// Last year's company-car record, held by a job's fringe benefits and by a
// minister's benefits.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TCompanyCar : public TTaxRecord<TCompanyCar> {
 public:
  TCompanyCar() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0, Value4 = 0;
  std::string Value5, Value6;
  std::int32_t Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0, Value12 = 0, Value13 = 0, Value14 = 0,
               Value15 = 0, Value16 = 0, Value17 = 0, Value18 = 0;
  double Value19 = 0, Value20 = 0, Value21 = 0;
};
extern template class TTaxRecord<TCompanyCar>;
using TCompanyCarList = TTaxList<TCompanyCar>;
