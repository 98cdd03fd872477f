// Last year's subcontractor record, held by a business and by a trade.
#pragma once

#include <cstdint>
#include <string>

#include "module/prevyear/keptasread.h"
#include "module/prevyear/taxfilereader.h"
#include "module/prevyear/taxlist.h"
#include "module/prevyear/taxrecord.h"

class TSubContractor : public TTaxRecord<TSubContractor> {
 public:
  TSubContractor() { Clear(); }
  template <class V>
  void VisitItems(V& v);

  TKeptAsRead Kept;
};
extern template class TTaxRecord<TSubContractor>;
using TSubContractorList = TTaxList<TSubContractor>;
