// The pages of the forms as the compiler lays them out, before they are
// written: each form's working page linked with its form, and the build
// checks that keep the pages of the return readable.
//
// A working page is a form of its own (form N ... working=M) that shows
// fields of form M's group which the return gives no box: M's page links to
// it with "Working" and it links back to M. Both open at the copy shown.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/lib/modc/lexer.h"
#include "tools/lib/pagegen/pagegen.h"

namespace modc {

inline constexpr const char* kWorkingLinkText = "Working";

struct FormPage {
  const Directive* Where = nullptr;         // the form line
  int16_t Group = -1;                       // the form's first group
  int32_t WorkingOf = 0;                    // the form whose working page this is; 0: none
  pagegen::PageSpec Page;                   // Page.Title is the form's caption
  std::vector<const Directive*> ItemWhere;  // the source line of each of Page.Items
};

// Links every working page and its form; raises ESourceError (at the
// working page's form line) for a working page of a form without a page,
// of another working page or of a form of another group, and for a second
// working page of one form.
void LinkWorkingPages(std::vector<FormPage>& pages);

// The name of a group by its number.
using GroupNamer = std::function<std::string(int16_t group)>;

// Refuses, naming the form and the field, a box or column on any page
// captioned only by its field index ("Text 3", "Number 12", "Choice 0") or
// not captioned at all; on the page of a form that the form order or the
// index list names, also a table captioned only by its group's name.
void CheckPagesHaveNoPlaceholders(const std::vector<FormPage>& pages, const std::set<int32_t>& listedForms,
                                  const GroupNamer& nameOf);

// Refuses a numbered box that stands before a box of a lower or the same
// number under one heading (the page's top counts as a heading); boxes
// without a number do not take part.
void CheckBoxOrder(const std::vector<FormPage>& pages);

// Refuses, naming the working page and the field, a box or column that the
// calculation fills on the working page of a worksheet (a form whose page
// shows no numbered box of the return): such a field stands on the
// worksheet itself, where the user sees the calculation's figures.
void CheckCalculatedFieldsOnTheirWorksheet(const std::vector<FormPage>& pages, const GroupNamer& nameOf);

// Whether a caption is only a field index ("Number 12").
bool IsFieldIndexCaption(const std::string& caption);

// Whether a caption is only a field index or empty.
bool IsPlaceholderCaption(const std::string& caption);

// The compiler's step over all pages: links the working pages, then runs
// the checks above.
void ArrangeFormPages(std::vector<FormPage>& pages, const std::set<int32_t>& listedForms, const GroupNamer& nameOf);

}  // namespace modc
