/*
 * Instantiates clearing and reading of the employment records over their item lists, matching the
 * extern declarations in the header.
 */
#include "module/prevyear/employment.h"

#include "module/prevyear/employmentitems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TSubExpense>;
template class TTaxRecord<TExpenses>;
template class TTaxRecord<TOtherFringeBenefits>;
template class TTaxRecord<TFringeBenefits>;
template class TTaxRecord<TLumpSums>;
template class TTaxRecord<TDatePeriod>;
// The base Read wants a version, but a period list has none to pass, so 0 fills the place; the
// item list of this class tests no version.
void TDatePeriod::Read(TTaxFileReader& F) { TTaxRecord::Read(F, 0); }

template class TTaxRecord<TWorkAbroad>;
template class TTaxRecord<TJob>;
template class TTaxRecord<TEmployment>;

TEmployment::TEmployment() { Clear(); }
TEmployment::~TEmployment() = default;

TExpenses::TExpenses() { Clear(); }
TExpenses::~TExpenses() = default;

TFringeBenefits::TFringeBenefits() { Clear(); }
TFringeBenefits::~TFringeBenefits() = default;

TJob::TJob() { Clear(); }
TJob::~TJob() = default;

TWorkAbroad::TWorkAbroad() { Clear(); }
TWorkAbroad::~TWorkAbroad() = default;
