// Reading the copies of a multi-copy form as pages and tables. The form
// raises its invalid-form error for a copy it does not hold, which leaves
// the calculation (a companion page must have every copy of its page).
#pragma once

#include <cstdint>

#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

inline TSingleGroup& PageCopy(const TMultiForm& form, std::int32_t copy) {
  return static_cast<TSingleGroup&>(*form.GetCopy(copy));
}

inline TExpandingGroup& TableCopy(const TMultiForm& form, std::int32_t copy) {
  return static_cast<TExpandingGroup&>(*form.GetCopy(copy));
}
