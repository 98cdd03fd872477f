/*
 * Builds the income and outgoings records, each constructor clearing its record through the
 * TTaxRecord base instantiated here.
 */
#include "module/prevyear/topsections.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/topsectionsitems.h"

template class TTaxRecord<TIncome>;

TIncome::TIncome() { Clear(); }
TIncome::~TIncome() = default;

template class TTaxRecord<TOutgoings>;

TOutgoings::TOutgoings() { Clear(); }
TOutgoings::~TOutgoings() = default;
