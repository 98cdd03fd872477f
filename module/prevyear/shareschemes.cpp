/*
 * Compiles clearing and reading of the six taxable events, and of the record that lists them, once
 * for the whole program from the item layouts in shareschemesitems.h.
 */
#include "module/prevyear/shareschemes.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/shareschemesitems.h"

template class TTaxRecord<TApprTaxableEvent, TShareSchemeEvent>;
template class TTaxRecord<TDiscTaxableEvent, TShareSchemeEvent>;
template class TTaxRecord<TUnapprTaxableEvent, TShareSchemeEvent>;
template class TTaxRecord<TAcqTaxableEvent, TShareSchemeEvent>;
template class TTaxRecord<TEnterpriseManagementIncentiveEvent, TShareSchemeEvent>;
template class TTaxRecord<TApprovedAllEmployeeEvent, TShareSchemeEvent>;
template class TTaxRecord<TShareSchemes>;

TShareSchemes::TShareSchemes() { Clear(); }
TShareSchemes::~TShareSchemes() = default;
