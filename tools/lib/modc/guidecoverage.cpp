/*
 * Compares the boxes of the forms with the questions of the guide and words the results as build
 * errors. CalculatedBoxOf finds a question on a box that the calculation fills, and
 * UnaskedEntryBoxes finds the entry boxes that nothing covers; each has a report function that
 * turns its findings into text. Forms are held in maps by number, so "first" means the lowest form
 * number.
 */
#include "tools/lib/modc/guidecoverage.h"

#include <sstream>

namespace modc {

namespace {

std::string BoxName(const FormBox& box) { return box.BoxNumber.empty() ? "\"" + box.Caption + "\"" : box.BoxNumber; }

}  // namespace

// The result keeps a pointer to ask, so the directive must outlive it. A form that shows the field
// as an entry box is passed over: with the field entered on form 3 and calculated on form 7, the
// result names form 7.
std::optional<CalculatedBoxAsked> CalculatedBoxOf(const Directive& ask, const UnusedKey& field,
                                                  const FormBoxes& forms) {
  for (const auto& [form, boxes] : forms)
    for (const FormBox& box : boxes)
      if (box.Field == field && box.FilledByTheCalculation()) return CalculatedBoxAsked{&ask, form, box};
  return std::nullopt;
}

std::string CalculatedBoxesReport(const std::vector<CalculatedBoxAsked>& asked) {
  std::ostringstream out;
  out << asked.size() << " questions ask a box that the calculation fills (calc or override): an answer there "
      << "stands as an override; ask what the calculation reads instead:";
  for (const CalculatedBoxAsked& question : asked)
    out << "\n  " << question.Ask->Where() << "box " << BoxName(question.Box) << " of form " << question.Form;
  return out.str();
}

std::map<UnusedKey, FormPlace> HomePlaces(const FormBoxes& forms) {
  std::map<UnusedKey, FormPlace> places;
  // emplace does not replace an entry, so a field on forms 5 and 9 keeps its place on form 5, and
  // a field shown twice on one form keeps the earlier place.
  for (const auto& [form, boxes] : forms)
    for (size_t i = 0; i < boxes.size(); ++i) places.emplace(boxes[i].Field, FormPlace{form, i});
  return places;
}

std::set<int32_t> CheckedForms(const std::set<int32_t>& walked, const WorkingPages& working) {
  std::set<int32_t> checked = walked;
  // The test is against walked, not the growing checked, so the result does not depend on the
  // order of the working pages.
  for (const auto& [page, form] : working)
    if (walked.count(form)) checked.insert(page);
  return checked;
}

std::map<int32_t, std::vector<FormBox>> UnaskedEntryBoxes(const FormBoxes& forms, const std::set<int32_t>& walked,
                                                          const std::set<UnusedKey>& asked,
                                                          const BoxesLeftToTheForm& left) {
  std::map<int32_t, std::vector<FormBox>> unasked;
  for (int32_t form : walked) {
    auto boxes = forms.find(form);
    if (boxes == forms.end()) continue;
    // The form's entry is made only when a first box is pushed, so a fully covered form does not
    // appear in the result.
    for (const FormBox& box : boxes->second)
      if (!box.FilledByTheCalculation() && !asked.count(box.Field) && !left.count(box.Field))
        unasked[form].push_back(box);
  }
  return unasked;
}

std::string UnaskedReport(const std::map<int32_t, std::vector<FormBox>>& unasked,
                          const std::map<int32_t, std::string>& formNames) {
  std::ostringstream out;
  size_t total = 0;
  // Summed beforehand because the total opens the report.
  for (const auto& [form, boxes] : unasked) total += boxes.size();
  out << total << " boxes that the user fills in are asked by no question of the guide and not left to the form "
      << "with a reason (formonly):";
  for (const auto& [form, boxes] : unasked) {
    auto name = formNames.find(form);
    out << "\n  form " << form << " " << (name == formNames.end() ? std::string() : name->second) << ": "
        << boxes.size() << ":";
    for (const FormBox& box : boxes) out << " " << BoxName(box);
  }
  return out.str();
}

}  // namespace modc
