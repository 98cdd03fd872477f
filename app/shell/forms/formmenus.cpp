/*
 * Works out what the form commands' menus and questions say, from plain data and with no state of
 * its own. FormsDeletedWith picks the form numbers, FormCopyCaption words each copy, and
 * DeleteFormsQuestion joins such captions into one question. BackTrackItems turns the history into
 * menu items, asking the return through the two functions in TBackTrackForms.
 */
#include "app/shell/forms/formmenus.h"

#include "base/lineend.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/xref.h"

namespace {

constexpr char kDeleteQuestionStart[] = "Delete the form(s):\r\n\r\n";
constexpr char kDeleteQuestionEnd[] = "\r\nProceed?";
constexpr char kDeleteLineIndent[] = "  ";

}  // namespace

std::vector<std::int16_t> FormsDeletedWith(const TCombinationList* combinations, std::int32_t combination,
                                           std::int16_t formNo) {
  // The range is checked before Item is called, so a negative number or a null list ends in the
  // single form.
  const bool inList = combinations != nullptr && combination >= 0 && combination < combinations->Count();
  const TCombinationGroup* group = inList ? combinations->Item(combination) : nullptr;
  if (group == nullptr) return {formNo};
  std::vector<std::int16_t> forms;
  for (const TXRef& link : group->Links)
    if (link.Kind == kXRefMainPlace) forms.push_back(link.Form);
  return forms;
}

std::string FormCopyCaption(const std::string& title, const std::string& shortName) {
  return title + " (" + shortName + ")";
}

std::string DeleteFormsQuestion(const std::vector<std::string>& captions) {
  std::string lines;
  for (const std::string& caption : captions) lines += kDeleteLineIndent + caption + kLineEnd;
  return kDeleteQuestionStart + lines + kDeleteQuestionEnd;
}

std::vector<TBackTrackItem> BackTrackItems(const std::deque<TPagePosition>& history, const TBackTrackForms& forms) {
  std::vector<TBackTrackItem> items;
  for (std::size_t i = 0; i < history.size(); ++i) {
    const std::optional<std::string> shortName = forms.Caption(kCaptionShortName, history[i]);
    const std::optional<std::string> longName = forms.Caption(kCaptionTitle, history[i]);
    if (!shortName || !longName) continue;
    // Index is the place in the history, not in the menu. If entry 1 of three is skipped, the
    // items carry 0 and 2, which still fit the history.
    items.push_back({*shortName + ": " + *longName, *longName, forms.Included(history[i]), i});
  }
  return items;
}
