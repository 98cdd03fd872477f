/*
 * Holds the single explicit instantiation behind the header's extern template declaration.
 */
#include "module/prevyear/companycar.h"

#include "module/prevyear/companycaritems.h"
#include "module/prevyear/itemvisitors.h"

template class TTaxRecord<TCompanyCar>;
