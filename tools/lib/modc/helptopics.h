// The help contexts of the module's forms and boxes: every form opens its
// own page of the module's help (the form page base plus its number, unless
// the form names another context), every box or table column its own place
// on that page (a context of its own, numbered from the box base in the
// order the boxes are compiled), unless the box names a context. A context
// that no page of the help serves stops the build: the help shows a page for
// each form, each interview page, each context of HELPCONTEXTS and each box.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "tools/lib/modc/lexer.h"

namespace modc {

// The first of the boxes' own contexts and the end of their range (below
// the general options' contexts, above the forms').
inline constexpr std::int32_t kBoxHelpContextBase = 10000;
inline constexpr std::int32_t kBoxHelpContextEnd = 51000;

bool IsBoxHelpContext(std::int32_t context);

// The boxes' contexts, handed out in order.
class BoxHelpContexts {
 public:
  // Raises at d when the range is used up.
  std::int32_t Next(const Directive& d);

 private:
  std::int32_t next_ = kBoxHelpContextBase;
};

// A help context a source line names: the form's or a box's.
struct HelpContextUse {
  const Directive* Where = nullptr;
  std::int32_t Context = 0;
};

// Raises at the first use whose context is not among those served.
void CheckHelpContextsServed(const std::set<std::int32_t>& served, const std::vector<HelpContextUse>& uses);

}  // namespace modc
