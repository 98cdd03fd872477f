/*
 * Decides whether a group holds anything of the user's by going through its fields until the first
 * one that counts. Links are settled first; then a page is checked field by field and a table row
 * by row, with UserField judging the single field.
 */
#include "module/client/copyentries.h"

#include <cstdint>

#include "framework/module/fieldflags.h"
#include "framework/module/isinglegroup.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// Marks only a user makes: they keep a field the user's even where the
// calculation wrote its value.
constexpr std::int32_t kUserMarks = ofaOverride | ffAttachment | ffReviewMarkMask;

bool UserField(std::int32_t flags, bool holdsValue) {
  // Marks are tested before the value: an overridden field counts even when it is 0 or empty and
  // has ffCalculated set, whereas an unmarked 5 counts only with that bit clear.
  if ((flags & kUserMarks) != 0) return true;
  return holdsValue && (flags & ffCalculated) == 0;
}

}  // namespace

bool HoldsUserEntries(ISingleGroup& group) {
  for (std::int16_t i = 0; i < group.GetNumberCount(); ++i) {
    if (UserField(group.GetNumberFlags(i), group.GetNumber(i) != 0)) return true;
  }
  for (std::int16_t i = 0; i < group.GetTextCount(); ++i) {
    if (UserField(group.GetTextFlags(i), !group.GetText(i).empty())) return true;
  }
  for (std::int16_t i = 0; i < group.GetChoiceCount(); ++i) {
    if (UserField(group.GetChoiceFlags(i), group.GetChoice(i) != 0)) return true;
  }
  return false;
}

bool GroupHoldsUserEntries(TPrimativeGroup& group) {
  if (group.GetLinkCount() > 0) return true;
  if (auto* page = AsPage(&group)) return HoldsUserEntries(*page);
  if (auto* table = AsTable(&group)) {
    for (std::int32_t row = 0; row < table->GetRowCount(); ++row) {
      if (GroupHoldsUserEntries(*table->GetRow(row))) return true;
    }
  }
  return false;
}
