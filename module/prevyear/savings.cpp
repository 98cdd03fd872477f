/*
 * Instantiates the savings records in one place and defines the constructors and the one Read that
 * need more than the shared item walk. TOtherSavings is a list with a trailer, which it clears and
 * reads itself.
 */
#include "module/prevyear/savings.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/savingsitems.h"

template class TTaxRecord<TInterestGross, TClearableRecord>;
template class TTaxRecord<TInterestNet, TClearableRecord>;
template class TTaxRecord<TInterest, TClearableRecord>;
template class TTaxRecord<TSavingsBonds>;
template class TTaxRecord<TUKDividendUnit, TUnitTrustLayout>;
template class TTaxRecord<TForeignDividendUnit, TUnitTrustLayout>;
template class TTaxRecord<TInterestDividendUnit, TUnitTrustLayout>;
template class TTaxRecord<TUnitTrusts, TClearableRecord>;
template class TTaxRecord<TDividend, TClearableRecord>;
template class TTaxRecord<TDividends, TClearableRecord>;
template class TTaxRecord<TOtherSaving>;

TOtherSavings::TOtherSavings() {
  // The base constructor does not know the trailer, so it is cleared here by its own walk.
  TClearVisitor visitor;
  VisitTrailer(visitor);
}

void TOtherSavings::Read(TTaxFileReader& F, double Version) {
  // The qualified name calls the list's Read instead of this one again. It must run first, because
  // the trailer lies after the items.
  TTaxList::Read(F, Version);
  // Continues on the same F, where the last item ended.
  TReadVisitor visitor(F, Version);
  VisitTrailer(visitor);
}

template class TTaxRecord<TLifeInsuranceGain, TLifeInsuranceGainLayout>;
template class TTaxRecord<TLifeInsuranceGainNoTax>;
template class TTaxRecord<TLifeInsuranceISA>;
template class TTaxRecord<TLifeInsurance>;
template class TTaxRecord<TSavings>;

// Qualified because Clear is virtual here; the call is bound to this class.
TDividends::TDividends() { TDividends::Clear(); }
TDividends::~TDividends() = default;

TInterest::TInterest() { TInterest::Clear(); }
TInterest::~TInterest() = default;

TLifeInsurance::TLifeInsurance() { Clear(); }
TLifeInsurance::~TLifeInsurance() = default;

TSavings::TSavings() { Clear(); }
TSavings::~TSavings() = default;

TUnitTrusts::TUnitTrusts() { TUnitTrusts::Clear(); }
TUnitTrusts::~TUnitTrusts() = default;
