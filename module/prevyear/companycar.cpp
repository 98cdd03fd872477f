#include "module/prevyear/companycar.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/companycaritems.h"

template class TTaxRecord<TCompanyCar>;
