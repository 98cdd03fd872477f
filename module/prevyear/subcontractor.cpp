/*
 * Compiles the subcontractor record's clearing and reading once, from its item layout.
 */
#include "module/prevyear/subcontractor.h"

#include "module/prevyear/itemvisitors.h"
#include "module/prevyear/subcontractoritems.h"

template class TTaxRecord<TSubContractor>;
