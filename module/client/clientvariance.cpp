// Snapshots of the client's values and the variance check against the
// snapshot the user chose.
#include <cstdlib>
#include <ctime>

#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/numfmt.h"
#include "base/strutil.h"
#include "framework/eval/argument.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/module/hostinterfaces.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/object.h"
#include "module/client/client.h"
#include "module/client/snapshottemplate.h"
#include "platform/cp1252.h"
#include "platform/exception.h"

namespace {

// Where a field lives, from its group's item in the data structure.
enum class Placement { Page, Copies, Other };

// Decides how a snapshot finds the field again: Page fields by line key, Copies fields by
// reference. The copies flag is tested first, so a group carrying both flags counts as Copies.
// Fields of groups with rows, or of no known group, come out as Other, which both FillSnapShot and
// CompareSnapShot pass over.
Placement FieldPlacement(TClientDefinitions& defs, const TFieldDictionaryItem& def) {
  const TDataStructureItem* item = defs.GetDataStructureItem(def.Field.Form);
  if (item == nullptr) return Placement::Other;
  const std::uint8_t flags = item->Attributes.Flags;
  if ((flags & kGroupHasCopies) != 0) return Placement::Copies;
  return (flags & kGroupHasRows) == 0 ? Placement::Page : Placement::Other;
}

// Sterling amounts of the variance texts ("\xA3" is the pound sign).
constexpr const char* kSterlingPattern = "\xA3#,##0.00;(\xA3#,##0.00)";
constexpr const char* kDefaultDateFormat = "dd/mm/yyyy";
constexpr std::int64_t kPercentScale = 100;

std::string FormatAmount(const char* pattern, Amount amount) { return FormatCurrencySep(pattern, '.', ',', amount); }

// The smallest change worth reporting for Old: Old x Percent / 100 cut
// toward zero to whole units, as an amount.
Amount PercentLimit(Amount old, Amount percent) {
  // Both factors carry kAmountScale, so the product carries it twice and is formed in 128 bits to
  // keep large amounts from overflowing. Dividing by 100 and by both scales leaves whole units:
  // 250 at 5 percent is 12.5, cut to 12, which is then scaled back to an amount.
  const __int128 product = static_cast<__int128>(old) * percent;
  const __int128 whole = product / (static_cast<__int128>(kPercentScale) * kAmountScale * kAmountScale);
  return static_cast<Amount>(whole * kAmountScale);
}

std::string NumberDetail(Amount old, Amount current) {
  const Amount diff = current - old;
  std::string detail = FormatAmount(kSterlingPattern, old) + FormatAmount(Message(kMsgAmountChange).c_str(), diff);
  // The percentage is left out when the old amount is zero or negative. It is taken from the size
  // of the change, so the direction shows only in the difference before it: 200 falling to 150
  // gives a difference of -50 and 25.0%.
  if (old > 0) {
    const double percent = static_cast<double>(diff < 0 ? -diff : diff) * 100.0 / static_cast<double>(old);
    detail += " / " + FormatFloatSep("0.0", '.', ',', percent) + "%";
  }
  return detail + ")";
}

}  // namespace

// Gives null for an index outside the list, including the -1 that currentSnapShot_ holds when no
// snapshot is chosen.
TSnapShot* TKBClient::GetSnapShot(std::int32_t index) {
  return index >= 0 && index < snapShots_.Count() ? snapShots_.SnapShot(index) : nullptr;
}

void TKBClient::SetCurrentSnapShot(std::int32_t index) {
  // Only the upper bound is refused: a negative index passes and leaves no snapshot chosen.
  // Choosing the current index again neither marks the client modified nor recalculates.
  if (index == currentSnapShot_ || index >= snapShots_.Count()) return;
  currentSnapShot_ = index;
  SetModified();
  if (file_ != nullptr) file_->Recalculate();
}

// The caption is settled before FillSnapShot runs, because that method supplies one only for a
// period snapshot whose caption is still empty.
TSnapShot* TKBClient::AddSnapShot(std::uint8_t type) {
  auto snapShot = std::make_unique<TSnapShot>(this);
  if (type == kSnapKindFiled || type == kSnapKindFiledAgain) {
    snapShot->Caption =
        FormatMessage1(Message(kMsgAsFiled), FormatDateTimeLang("yy/mm/dd hh:mm", LocalNowDateTime(), 0));
  } else {
    // The search starts at the number of snapshots and goes up until no caption matches. With two
    // snapshots, one of them already captioned with number 2, the new one gets 3. The list is
    // finite, so a free number is always reached.
    for (std::int32_t n = snapShots_.Count();; ++n) {
      const std::string caption = FormatMessage1(Message(kMsgSnapshotNumber), static_cast<long long>(n));
      bool taken = false;
      for (std::int32_t i = 0; i < snapShots_.Count() && !taken; ++i) {
        taken = platform::cp1252::CompareText(snapShots_.SnapShot(i)->Caption, caption) == 0;
      }
      if (!taken) {
        snapShot->Caption = caption;
        break;
      }
    }
  }
  // The list takes over the snapshot here, before it is filled; the plain pointer serves for the
  // filling and the result.
  TSnapShot* added = snapShot.release();
  snapShots_.Insert(ObjectItem(added));
  FillSnapShot(*added, type);
  return added;
}

