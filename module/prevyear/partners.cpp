/*
 * Instantiates the clearing and reading of the trade and partnership-income records in one place.
 */
#include "module/prevyear/partners.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/partnersitems.h"

template class TTaxRecord<TTrade>;
template class TTaxRecord<TIndPartner>;

TTrade::TTrade() { Clear(); }
TTrade::~TTrade() = default;
