/*
 * Holds the state behind the help window's tool bar and answers questions about it: the set-up
 * information, the tax help and guides lists, and the name last shown from each list. The setters
 * replace that state and the queries compute their answers afresh from it, so after a change the
 * window has to ask again. Whether a page's file exists is asked through a callback, which keeps
 * the rules free of file access.
 */
#include "app/help/helpwindowmodel.h"

#include "app/help/helpset.h"

#include "platform/cp1252.h"
#include "platform/filenamepart.h"

namespace help {
namespace {

// List returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<THelpDocument> kNoDocuments;

}  // namespace

// The entries follow the order of THelpButton, starting at TaxHelp. A button added to the enum
// needs a row here and a higher kHelpButtonCount.
const std::array<THelpButtonLook, kHelpButtonCount> kHelpButtons = {{
    {THelpButton::TaxHelp, "ModuleHelpButton", "Tax Help"},
    {THelpButton::ProgramHelp, "btnProgramHelp", "Program Help"},
    {THelpButton::Guides, "CCRAGuidesButton", "Gov't Guides"},
    {THelpButton::WhatsNew, "WhatsNewButton", "What's New"},
    {THelpButton::WebSite, "WebSiteButton", "Web Site"},
    {THelpButton::Publications, "PDFManualButton", "Publications"},
    {THelpButton::Contacts, "ContactsButton", "Contacts"},
}};

THelpPageRef SplitHelpPageRef(const std::string& page) {
  const std::size_t separator = page.find("::");
  if (separator == std::string::npos) return {page, {}};
  // The 2 skips the "::" itself. Only the first one splits: "a.chm::b::c" gives file "a.chm" and
  // topic "b::c".
  return {page.substr(0, separator), page.substr(separator + 2)};
}

THelpWindowModel::THelpWindowModel(std::function<bool(const std::string&)> fileExists)
    : fileExists_(std::move(fileExists)) {}

void THelpWindowModel::SetLists(std::vector<THelpDocument> taxHelp, std::vector<THelpDocument> guides) {
  taxHelp_ = std::move(taxHelp);
  guides_ = std::move(guides);
}

const std::vector<THelpDocument>& THelpWindowModel::List(THelpButton button) const {
  if (button == THelpButton::TaxHelp) return taxHelp_;
  if (button == THelpButton::Guides) return guides_;
  return kNoDocuments;
}

bool THelpWindowModel::Visible(THelpButton button) const {
  const auto pageThere = [this](const std::string& page, const std::string& folder) {
    // An empty page is answered without calling fileExists_. The topic is cut off before the test,
    // and the folder is put in front as it stands, so it must bring its own trailing delimiter.
    return !page.empty() && fileExists_(folder + SplitHelpPageRef(page).File);
  };
  switch (button) {
    case THelpButton::Guides: return !guides_.empty();
    case THelpButton::WhatsNew: return pageThere(info_.WhatsNew, {});
    case THelpButton::WebSite: return !info_.WebSite.empty();
    case THelpButton::Publications: return pageThere(info_.Publications, info_.Folder);
    case THelpButton::Contacts: return pageThere(info_.Contacts, {});
    // This leaves Tax Help and Program Help, which show at all times.
    default: return button != THelpButton::None;
  }
}

bool THelpWindowModel::Enabled(THelpButton button) const {
  // Tax Help stays on the tool bar with an empty list but is disabled; for the other buttons,
  // being visible and being enabled are the same.
  if (button == THelpButton::TaxHelp) return !taxHelp_.empty();
  return Visible(button);
}

bool THelpWindowModel::FeedbackShown(THelpButton button) const {
  return info_.Feedback && button != THelpButton::Guides && button != THelpButton::Publications &&
         button != THelpButton::None;
}

// Page numbers are not the enum's values: page 2 is What's New, while the value 2 is Guides. A
// cast would press the wrong button.
THelpButton THelpWindowModel::ButtonOfPage(int page) {
  switch (page) {
    case 0: return THelpButton::TaxHelp;
    case 1: return THelpButton::ProgramHelp;
    case 2: return THelpButton::WhatsNew;
    case 3: return THelpButton::Contacts;
    case 4: return THelpButton::WebSite;
    case 5: return THelpButton::Guides;
    case 6: return THelpButton::Publications;
    default: return THelpButton::None;
  }
}

THelpButton THelpWindowModel::ButtonForContext(int page) const {
  const THelpButton button = ButtonOfPage(page);
  // A button whose list is empty has no document to show, so What's New takes its place. An
  // unknown page number stays None.
  if (button == THelpButton::TaxHelp && taxHelp_.empty()) return THelpButton::WhatsNew;
  if (button == THelpButton::Guides && guides_.empty()) return THelpButton::WhatsNew;
  return button;
}

THelpButton THelpWindowModel::ButtonAfterListsChanged(THelpButton current) const {
  if (current == THelpButton::None || (current == THelpButton::TaxHelp && taxHelp_.empty()) ||
      (current == THelpButton::Guides && guides_.empty()))
    return THelpButton::WhatsNew;
  return current;
}

int THelpWindowModel::SelectionOf(THelpButton list) const {
  const std::vector<THelpDocument>& documents = List(list);
  // Buttons without a list also end here with -1, so below this line the choice is between guides
  // and tax help only.
  if (documents.empty()) return -1;
  // The selection is remembered by name, not by position, so it survives a reordered list. If the
  // name is gone, the first entry is selected.
  const std::string& last = list == THelpButton::Guides ? lastGuide_ : lastTaxHelp_;
  for (std::size_t i = 0; i < documents.size(); ++i)
    if (documents[i].Name == last) return static_cast<int>(i);
  return 0;
}

void THelpWindowModel::Remember(THelpButton list, const std::string& name) {
  (list == THelpButton::Guides ? lastGuide_ : lastTaxHelp_) = name;
}

THelpButton THelpWindowModel::ButtonOfSet(const std::string& set, int& entry) const {
  entry = -1;
  if (set.empty()) return THelpButton::None;
  // HelpSetFolder reduces "FiscoraP.chm" to the folder name "FiscoraP", the same form that set
  // has. The program's set is tested first, so it wins over a list entry of the same name, and
  // entry stays -1.
  if (platform::cp1252::SameText(HelpSetFolder({}, kProgramHelpFile).filename().string(), set))
    return THelpButton::ProgramHelp;
  for (std::size_t i = 0; i < taxHelp_.size(); ++i) {
    if (platform::cp1252::SameText(HelpSetFolder({}, taxHelp_[i].File).filename().string(), set)) {
      entry = static_cast<int>(i);
      return THelpButton::TaxHelp;
    }
  }
  return THelpButton::None;
}

int THelpWindowModel::EntryOfHelpFile(const std::string& helpFile) const {
  const std::string_view wanted = platform::FileNamePart(helpFile);
  // Unlike ButtonOfSet, this compares the extension too, so "Ret2003.chm" does not find
  // "Ret2003.pdf". The first match wins.
  for (std::size_t i = 0; i < taxHelp_.size(); ++i)
    if (platform::cp1252::SameText(platform::FileNamePart(taxHelp_[i].File), wanted)) return static_cast<int>(i);
  return -1;
}

}  // namespace help
