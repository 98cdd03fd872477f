// The pages of the forms as the compiler lays them out, before they are
// written: each form's working page linked with its form.
//
// A working page is a form of its own (form N ... working=M) that shows
// fields of form M's group which the return gives no box: M's page links to
// it with "Working" and it links back to M. Both open at the copy shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/modc/lexer.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

inline constexpr const char* kWorkingLinkText = "Working";

struct FormPage {
  const Directive* Where = nullptr;  // the form line
  int16_t Group = -1;                // the form's first group
  int32_t WorkingOf = 0;             // the form whose working page this is; 0: none
  pagegen::PageSpec Page;            // Page.Title is the form's caption
  std::vector<const Directive*> ItemWhere;  // the source line of each of Page.Items
};

// Links every working page and its form; raises ESourceError (at the
// working page's form line) for a working page of a form without a page,
// of another working page or of a form of another group, and for a second
// working page of one form.
void LinkWorkingPages(std::vector<FormPage>& pages);

}  // namespace modc
