// The texts of the form commands' menus and questions without their
// widgets: the forms "Delete form" removes, its question, and the items of
// the back-track menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/viewer/view/kbviewer.h"

class TCombinationList;

// The forms deleted with a copy of formNo: each main place of the
// combination the form belongs to, or the form alone when it belongs to
// none (combination outside the list).
std::vector<std::int16_t> FormsDeletedWith(const TCombinationList* combinations, std::int32_t combination,
                                           std::int16_t formNo);
// A form copy as the navigator lists it: its title (which names a business
// by its name) and, in brackets, its short name with the copy's number
// ("Self-employment: Smith Ltd (SA103#2)").
std::string FormCopyCaption(const std::string& title, const std::string& shortName);
// "Delete the form(s): ... Proceed?" with one indented line per caption.
std::string DeleteFormsQuestion(const std::vector<std::string>& captions);

// One item of the back-track menu; Index is the entry's place in the history.
struct TBackTrackItem {
  std::string Caption;   // "short: long"
  std::string Hint;      // the long caption
  bool Checked = false;  // the copy is included in the return
  std::size_t Index = 0;
};

// What the back-track menu asks of the return for an entry's form copy.
struct TBackTrackForms {
  // The form's caption in a style; nothing for a form no longer known.
  std::function<std::optional<std::string>(std::int32_t style, const TPagePosition&)> Caption;
  std::function<bool(const TPagePosition&)> Included;
};

// One item per history entry, newest first; an entry whose form is no
// longer known gets none.
std::vector<TBackTrackItem> BackTrackItems(const std::deque<TPagePosition>& history, const TBackTrackForms& forms);
