#include "tools/lib/modc/formpages.h"

#include <map>

#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

std::string FormName(const FormPage& page) {
  const std::string number = "form " + std::to_string(page.Page.FormNumber);
  return page.Page.Title.empty() ? number : number + " (" + page.Page.Title + ")";
}

[[noreturn]] void Fail(const Directive* where, const std::string& message) {
  if (where) where->Fail(message);
  throw ESourceError(message);
}

const FormPage* FindPage(const std::vector<FormPage>& pages, int32_t number) {
  for (const FormPage& page : pages)
    if (page.Page.FormNumber == number) return &page;
  return nullptr;
}

}  // namespace

void LinkWorkingPages(std::vector<FormPage>& pages) {
  std::map<int32_t, int32_t> workingPageOf;  // form -> its working page
  for (const FormPage& working : pages) {
    if (working.WorkingOf == 0) continue;
    const std::string what = FormName(working) + " is the working page of form " + std::to_string(working.WorkingOf);
    const FormPage* form = FindPage(pages, working.WorkingOf);
    if (!form) Fail(working.Where, what + ", which has no page");
    if (form->WorkingOf != 0) Fail(working.Where, what + ", itself a working page");
    if (form->Group != working.Group) Fail(working.Where, what + ", which shows another group");
    auto [it, added] = workingPageOf.emplace(working.WorkingOf, working.Page.FormNumber);
    if (!added) Fail(working.Where, what + ", which already has form " + std::to_string(it->second));
  }
  for (FormPage& page : pages) {
    if (auto it = workingPageOf.find(page.Page.FormNumber); it != workingPageOf.end())
      page.Page.Links.push_back({kWorkingLinkText, it->second});
    if (page.WorkingOf != 0) page.Page.Links.push_back({FindPage(pages, page.WorkingOf)->Page.Title, page.WorkingOf});
  }
}


}  // namespace modc
