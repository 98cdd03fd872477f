/*
 * Compiles clearing and reading for the minister-of-religion records declared in ministers.h,
 * whose extern template lines rely on these instantiations, and defines the constructors that
 * clear two of them.
 */
#include "module/prevyear/ministers.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/ministersitems.h"

template class TTaxRecord<TMORIncome>;
template class TTaxRecord<TMORBenefits>;
template class TTaxRecord<TMORExpenses>;
template class TTaxRecord<TMORLumpSums>;
template class TTaxRecord<TMinistersOfReligion>;

TMORBenefits::TMORBenefits() { Clear(); }
TMORBenefits::~TMORBenefits() = default;

TMinistersOfReligion::TMinistersOfReligion() { Clear(); }
TMinistersOfReligion::~TMinistersOfReligion() = default;
