// The drop-down list of an entry control: its items (a sorted copy with
// ItemSort), its selection, and taking the chosen item as the text. The
// widget shows the window; the keyboard stays with the field.
#include <algorithm>
#include <vector>

#include "app/lib/entry/entrycontrol.h"
#include "platform/cp1252.h"

void TKBCustomEdit::DropDown() {
  if (dropped_ || style_ == csSimple) return;
  Invalidate();
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < items_.Count(); ++i) lines.push_back(items_.Strings(i));
  if (itemSort_) {
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
      return platform::cp1252::CompareText(a, b) < 0;
    });
  }
  listItems_.Clear();
  for (const std::string& line : lines) listItems_.Add(line);
  dropped_ = true;
  std::int32_t index = -1;
  const bool found = !text_.empty() && FindItem(text_, static_cast<std::int32_t>(text_.size()), index);
  listIndex_ = found ? index : -1;
  ShowList();
  Invalidate();
}

void TKBCustomEdit::CloseUp(bool accept, bool keepSelection) {
  if (!dropped_) return;
  const bool chosen = accept && listIndex_ >= 0;
  const std::string value = chosen ? GetItemText(listIndex_) : std::string();
  const std::int32_t index = listIndex_;
  HideList();
  dropped_ = false;
  listItems_.Clear();
  listIndex_ = -1;
  if (!accept) return;
  if (readOnly_ && chosen && saved_ &&
      std::string_view(value).substr(0, maxLength_) != std::string_view(*saved_).substr(0, maxLength_)) {
    bool allow = false;
    AllowReadOnlyEdit(allow);
    if (!allow) return;
  }
  if (!keepSelection) {
    SetState(esClickPositioned, true);
    SelectRange(0, 0);
    caret_ = 0;
  }
  if (chosen) {
    // The index of the sorted list names an item of Items by its text.
    SetText(value);
    itemIndex_ = -1;
    for (std::int32_t i = 0; i < items_.Count() && itemIndex_ < 0; ++i)
      if (GetItemText(i) == value) itemIndex_ = i;
    if (itemIndex_ < 0) itemIndex_ = index;
  }
  SetState(esModified, true);
  Change();
}

void TKBCustomEdit::ListSelect(std::int32_t index) {
  listIndex_ = index >= 0 && index < listItems_.Count() ? index : -1;
  ListChanged();
}

void TKBCustomEdit::ListDeleteSelected() {
  if (listIndex_ < 0 || listIndex_ >= listItems_.Count()) return;
  listItems_.Delete(listIndex_);
  listIndex_ = std::min(listIndex_, listItems_.Count() - 1);
  ListChanged();
}

void TKBCustomEdit::SetItemIndex(std::int32_t index) {
  if (index == itemIndex_ && (index >= 0 || text_.empty())) return;
  itemIndex_ = index >= items_.Count() ? -1 : index;
  SetText(itemIndex_ < 0 ? std::string() : GetItemText(itemIndex_));
  SelectAll();
  Invalidate();
}

bool TKBCustomEdit::EscapeOnList() {
  if (!dropped_) return false;
  if (Validate(false) != 0) {
    // An invalid text is dropped quietly, even in a read-only field.
    const bool wasReadOnly = readOnly_;
    const bool wasInternal = HasState(esInternalTextSet);
    readOnly_ = false;
    SetState(esInternalTextSet, true);
    SelectAll();
    SetText("");
    SetState(esInternalTextSet, wasInternal);
    readOnly_ = wasReadOnly;
  }
  CloseUp(false, true);
  return true;
}
