/*
 * Gives the Lloyd's records their clearing and reading code. Each explicit instantiation compiles
 * TTaxRecord's Clear and Read from itemvisitors.h over the record's item walk, and answers the
 * extern template lines in lloyds.h, which would otherwise leave those calls unresolved at link
 * time. The constructors clear their record as soon as its members exist, so that a later Read
 * finds the slots of the kept items in place.
 */
#include "module/prevyear/lloyds.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/lloydsitems.h"

template class TTaxRecord<TLloydsDividend, TLloydsOneNumberLayout>;
template class TTaxRecord<TLloydsUTDividend, TLloydsOneNumberLayout>;
template class TTaxRecord<TLloydsScripDividend, TLloydsTwoNumberLayout>;
template class TTaxRecord<TLloydsUTInterest, TLloydsTwoNumberLayout>;
template class TTaxRecord<TLloydsInterestNet, TLloydsInterestLayout>;
template class TTaxRecord<TLloydsInterestGross, TLloydsInterestLayout>;
template class TTaxRecord<TLloydsOtherInvestment, TLloydsInvestmentLayout>;
template class TTaxRecord<TLloydsForeignItem, TLloydsInvestmentLayout>;
template class TTaxRecord<TLloydsSharesAndUnitTrusts>;
template class TTaxRecord<TLloydsInterest>;
template class TTaxRecord<TLloydsForeign>;
template class TTaxRecord<TLloydsPersonalFunds>;
template class TTaxRecord<TLLoydsOtherReceipts>;
template class TTaxRecord<TLLoydsOutgoings>;
template class TTaxRecord<TLLoydsDeductions>;
template class TTaxRecord<TLLoyds>;

TLLoyds::TLLoyds() { Clear(); }
TLLoyds::~TLLoyds() = default;

TLloydsForeign::TLloydsForeign() { Clear(); }
TLloydsForeign::~TLloydsForeign() = default;

// Its items are cleared once, when it is made; its own Clear keeps them.
TLloydsInterest::TLloydsInterest() {
  // Walks the items with TClearVisitor, which makes the ten slots in Kept; a Read without them
  // would throw std::logic_error.
  ClearItems(*this);
  Clear();
}
TLloydsInterest::~TLloydsInterest() = default;

TLloydsPersonalFunds::TLloydsPersonalFunds() { Clear(); }
TLloydsPersonalFunds::~TLloydsPersonalFunds() = default;

TLloydsSharesAndUnitTrusts::TLloydsSharesAndUnitTrusts() { Clear(); }
TLloydsSharesAndUnitTrusts::~TLloydsSharesAndUnitTrusts() = default;
