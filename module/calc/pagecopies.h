// Small helpers of the page steps: the copies of a multi-copy page, and the
// checklist indicator that says whether a form is in use.
#pragma once

#include <cstdint>

#include "module/calc/copyaccess.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

struct TCalculation;

// Runs Calculate(calc, page) on each copy of Pages, in copy order.
inline void ForEachPageCopy(TCalculation& calc, TMultiSingle& pages, void (*calculate)(TCalculation&, TSingleGroup&)) {
  for (std::int32_t copy = 0; copy < pages.GetCopyCount(); ++copy) calculate(calc, PageCopy(pages, copy));
}

// SAChecklist choice Indicator := 1 when some copy of form FormNo is in use, else 0.
void SetChecklistFormInUse(TCalculation& calc, std::int32_t indicator, std::int32_t formNo);
