/*
 * Instantiates the shared record code once for each allowance record, matching the extern template
 * declarations of the header, and gives the two records whose constructors are not inline their
 * cleared starting state.
 */
#include "module/prevyear/allowances.h"

#include "module/prevyear/allowancesitems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TMarriedAll>;
template class TTaxRecord<TTransAll>;
template class TTaxRecord<TBlindAll>;
template class TTaxRecord<TAgedAll>;
template class TTaxRecord<TAdditionalAll>;
template class TTaxRecord<TWidowsAll>;
template class TTaxRecord<TTaxCreditWorkingFamily>;
template class TTaxRecord<TTaxCreditChild>;
template class TTaxRecord<TTaxCreditsAll>;
template class TTaxRecord<TAllowances>;

TAllowances::TAllowances() { Clear(); }
TAllowances::~TAllowances() = default;

TTaxCreditsAll::TTaxCreditsAll() { Clear(); }
TTaxCreditsAll::~TTaxCreditsAll() = default;
