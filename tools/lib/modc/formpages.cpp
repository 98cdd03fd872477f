/*
 * Links each working page with its form in both directions and then checks the laid-out pages,
 * raising an error at the first one that breaks a rule. ArrangeFormPages runs the steps over one
 * shared vector: only the linking changes the pages, the checks just read them. The checks walk a
 * page's Items by index and take the source line for an error from ItemWhere at the same index, so
 * the two vectors must be filled in step.
 */
#include "tools/lib/modc/formpages.h"

#include <map>
#include <regex>
#include <variant>

#include "tools/lib/modc/boxorder.h"
#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

const char* const kContinued = " (continued)";

std::string FormName(const FormPage& page) {
  const std::string number = "form " + std::to_string(page.Page.FormNumber);
  return page.Page.Title.empty() ? number : number + " (" + page.Page.Title + ")";
}

// Does not return, so callers may use what they tested right after it. Without a directive the
// error carries the message alone.
[[noreturn]] void Fail(const Directive* where, const std::string& message) {
  if (where) where->Fail(message);
  throw ESourceError(message);
}

std::string FieldName(const pagegen::PageFieldDef& field, const GroupNamer& nameOf) {
  return nameOf(field.Group) + " " + KindName(field.ValueKind) + " " + std::to_string(field.FieldIndex);
}

// For a group named Wages, "Wages" and "Wages (continued)" match, while "Wages by state" does not.
// The comparison is exact, case included.
bool IsGroupNameCaption(const std::string& caption, const std::string& group) {
  return caption == group || caption == group + kContinued;
}

// What in a box or a table shows no caption of its own; empty when all do.
// Every page refuses a field's index or nothing for a caption; a page of the
// form list also refuses a table named by its group.
std::string PlaceholderIn(const pagegen::PageItem& item, const GroupNamer& nameOf, bool listed) {
  // Items that are neither a box nor a table, such as headings, fall through to the empty result.
  if (auto* box = std::get_if<pagegen::PageBox>(&item)) {
    if (IsPlaceholderCaption(box->Caption))
      return FieldName(box->Field, nameOf) + " has no caption of its own (\"" + box->Caption + "\")";
  } else if (auto* table = std::get_if<pagegen::PageTable>(&item)) {
    if (listed && IsGroupNameCaption(table->Caption, nameOf(table->Group)))
      return "the table of " + nameOf(table->Group) + " is captioned by its group's name";
    for (const pagegen::PageTableColumn& column : table->Columns)
      if (IsPlaceholderCaption(column.Heading))
        return FieldName(column.Field, nameOf) + " has no column heading of its own (\"" + column.Heading + "\")";
  }
  return {};
}

// The pointer goes into the caller's vector and holds only until that vector grows or is moved.
const FormPage* FindPage(const std::vector<FormPage>& pages, int32_t number) {
  for (const FormPage& page : pages)
    if (page.Page.FormNumber == number) return &page;
  return nullptr;
}

// A page that shows no box of the return (none with a box number) is a
// worksheet of the product's own.
bool IsWorksheet(const FormPage& page) {
  // Only boxes count: a page of tables, of unnumbered boxes or without items is a worksheet too.
  for (const pagegen::PageItem& item : page.Page.Items) {
    auto* box = std::get_if<pagegen::PageBox>(&item);
    if (box && !box->BoxNumber.empty()) return false;
  }
  return true;
}

// The first field of a box or table that the calculation fills; null when
// none does.
const pagegen::PageFieldDef* CalculatedFieldIn(const pagegen::PageItem& item) {
  if (auto* box = std::get_if<pagegen::PageBox>(&item)) return box->Field.Calculated ? &box->Field : nullptr;
  if (auto* table = std::get_if<pagegen::PageTable>(&item)) {
    for (const pagegen::PageTableColumn& column : table->Columns)
      if (column.Field.Calculated) return &column.Field;
  }
  return nullptr;
}

}  // namespace

// The first loop checks every working page before the second adds a link, so an error leaves the
// pages unchanged. With form 12 and a form 90 that has working=12, the map holds 12 -> 90; form 12
// then gets a "Working" link to 90, and 90 gets a link to 12 under form 12's title. Each call
// appends its links again, so it is to run once over a set of pages.
void LinkWorkingPages(std::vector<FormPage>& pages) {
  std::map<int32_t, int32_t> workingPageOf;  // form -> its working page
  for (const FormPage& working : pages) {
    if (working.WorkingOf == 0) continue;
    const std::string what = FormName(working) + " is the working page of form " + std::to_string(working.WorkingOf);
    const FormPage* form = FindPage(pages, working.WorkingOf);
    if (!form) Fail(working.Where, what + ", which has no page");
    // This also stops a page that names itself, as FindPage then returns the page itself with its
    // WorkingOf set.
    if (form->WorkingOf != 0) Fail(working.Where, what + ", itself a working page");
    if (form->Group != working.Group) Fail(working.Where, what + ", which shows another group");
    // emplace keeps the entry already there, so on a second working page the message can name the
    // first.
    auto [it, added] = workingPageOf.emplace(working.WorkingOf, working.Page.FormNumber);
    if (!added) Fail(working.Where, what + ", which already has form " + std::to_string(it->second));
  }
  for (FormPage& page : pages) {
    if (auto it = workingPageOf.find(page.Page.FormNumber); it != workingPageOf.end())
      page.Page.Links.push_back({kWorkingLinkText, it->second});
    // FindPage cannot return null here: the first loop has already failed on a working page whose
    // form has no page.
    if (page.WorkingOf != 0) page.Page.Links.push_back({FindPage(pages, page.WorkingOf)->Page.Title, page.WorkingOf});
  }
}

