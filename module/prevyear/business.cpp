/*
 * Instantiates the shared record code for the self-employment records and clears the two that hold
 * other records or lists as they are built.
 */
#include "module/prevyear/business.h"

#include "module/prevyear/businessitems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TBusinessDetails>;
template class TTaxRecord<TBusinessIncome>;
template class TTaxRecord<TBusinessAllowance>;
template class TTaxRecord<TBusinessLosses>;
template class TTaxRecord<TBusinessNI>;
template class TTaxRecord<TBusinessTaxableProfit>;
template class TTaxRecord<TBusinessBalance>;
template class TTaxRecord<TBusiness>;
// Takes the place of the inherited Clear, which does not reach nested records, so a record added
// to TBusiness needs its own line here.
void TBusiness::Clear() {
  TTaxRecord::Clear();
  BusinessDetails.Clear();
  BusinessIncome.Clear();
  BusinessAllowance.Clear();
  BusinessLosses.Clear();
  BusinessNI.Clear();
  BusinessTaxableProfit.Clear();
  BusinessBalance.Clear();
}

template class TTaxRecord<TSelfEmployment>;

TBusiness::TBusiness() { Clear(); }
TBusiness::~TBusiness() = default;

TSelfEmployment::TSelfEmployment() { Clear(); }
TSelfEmployment::~TSelfEmployment() = default;
