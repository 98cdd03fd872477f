// The guide's reach over the forms: which boxes of the forms its questions
// ask. A question never asks a box the calculation fills, always ("calc")
// or from a working sheet or the pages the return holds ("override"): an
// answer typed there would stand as the user's override of the figure. It
// asks what the calculation reads instead. On the forms the guide walks
// every box the user fills in is asked by a question or left to the form
// with a reason.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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
  bool Calculated = false;   // "calc": the calculation works it out
  bool Overridable = false;  // "override": the calculation may fill it, the user may type over it
  // A box the calculation fills, always or in some cases: no question asks it.
  bool FilledByTheCalculation() const { return Calculated || Overridable; }
};
// Every form's boxes and columns in page order, by form number.
using FormBoxes = std::map<int32_t, std::vector<FormBox>>;
// The working pages: each working page's number to the form it works for.
using WorkingPages = std::map<int32_t, int32_t>;

// The forms the check covers: the forms the guide walks and their working
// pages, whose inputs the calculation reads as it reads the form's boxes.
std::set<int32_t> CheckedForms(const std::set<int32_t>& walked, const WorkingPages& working);

// A question on a box that the calculation fills: where it is asked, and
// the box as the first form that shows it defines it.
struct CalculatedBoxAsked {
  const Directive* Ask = nullptr;
  int32_t Form = 0;
  FormBox Box;
};
// The box of Field on the forms that the calculation fills, if any form
// marks it so.
std::optional<CalculatedBoxAsked> CalculatedBoxOf(const Directive& ask, const UnusedKey& field, const FormBoxes& forms);
// The list of Asked for a build error: the count, then each question's line
// and its box (the box number, or the caption of a box without one) and
// form.
std::string CalculatedBoxesReport(const std::vector<CalculatedBoxAsked>& asked);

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
// does not fill, neither "calc" nor "override") that no question asks and
// that are not left to the form, by form number, in page order.
std::map<int32_t, std::vector<FormBox>> UnaskedEntryBoxes(const FormBoxes& forms, const std::set<int32_t>& walked,
                                                          const std::set<UnusedKey>& asked,
                                                          const BoxesLeftToTheForm& left);

// The list of Unasked for a build error: one line per form with its name
// and count, then its boxes (the box number, or the caption of a box
// without one).
std::string UnaskedReport(const std::map<int32_t, std::vector<FormBox>>& unasked,
                          const std::map<int32_t, std::string>& formNames);

}  // namespace modc
