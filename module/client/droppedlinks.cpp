// What the client read from a saved file otherwise than the file holds it,
// kept and told to the user in the words of the forms: each link dropped,
// naming the form, copy and row whose record held it and those it named,
// and each form record read with a sub-number the module never writes.
#include "framework/errors.h"
#include "module/client/client.h"
#include "module/client/groupplace.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/primativegroup.h"

namespace {

constexpr char kNotHeldText[] = "the link from %s to %s was dropped: the file does not hold what it names.";
constexpr char kOneSidedText[] = "the link from %s to %s was dropped: that form does not link back to it.";
constexpr char kSubNumberText[] =
    "the record of the form %s held a part number (%s) that no return holds: it was read as the form itself.";

}  // namespace

void TKBClient::LinkDropped(const TDroppedLink& link) { droppedLinks_.push_back(link); }

void TKBClient::TellOneSidedGroupLinks() {
  for (std::int32_t i = groups_.Count() - 1; i >= 0; --i) TellOneSidedLinks(*groups_.Group(i));
}

// The place of a group of this client by its link key: the copy shown only
// for a group of copies, the row only for a table's row (a table of copies
// shows both). A group index of
// none is taken from Name, the name a link record gave.
std::string TKBClient::LinkedPlaceText(const TLinkKey& key, const std::string& name) {
  std::int32_t index = key.GroupIndex;
  if (index < 0) {
    const TPrimativeGroup* named = groups_.FindByName(name);
    index = named != nullptr ? named->GroupIndex() : -1;
  }
  TPrimativeGroup* group = index >= 0 && index < groups_.Count() ? groups_.Group(index) : nullptr;
  const bool copies = group != nullptr && AsCopies(group) != nullptr;
  // A copy that is a page has row -1; a row of a table of copies has its own.
  const bool rows = group != nullptr && (AsTable(group) != nullptr || (copies && key.RowNo >= 0));
  return GroupPlaceText(definitions_, index, copies ? key.CopyNo : std::int16_t{-1},
                        rows ? key.RowNo : std::int16_t{-1});
}

void TKBClient::TellSubNumbersRead() {
  for (const TFormSelectionList::TSubNumberRead& read : formSelection_.SubNumbersRead()) {
    formRecordWarnings_.push_back(FormatPlaceholders(
        kSubNumberText, {FormPlaceText(definitions_, read.FormNo, read.CopyNo), std::to_string(read.SubNo)}));
  }
}

std::vector<std::string> TKBClient::TakeReadingWarnings() {
  std::vector<std::string> texts = std::move(formRecordWarnings_);
  formRecordWarnings_.clear();
  for (const TDroppedLink& link : droppedLinks_) {
    const char* text = link.Why == TLinkDrop::OneSided ? kOneSidedText : kNotHeldText;
    texts.push_back(FormatPlaceholders(text, {LinkedPlaceText(link.From, {}), LinkedPlaceText(link.To, link.ToName)}));
  }
  droppedLinks_.clear();
  return texts;
}
