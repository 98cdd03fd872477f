/*
 * Hands out the boxes' help contexts in sequence and stops the build at a context in use that no
 * help page serves.
 */
#include "tools/lib/modc/helptopics.h"

#include <string>

namespace modc {

bool IsBoxHelpContext(std::int32_t context) { return context >= kBoxHelpContextBase && context < kBoxHelpContextEnd; }

std::int32_t BoxHelpContexts::Next(const Directive& d) {
  if (next_ >= kBoxHelpContextEnd) d.Fail("the boxes' help contexts are used up");
  // Numbers run from 10000 to 50999, so 41000 calls succeed.
  return next_++;
}

void CheckHelpContextsServed(const std::set<std::int32_t>& served, const std::vector<HelpContextUse>& uses) {
  for (const HelpContextUse& use : uses)
    if (served.count(use.Context) == 0)
      use.Where->Fail("help context " + std::to_string(use.Context) + " has no page in the module's help");
}

}  // namespace modc
