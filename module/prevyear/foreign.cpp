/*
 * Instantiates clearing and reading of the foreign records declared extern in the header, and
 * defines the constructors and destructors of the two that own lists.
 */
#include "module/prevyear/foreign.h"

#include "module/prevyear/foreignitems.h"
#include "module/prevyear/itemvisitors.h"

// The second argument is the layout class that supplies the items, shared by seven records;
// records instantiated with one argument list their items in a VisitItems of their own.
template class TTaxRecord<TForeignSaving, TForeignIncomeLayout>;
template class TTaxRecord<TForeignDividend, TForeignIncomeLayout>;
template class TTaxRecord<TForeignTrustIncome, TForeignIncomeLayout>;
template class TTaxRecord<TForeignTrustOtherIncome, TForeignIncomeLayout>;
template class TTaxRecord<TForeignOtherIncomePension, TForeignIncomeLayout>;
template class TTaxRecord<TForeignOtherIncomeSSBenefit, TForeignIncomeLayout>;
template class TTaxRecord<TForeignOtherIncomeTrustCo, TForeignIncomeLayout>;
template class TTaxRecord<TForeignRemittanceDividend>;
template class TTaxRecord<TForeignOtherIncomeLifeIns, TLifeInsuranceGainLayout>;
template class TTaxRecord<TForeignProperty>;
template class TTaxRecord<TForeignTaxCredit>;
template class TTaxRecord<TForeignTaxCreditCG>;
template class TTaxRecord<TForeignOtherIncome>;
template class TTaxRecord<TForeign>;

TForeign::TForeign() { Clear(); }
TForeign::~TForeign() = default;

TForeignOtherIncome::TForeignOtherIncome() { Clear(); }
TForeignOtherIncome::~TForeignOtherIncome() = default;