// Refills a snapshot from the current values. Earlier items are dropped first, so a snapshot can
// be filled again without keeping old values, while a caption already set stays. With a template,
// the values still come from this client and only the references they are stored under change.
void TKBClient::FillSnapShot(TSnapShot& snapShot, std::uint8_t type, const TSnapShotTemplate* snapShotTemplate) {
  snapShot.FreeAll();
  snapShot.SnapKind = type;
  // A Number above zero is what lets CompareSnapShot look at fields in copies and CompareValue at
  // dates.
  snapShot.Number = 1;
  snapShot.TakenAt = LocalNowDateTime();
  com::ComPtr<IKBGlobalOptions> options = GlobalOptions();
  if (options) snapShot.Comment = options->GetOptionText(kPreparerOptionText);
  if (type == kSnapKindPeriod && snapShot.Caption.empty() && GetPeriodEnd() != 0) {
    snapShot.Caption = FormatDateTimeLang(kDefaultDateFormat, GetPeriodEnd(), 0);
  }
  for (TFieldDictionaryItem* def : definitions_.GetFieldDictionary()) {
    // CompareSnapShot applies the same category, placement and form tests. Keep the two in step,
    // or fields will be compared that were never stored.
    if ((def->CategoryMask & GetDataCategoryMask()) == 0) continue;
    switch (FieldPlacement(definitions_, *def)) {
      case Placement::Page:
        // A page field is found again by its line key alone, so one without a key is not stored.
        if (FieldKeyAssigned(def->LineKey)) AddSnapShotItem(snapShot, *def, def->Field, kSnapItemByKey, def->Field);
        break;
      case Placement::Copies:
        for (std::int16_t c = 0; c < CopiesOfGroup(def->Field.Form); ++c) {
          TQReference ref = def->Field;
          ref.Copy = static_cast<std::uint8_t>(c);
          const std::int32_t formNo = FindApplicableForm(def, c);
          // A copy for which no form applies is skipped, but later copies are still tried.
          if (formNo < 0) continue;
          const std::optional<TQReference> itemRef =
              snapShotTemplate ? TemplatePlace(*snapShotTemplate, *def, ref, formNo) : ref;
          // No value is stored for a field that has no place in the template.
          if (itemRef) AddSnapShotItem(snapShot, *def, ref, kSnapItemByRef, *itemRef);
        }
        break;
      case Placement::Other: break;
    }
  }
}

std::int16_t TKBClient::CopiesOfGroup(std::int32_t groupIndex) { return GetGroupCopyCount(groupIndex); }

// The field's place in the template: by its group's name, or by its line
// key and the template name of the form it is shown on.
std::optional<TQReference> TKBClient::TemplatePlace(const TSnapShotTemplate& snapShotTemplate,
                                                    const TFieldDictionaryItem& def, const TQReference& ref,
                                                    std::int32_t formNo) {
  const TDataStructureItem* group = definitions_.GetDataStructureItem(ref.Form);
  TFormInformationAbstract* form = definitions_.GetFormInfo(formNo);
  return PlaceInTemplate(snapShotTemplate, def, ref, group ? group->Name : std::string(),
                         form ? form->GetTemplateName() : std::string());
}

// The value at Ref, stored under ItemRef (the reference in the snapshot's
// layout) when it is not empty.
void TKBClient::AddSnapShotItem(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                                std::uint8_t itemKind, const TQReference& itemRef) {
  // The group is looked up first, and a reference that leads to none stores nothing.
  if (GetFieldGroup(ref, false) == nullptr) return;
  auto item = MakeRecord<TSnapShotItem>();
  item->ItemKind = itemKind;
  item->FieldKey = def.LineKey;
  if (itemKind == kSnapItemByRef) item->Reference = itemRef;
  bool stored = false;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: item->Amount = ReadNumber(ref), stored = item->Amount != 0; break;
    case kQRefText: item->Text = ReadText(ref), stored = !item->Text.empty(); break;
    case kQRefChoice: item->Choice = ReadChoice(ref), stored = item->Choice != 0; break;
    default: break;
  }
  // Zero amounts, empty texts and choice 0 leave no item in the snapshot.
  if (stored) snapShot.AddItem(std::move(item));
}

