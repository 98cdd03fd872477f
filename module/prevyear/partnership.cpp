/*
 * Instantiates the partnership statement's own records in one place, with the visitors and item
 * walks included beforehand, and clears new partnerships and partners.
 */
#include "module/prevyear/partnership.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/partnershipitems.h"

template class TTaxRecord<TStatementItem>;
template class TTaxRecord<TPartner>;
template class TTaxRecord<TPInterestNet>;
template class TTaxRecord<TPCGTAsset>;
template class TTaxRecord<TPartnershipProperty>;
template class TTaxRecord<TPartnership>;

TPartnership::TPartnership() { Clear(); }
TPartnership::~TPartnership() = default;

TPartner::TPartner() { Clear(); }
TPartner::~TPartner() = default;
