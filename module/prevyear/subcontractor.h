// Last year's subcontractor record, held by a business and by a trade.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TSubContractor : public TTaxRecord<TSubContractor> {
 public:
  TSubContractor() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
};
extern template class TTaxRecord<TSubContractor>;
using TSubContractorList = TTaxList<TSubContractor>;
