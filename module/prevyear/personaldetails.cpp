/*
 * Instantiates the personal details and non-residence records in one place and clears new personal
 * details.
 */
#include "module/prevyear/personaldetails.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/personaldetailsitems.h"

template class TTaxRecord<TNonResidence>;
template class TTaxRecord<TPersonalDetails>;

TPersonalDetails::TPersonalDetails() { Clear(); }
TPersonalDetails::~TPersonalDetails() = default;