void TKBClient::CompareSnapShot(TSnapShot* snapShot) {
  if (snapShot == nullptr || snapShot->SnapKind == kSnapKindEmpty) return;
  const Amount minAmount = definitions_.GetVarianceMinimumDollar();
  const Amount minPercent = definitions_.GetVarianceMinimumPercent();
  for (TFieldDictionaryItem* def : definitions_.GetFieldDictionary()) {
    if ((def->CategoryMask & GetDataCategoryMask()) == 0) continue;
    switch (FieldPlacement(definitions_, *def)) {
      case Placement::Page:
        if (FieldKeyAssigned(def->LineKey)) {
          CompareValue(*snapShot, *def, def->Field, snapShot->FindItemByKey(def->LineKey), minAmount, minPercent);
        }
        break;
      case Placement::Copies:
        // This leaves only the switch; the loop goes on to the next field.
        if (snapShot->Number <= 0) break;
        for (std::int16_t c = 0; c < CopiesOfGroup(def->Field.Form); ++c) {
          TQReference ref = def->Field;
          ref.Copy = static_cast<std::uint8_t>(c);
          if (FindApplicableForm(def, c) < 0) continue;
          CompareValue(*snapShot, *def, ref, snapShot->FindItemByRef(ref), minAmount, minPercent);
        }
        break;
      case Placement::Other: break;
    }
  }
}

// Returns early when the value counts as unchanged. Otherwise the old value becomes the detail
// text, and the field gets both an audit entry and the difference flag.
void TKBClient::CompareValue(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                             const TSnapShotItem& item, Amount minAmount, Amount minPercent) {
  std::string detail;
  switch (QRefValueKind(ref)) {
    case kQRefText:
      if (platform::cp1252::CompareText(ReadText(ref), item.Text) == 0) return;
      detail = item.Text;
      break;
    case kQRefChoice:
      if (ReadChoice(ref) == item.Choice) return;
      detail = def.FormatText.empty() ? std::to_string(item.Choice) : LookupPackedText(def.FormatText, item.Choice);
      break;
    case kQRefNumber: {
      const Amount current = ReadNumber(ref);
      const Amount diff = current - item.Amount;
      // Dates skip the minimum amount and percentage: a change of one day is reported. The day
      // number is stored as an amount, so it is divided by kAmountScale before formatting.
      if (def.ValueKind == kArgDate) {
        if (diff == 0 || snapShot.Number <= 0) return;
        detail = item.Amount == 0
                     ? Message(kMsgBlank)
                     : FormatDateTimeLang(kDefaultDateFormat, static_cast<double>(item.Amount / kAmountScale), 0);
        break;
      }
      const Amount size = std::llabs(diff);
      // A change must exceed both limits, and one equal to either is dropped. With a minimum of
      // 100 and 10 percent, an old value of 2,000 gives a limit of 200: a change of 150 or 200 is
      // ignored, 201 is reported.
      if (size <= minAmount || size <= PercentLimit(item.Amount, minPercent)) return;
      detail = NumberDetail(item.Amount, current);
      break;
    }
    default: return;
  }
  AddVarianceEntry(snapShot, def, ref, detail);
  // The flag is set even if AddVarianceEntry found no form and added no entry.
  SetFieldFlagBits(ref, -1, ffSnapShotDifference, false);
}

void TKBClient::AddVarianceEntry(TSnapShot& snapShot, const TFieldDictionaryItem& def, const TQReference& ref,
                                 const std::string& detail) {
  // The form is found before the record is created, so the early return leaves nothing to free.
  const std::int32_t formNo = FindApplicableForm(&def, ref.Copy);
  if (formNo < 0) return;
  auto* entry = NewRecord<TAuditRef>();
  entry->Category = acVariance;
  entry->Kind = kAuditFieldEntry;
  entry->FormNo = formNo;
  entry->Ref = ref;
  entry->FieldKey = def.LineKey;
  // Only a field in copies can arrive here without a line key, as CompareSnapShot filters out such
  // page fields.
  entry->Unkeyed = FieldKeyAssigned(def.LineKey) ? 0 : 1;
  entry->Text = definitions_.GetFieldDescription(ref);
  entry->Detail = snapShot.Caption + ": " + detail;
  entry->SignOff = GetReviewMark(ref);
  InsertAuditEntry(entry);
  // The field is marked with the same review mark as its entry, so the two agree.
  MarkField(ref, 0, entry->SignOff, acVariance);
}
