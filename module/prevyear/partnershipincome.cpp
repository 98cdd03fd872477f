/*
 * Instantiates the foreign and savings records of the partnership statement in one place, using
 * the visitors and item walks included above.
 */
#include "module/prevyear/partnershipincome.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/partnershipincomeitems.h"

template class TTaxRecord<TPForeignIncomeTax, TClearableRecord>;
template class TTaxRecord<TPForeignIncomeNoTax, TClearableRecord>;
template class TTaxRecord<TPForeignProperty>;
template class TTaxRecord<TPForeign>;
template class TTaxRecord<TPDividends>;
template class TTaxRecord<TPUnitTrusts>;
template class TTaxRecord<TPInterest, TClearableRecord>;
template class TTaxRecord<TPOtherIncomeItem, TClearableRecord>;
template class TTaxRecord<TPOtherIncome>;
template class TTaxRecord<TPSavings>;

TPDividends::TPDividends() { Clear(); }
TPDividends::~TPDividends() = default;

TPForeign::TPForeign() { Clear(); }
TPForeign::~TPForeign() = default;

// Clear is virtual in records based on TClearableRecord. The qualified name binds the call to this
// class; during construction dispatch could not reach a further derived class anyway.
TPInterest::TPInterest() { TPInterest::Clear(); }
TPInterest::~TPInterest() = default;

TPOtherIncome::TPOtherIncome() { Clear(); }
TPOtherIncome::~TPOtherIncome() = default;

TPSavings::TPSavings() { Clear(); }
TPSavings::~TPSavings() = default;

TPUnitTrusts::TPUnitTrusts() { Clear(); }
TPUnitTrusts::~TPUnitTrusts() = default;
