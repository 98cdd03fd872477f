/*
 * Compiles clearing and reading for the outgoings records, and adds the steps that a plain walk of
 * a record's items does not cover. A mortgage drops some of its lenders once it is read, and the
 * loan list has items of its own after its records, cleared on construction and read last.
 */
#include "module/prevyear/outgoings.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/outgoingsitems.h"

template class TTaxRecord<TOutLender>;
template class TTaxRecord<TOutMortgage>;

void TOutMortgage::Read(TTaxFileReader& F, double Version) {
  // The base is named because a plain Read would call this method again.
  TTaxRecord::Read(F, Version);
  // Runs after the whole record is read, so every lender's lines are consumed and the following
  // items stay aligned. A lender with DropOnRead 1 is dropped, one with 0 stays.
  Lenders.FreeWhere([](const TOutLender& lender) { return lender.DropOnRead > 0; });
}

template class TTaxRecord<TOutLoan>;

TOutLoanList::TOutLoanList() {
  TClearVisitor visitor;
  // Gives the trailer's items their defaults and makes the slots of any kept ones, which reading
  // must find in place.
  VisitTrailer(visitor);
}

void TOutLoanList::Read(TTaxFileReader& F, double Version) {
  TTaxList::Read(F, Version);
  // The trailer's lines follow the records, so they are read second; the new visitor counts their
  // items from 1.
  TReadVisitor visitor(F, Version);
  VisitTrailer(visitor);
}

template class TTaxRecord<TOutPersonalPension>;
template class TTaxRecord<TOutPension>;
template class TTaxRecord<TOutMaintenanceItem>;
template class TTaxRecord<TOutMaintenance>;
template class TTaxRecord<TOutCovenant, TOutPaymentLayout>;
template class TTaxRecord<TOutTraining, TOutPaymentLayout>;
template class TTaxRecord<TOutGiftAidDonation>;
template class TTaxRecord<TOutVentureCapitalTrust>;
template class TTaxRecord<TOutVentureCapitalTrusts>;
template class TTaxRecord<TOutOther>;

TOutMaintenance::TOutMaintenance() { Clear(); }
TOutMaintenance::~TOutMaintenance() = default;

TOutMortgage::TOutMortgage() { Clear(); }
TOutMortgage::~TOutMortgage() = default;

TOutOther::TOutOther() { Clear(); }
TOutOther::~TOutOther() = default;

TOutPension::TOutPension() { Clear(); }
TOutPension::~TOutPension() = default;

TOutVentureCapitalTrusts::TOutVentureCapitalTrusts() { Clear(); }
TOutVentureCapitalTrusts::~TOutVentureCapitalTrusts() = default;
