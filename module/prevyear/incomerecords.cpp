/*
 * Instantiates clearing and reading of the benefit, pension, other-income and property records
 * over their item lists, and defines the constructors and destructors of TOtherIncome and
 * TPensions, matching the header's declarations.
 */
#include "module/prevyear/incomerecords.h"

#include "module/prevyear/incomerecordsitems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TBenefits>;
template class TTaxRecord<TCurrentPension>;
template class TTaxRecord<TPensions>;
template class TTaxRecord<TTrust>;
template class TTaxRecord<TEstate>;
template class TTaxRecord<TOtherIncomeItem>;
template class TTaxRecord<TMaintenanceIncomeItem>;
template class TTaxRecord<TOtherIncome>;
template class TTaxRecord<TProperty>;

TOtherIncome::TOtherIncome() { Clear(); }
TOtherIncome::~TOtherIncome() = default;

TPensions::TPensions() { Clear(); }
TPensions::~TPensions() = default;
