// The guide's reach over the forms: which boxes of the forms its questions
// ask. A question never writes a figure the calculation works out (save the
// return's own Yes/No questions, which the forms answer from the pages and
// the user may answer first), and on the forms the guide walks every box
// the user fills in is asked by a question or left to the form with a
// reason.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/lib/modc/fieldcoverage.h"
#include "tools/lib/modc/lexer.h"

namespace modc {

// A box or table column of a form as the form defines it.
struct FormBox {
  std::string BoxNumber;  // empty for a box without a number and for a column
  std::string Caption;
  UnusedKey Field;
  bool Calculated = false;  // the calculation works it out (a box a worksheet may fill is not)
  bool Overridable = false;
};
// Every form's boxes and columns in page order, by form number.
using FormBoxes = std::map<int32_t, std::vector<FormBox>>;
// The working pages: each working page's number to the form it works for.
using WorkingPages = std::map<int32_t, int32_t>;

// The forms the check covers: the forms the guide walks and their working
// pages, whose inputs the calculation reads as it reads the form's boxes.
std::set<int32_t> CheckedForms(const std::set<int32_t>& walked, const WorkingPages& working);

// Raises ESourceError at the question when it asks a box that the
// calculation fills on some form, unless the box is an overridable choice
// of the return itself (ReturnForm: the module's default form).
void CheckAskedBoxIsEntered(const Directive& ask, const UnusedKey& field, const FormBoxes& forms, int32_t returnForm);

// Where each box stands on the forms: the first form (by number) that shows
// it and its place on that form's page.
struct FormPlace {
  int32_t Form = 0;
  size_t Place = 0;
};
std::map<UnusedKey, FormPlace> HomePlaces(const FormBoxes& forms);

// The boxes the guide leaves to the form: each with its one-line reason.
struct LeftToTheForm {
  const Directive* Where = nullptr;
  std::string Reason;
};
using BoxesLeftToTheForm = std::map<UnusedKey, LeftToTheForm>;

// The entry boxes of each form of Walked (a box or column the calculation
// does not fill: a box it fills on some copies only is flagged "override"
// without "calc", and counts) that no question asks and that are not left to
// the form, by form number, in page order.
std::map<int32_t, std::vector<FormBox>> UnaskedEntryBoxes(const FormBoxes& forms, const std::set<int32_t>& walked,
                                                          const std::set<UnusedKey>& asked,
                                                          const BoxesLeftToTheForm& left);

// The list of Unasked for a build error: one line per form with its name
// and count, then its boxes (the box number, or the caption of a box
// without one).
std::string UnaskedReport(const std::map<int32_t, std::vector<FormBox>>& unasked,
                          const std::map<int32_t, std::string>& formNames);

}  // namespace modc
