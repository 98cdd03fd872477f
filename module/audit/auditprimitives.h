// Checks that several rule blocks share.
#pragma once

#include <cstdint>

#include "module/audit/groupshape.h"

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

// A business page's Class 4 boxes and the two messages of the Class 4 rule.
struct TClass4Rule {
  TFieldHandle Exception;         // the exception or deferment box
  TFieldHandle Contributions;     // Class 4 contributions due
  std::int32_t DueMessage;        // contributions despite the exception
  std::int32_t SingleSetMessage;  // a second page with Class 4
};

// The Class 4 rule of the self-employment, Lloyd's and partnership pages,
// in the audit's order: until a page with contributions has been seen
// (run.Class4Seen), a page that is excepted yet shows contributions, or a
// return whose exception is inconsistent, gives DueMessage; otherwise the
// page's contributions decide whether one has now been seen. After that,
// every page excepted or with contributions gives SingleSetMessage, since
// only one set of Class 4 pages can be filed. Client-level on Copy.
void CheckClass4(TAuditRun& run, const TClass4Rule& rule, std::int16_t copy = 0);
