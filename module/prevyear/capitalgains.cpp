/*
 * Instantiates the shared record code for the capital gains and other-information records. The
 * four that hold lists or other records have their constructors here, each starting with Clear,
 * while the plain ones clear themselves in the header.
 */
#include "module/prevyear/capitalgains.h"

#include "module/prevyear/capitalgainsitems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TCGTAllowableExpense>;
template class TTaxRecord<TCGTAsset>;
template class TTaxRecord<TCGTCloggedLoss>;
template class TTaxRecord<TCGTLoss>;
template class TTaxRecord<TAttributedGain>;
template class TTaxRecord<TCapitalGains>;

TCapitalGains::TCapitalGains() { Clear(); }
TCapitalGains::~TCapitalGains() = default;

template class TTaxRecord<TTaxAlreadyPaid>;
template class TTaxRecord<TTaxOtherMatters>;
template class TTaxRecord<TTaxRefund>;
template class TTaxRecord<TOtherInformation>;

TOtherInformation::TOtherInformation() { Clear(); }
TOtherInformation::~TOtherInformation() = default;

TCGTAsset::TCGTAsset() { Clear(); }
TCGTAsset::~TCGTAsset() = default;

TCGTLoss::TCGTLoss() { Clear(); }
TCGTLoss::~TCGTLoss() = default;
