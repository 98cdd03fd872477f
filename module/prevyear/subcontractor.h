// Last year's subcontractor record, held by a business and by a trade.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"

class TSubContractor {
 public:
  TSubContractor() { Clear(); }
  void Clear();
  void Read(TTaxFileReader& F, double Version);
  template <class V>
  void VisitItems(V& v);

  std::string Title;
  std::int32_t Value1 = 0;
  std::string Value2;
  double Value3 = 0;
};
using TSubContractorList = TTaxList<TSubContractor>;