bool IsFieldIndexCaption(const std::string& caption) {
  // regex_match tests the whole caption: "Text 3" is a field index, "Text 3 of the form" and "text
  // 3" are not. The expression is built once, at the first call.
  static const std::regex fieldIndex("(Text|Number|Choice) [0-9]+");
  return std::regex_match(caption, fieldIndex);
}

bool IsPlaceholderCaption(const std::string& caption) { return caption.empty() || IsFieldIndexCaption(caption); }

void CheckPagesHaveNoPlaceholders(const std::vector<FormPage>& pages, const std::set<int32_t>& listedForms,
                                  const GroupNamer& nameOf) {
  for (const FormPage& page : pages) {
    const bool listed = listedForms.count(page.Page.FormNumber) != 0;
    for (std::size_t i = 0; i < page.Page.Items.size(); ++i) {
      // An empty string means the item passed; otherwise the text becomes the middle of the error
      // message. The forms in listedForms get a different remedy in the message, since their
      // fields can move to a working page.
      const std::string fault = PlaceholderIn(page.Page.Items[i], nameOf, listed);
      if (fault.empty()) continue;
      if (listed)
        Fail(page.ItemWhere.at(i), FormName(page) + ", which the form list names: " + fault +
                                       "; give it a caption or move it to the form's working page");
      Fail(page.ItemWhere.at(i),
           FormName(page) + ": " + fault + "; caption it from what the product does with it, or declare it unused");
    }
  }
}

void CheckBoxOrder(const std::vector<FormPage>& pages) {
  for (const FormPage& page : pages) {
    // heading serves the error message only; the order itself is judged by previous, the last box
    // number seen under the current heading.
    std::string heading = "the page's top";
    std::string previous;
    for (std::size_t i = 0; i < page.Page.Items.size(); ++i) {
      if (auto* title = std::get_if<pagegen::PageHeading>(&page.Page.Items[i])) {
        heading = "the heading \"" + title->Text + "\"";
        // Clearing the number lets the boxes under the new heading start again from a low one.
        previous.clear();
        continue;
      }
      auto* box = std::get_if<pagegen::PageBox>(&page.Page.Items[i]);
      // A box without a number leaves previous as it is: in 1, unnumbered, 2 the box 2 is still
      // compared with 1.
      if (!box || box->BoxNumber.empty()) continue;
      // Zero counts as a fault as well, so 3 after 3 fails just as 2 after 3 does. An empty
      // previous marks the first numbered box, which has nothing to be compared with.
      if (!previous.empty() && CompareBoxNumbers(box->BoxNumber, previous) <= 0)
        Fail(page.ItemWhere.at(i), FormName(page) + ": box " + box->BoxNumber + " stands after box " + previous +
                                       " under " + heading + "; boxes stand in box-number order");
      previous = box->BoxNumber;
    }
  }
}

void CheckCalculatedFieldsOnTheirWorksheet(const std::vector<FormPage>& pages, const GroupNamer& nameOf) {
  for (const FormPage& working : pages) {
    const FormPage* form = working.WorkingOf != 0 ? FindPage(pages, working.WorkingOf) : nullptr;
    // A null form means an ordinary page or a working page whose form is not among the pages; both
    // are passed over without an error.
    if (!form || !IsWorksheet(*form)) continue;
    for (std::size_t i = 0; i < working.Page.Items.size(); ++i) {
      if (const pagegen::PageFieldDef* field = CalculatedFieldIn(working.Page.Items[i]))
        Fail(working.ItemWhere.at(i), FormName(working) + ": the calculation writes " + FieldName(*field, nameOf) +
                                          "; it stands on its group's worksheet, " + FormName(*form));
    }
  }
}

// Linking comes first because it fails on a working page without a form, which the last check
// would skip silently.
void ArrangeFormPages(std::vector<FormPage>& pages, const std::set<int32_t>& listedForms, const GroupNamer& nameOf) {
  LinkWorkingPages(pages);
  CheckPagesHaveNoPlaceholders(pages, listedForms, nameOf);
  CheckBoxOrder(pages);
  CheckCalculatedFieldsOnTheirWorksheet(pages, nameOf);
}

}  // namespace modc
