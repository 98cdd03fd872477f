// Checks that several rule blocks share.
#pragma once

#include <cstdint>

class TAuditRun;
class TExpandingGroup;
class TSingleGroup;

// True when some amount First to Last of Page is not 0.
bool AnyAmountIn(TSingleGroup& page, std::int32_t first, std::int32_t last);

// True when some row has choice Field different from Value (False for no rows).
bool AnyRowChoiceDiffers(TExpandingGroup& table, std::int32_t field, std::uint8_t value);
// True when no row has a non-empty text Field (True for no rows).
bool AllRowsTextEmpty(TExpandingGroup& table, std::int32_t field);

// False only for a taxpayer over state pension age on 6 April 2002 with
// taxable self-employment, Lloyd's or partnership profits and no exception
// or deferment box ticked on any of those pages.
bool IsClass4ExceptionConsistent(const TAuditRun& run);

// True when any of the foreign pages 1 to 5 holds an entry.
bool HasForeignPageEntries(const TAuditRun& run);
