#include "tools/lib/modc/guidecoverage.h"

#include <sstream>

namespace modc {

void CheckAskedBoxIsEntered(const Directive& ask, const UnusedKey& field, const FormBoxes& forms, int32_t returnForm) {
  for (const auto& [form, boxes] : forms)
    for (const FormBox& box : boxes) {
      if (box.Field != field || !box.Calculated) continue;
      const bool returnQuestion = form == returnForm && box.Overridable && std::get<1>(field) == kQRefChoice;
      if (returnQuestion) continue;
      ask.Fail("box " + (box.BoxNumber.empty() ? "\"" + box.Caption + "\"" : box.BoxNumber) + " of form " +
               std::to_string(form) + " is worked out by the calculation: ask the boxes it is worked out from instead");
    }
}

std::map<UnusedKey, FormPlace> HomePlaces(const FormBoxes& forms) {
  std::map<UnusedKey, FormPlace> places;
  for (const auto& [form, boxes] : forms)
    for (size_t i = 0; i < boxes.size(); ++i) places.emplace(boxes[i].Field, FormPlace{form, i});
  return places;
}

std::set<int32_t> CheckedForms(const std::set<int32_t>& walked, const WorkingPages& working) {
  std::set<int32_t> checked = walked;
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
    for (const FormBox& box : boxes->second)
      if (!box.Calculated && !asked.count(box.Field) && !left.count(box.Field)) unasked[form].push_back(box);
  }
  return unasked;
}

std::string UnaskedReport(const std::map<int32_t, std::vector<FormBox>>& unasked,
                          const std::map<int32_t, std::string>& formNames) {
  std::ostringstream out;
  size_t total = 0;
  for (const auto& [form, boxes] : unasked) total += boxes.size();
  out << total << " boxes that the user fills in are asked by no question of the guide and not left to the form "
      << "with a reason (formonly):";
  for (const auto& [form, boxes] : unasked) {
    auto name = formNames.find(form);
    out << "\n  form " << form << " " << (name == formNames.end() ? std::string() : name->second) << ": "
        << boxes.size() << ":";
    for (const FormBox& box : boxes) out << " " << (box.BoxNumber.empty() ? "\"" + box.Caption + "\"" : box.BoxNumber);
  }
  return out.str();
}

}  // namespace modc
