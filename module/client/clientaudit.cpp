// The client's audit entries: how they are added, how they mark fields and
// form records, review marks, and the summaries of the list.
#include <cstdio>

#include "framework/auditfilter.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/object.h"
#include "module/client/client.h"
#include "module/client/clientevaluator.h"
#include "module/client/clientinterface.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/primativegroup.h"

namespace {

// A reference with this Form names a form record: form in Field, copy in Copy.
constexpr std::int16_t kFormRecordRef = -3;
// Review marks 1 and 2 are sign-offs by the preparer and the partner.
bool IsSignedOff(std::int32_t signOff) { return signOff == orvPreparerReview || signOff == orvPartnerReview; }
// The four review categories form one unbroken range of values, so a category inserted between
// them would count as a review category here.
bool IsReviewCategory(std::uint8_t category) { return category >= acPreparerSignOff && category <= acQuestion; }
// Warnings, corrections required and questions.
constexpr std::int32_t kDefaultMessageCategories = 49;
// A category is kept as one bit of a 32-bit mark word, so a number of 32 or more has no bit to go
// to.
constexpr std::int32_t kAuditCategoryLimit = 32;

// A category given by the caller wins. The default value is only a placeholder, replaced by the
// category in the message's definition.
std::uint8_t EntryCategory(std::uint8_t given, const TAuditRecord& def) {
  return given == kAuditDefaultCategory ? def.DefaultCategory : given;
}

}  // namespace

void TKBClient::InsertAuditEntry(TAuditRef* entry) { auditList_.Insert(entry); }

// Adds the entry for a defined message, then marks the fields its definition lists. Returns null
// for an unknown number. An entry that applies to none of the enabled divisions is still listed
// and returned, but its fields stay unmarked.
TAuditRef* TKBClient::AddAudit(std::int32_t messageNo, std::int16_t copy, std::uint8_t category, std::int32_t row) {
  const TAuditRecord* def = definitions_.GetAuditDefinition(messageNo);
  if (def == nullptr) return nullptr;
  auto* entry = NewRecord<TAuditRef>();
  entry->Definition = def;
  entry->Category = EntryCategory(category, *def);
  entry->MessageNo = messageNo;
  // The form stays at -1 unless the definition's first link is a main place. Later links are not
  // looked at.
  entry->FormNo = -1;
  if (!def->Links.empty() && def->Links.front().Kind == kXRefMainPlace) {
    entry->Kind = kAuditListedFields;
    entry->FormNo = def->Links.front().Value;
  }
  entry->Ref.Copy = static_cast<std::uint8_t>(copy);
  entry->Ref.Row = static_cast<std::int16_t>(row);
  // The lookup is handed the entry itself, so its definition, form, copy and row are filled in
  // before this call.
  entry->SignOff = GetReviewMark(GetAuditFieldRef(entry, 0));
  entry->Divisions = static_cast<std::uint16_t>(def->Divisions);
  InsertAuditEntry(entry);
  // Divisions of 0 mean the entry is not tied to a division and marks its fields whatever is
  // enabled. Otherwise one shared bit is enough: an entry with divisions 6 marks when 4 is enabled
  // (6 & 4 = 4), but not when only 1 is (6 & 1 = 0).
  if (entry->Divisions != 0 && (entry->Divisions & GetAuditCategories()) == 0) return entry;
  for (auto packed = def->FieldRefs.rbegin(); packed != def->FieldRefs.rend(); ++packed) {
    if (*packed == -1) continue;
    TQReference ref = UnpackQReference(static_cast<std::uint32_t>(*packed));
    // The definition names a field in general. The copy and row come from the entry, so one
    // definition serves every copy of a form.
    ref.Copy = entry->Ref.Copy;
    ref.Row = entry->Ref.Row;
    // The one sign-off read above is used for all the listed fields; their own review marks are
    // not consulted.
    MarkField(ref, ffAudited, entry->SignOff, entry->Category);
  }
  return entry;
}

// Adds a defined message to one field of a group. It returns null, adding nothing, when the
// message is unknown, the group is missing or the field has no applicable form in this copy. As in
// AddAudit, an entry outside the enabled divisions is listed but does not mark its field.
TAuditRef* TKBClient::AddFieldAudit(std::int32_t messageNo, TPrimativeGroup* group, std::uint8_t category,
                                    std::int32_t divisions, std::int32_t fieldIndex, std::uint8_t fieldKind) {
  const TAuditRecord* def = definitions_.GetAuditDefinition(messageNo);
  if (def == nullptr || group == nullptr) return nullptr;
  const TQReference ref = group->MakeFieldRef(static_cast<std::int16_t>(fieldIndex), fieldKind);
  const std::int32_t formNo = FindApplicableForm(definitions_.FindFieldLinks(ref), ref.Copy);
  if (formNo < 0) return nullptr;
  auto* entry = NewRecord<TAuditRef>();
  entry->Definition = def;
  entry->Category = EntryCategory(category, *def);
  // Only a negative argument takes the definition's divisions. An explicit 0 is kept, and so
  // passes the division test below.
  entry->Divisions = static_cast<std::uint16_t>(divisions < 0 ? def->Divisions : divisions);
  entry->Kind = kAuditFieldEntry;
  entry->FormNo = formNo;
  entry->MessageNo = messageNo;
  entry->Ref = ref;
  entry->SignOff = GetReviewMark(ref);
  InsertAuditEntry(entry);
  if (entry->Divisions != 0 && (entry->Divisions & GetAuditCategories()) == 0) return entry;
  MarkField(ref, ffAudited, entry->SignOff, entry->Category);
  return entry;
}

// Adds an entry with text of its own and no definition. Without an applicable form the call does
// nothing.
void TKBClient::AddAuditText(const std::string& text, const TQReference& ref, std::uint8_t category) {
  const std::int32_t formNo = FindApplicableForm(definitions_.FindFieldLinks(ref), ref.Copy);
  if (formNo < 0) return;
  for (std::int32_t i = 0; i < auditList_.Count(); ++i) {
    const TAuditRef* listed = auditList_.Entry(i);
    // The category is not compared, so the same text on the same field is dropped even when it
    // comes with another category, and that category then marks nothing.
    if (listed->Kind >= kAuditFieldEntry && listed->Ref == ref && listed->Text == text) return;
  }
  auto* entry = NewRecord<TAuditRef>();
  entry->Text = text;
  entry->Category = category;
  entry->Kind = kAuditFieldEntry;
  entry->FormNo = formNo;
  entry->Ref = ref;
  InsertAuditEntry(entry);
  MarkField(ref, ffAudited, 0, category);
}

// Works in two steps: the flag bits go to the field itself, the category to the form records that
// show the field. Either can happen without the other: bits of 0 leave the field alone, and the
// default category, which cannot be resolved here, leaves the forms alone.
void TKBClient::MarkField(const TQReference& ref, std::int32_t bits, std::int32_t signOff, std::uint8_t category) {
  if (bits != 0) SetFieldFlagBits(ref, -1, bits, true);
  if (category == kAuditDefaultCategory) return;
  // On a signed-off field only the two sign-off categories still reach the form records. A warning
  // there sets the field's bits above but does not mark the form.
  if (IsSignedOff(signOff) && category != acPreparerSignOff && category != acPartnerSignOff) return;
  const std::optional<TFieldLinks> links = definitions_.FindFieldLinks(ref);
  MarkFormRecords(ref, links, FindApplicableForm(links, ref.Copy), category);
}

// Sets the category's bit in the form record of the form and copy and in
// those of the field's secondary places.
void TKBClient::MarkFormRecords(const TQReference& ref, const std::optional<TFieldLinks>& links, std::int32_t formNo,
                                std::uint8_t category) {
  // A negative form means no applicable form was found, and then the secondary places are left
  // unmarked too. The limit keeps the shift below within 32 bits; category 4, for example, gives
  // bit value 16.
  if (formNo < 0 || category >= kAuditCategoryLimit) return;
  const std::int32_t bit = std::int32_t{1} << category;
  // Bits are only added to what the record holds, so marks from several entries gather in it and
  // marking twice changes nothing.
  if (TFileFormRecord* record = FindFormRecord(MakeFormRef(formNo, ref.Copy, 0), true)) record->AuditMarks |= bit;
  if (!links) return;
  for (std::size_t i = 0; i < links->Count(); ++i) {
    const TXRef link = links->At(i);
    if (link.Kind != kXRefSecondaryPlace) continue;
    if (TFileFormRecord* record = FindFormRecord(MakeFormRef(link.Form, ref.Copy, 0), true)) {
      record->AuditMarks |= bit;
    }
  }
}

// Turns the flags of one field into list entries. A field can yield several, one for each
// condition that holds, and a field without links in the dictionary yields none.
void TKBClient::AddFieldMarkAudits(const TQReference& ref, std::int32_t flags) {
  const TFieldDictionaryItem* def = definitions_.FindFieldInfo(ref);
  if (def == nullptr || def->Links.empty()) return;
  TAttachment* attachment = (flags & ffAttachment) != 0 ? FindAttachment(ref) : nullptr;
  const std::string note = attachment != nullptr ? attachment->Note : std::string();
  // An override counts only on a calculated field, whether the field's own flags or its dictionary
  // item says so.
  if ((flags & ofaOverride) != 0 && ((flags & ffCalculated) != 0 || def->EntryKind == kEntryKindCalculated)) {
    AddFieldMarkAudit(ref, *def, acOverride, {});
  }
  const std::int32_t mark = (flags & ffReviewMarkMask) >> kReviewMarkShift;
  if (mark >= orvPreparerReview && mark <= orvQuestion) {
    // Review categories lie one above the review marks, so mark 1 becomes category 2. The two
    // enumerations must keep the same order for this to hold.
    AddFieldMarkAudit(ref, *def, static_cast<std::uint8_t>(mark + 1), note);
  }
  // The attachment's note gets a memo entry of its own even when a review entry above already
  // carries it as detail.
  if (!note.empty()) AddFieldMarkAudit(ref, *def, acMemo, note);
  // The dictionary flag silences only these four kinds. Override, review, memo and worksheet
  // entries are added regardless.
  if ((def->FieldFlags & kFieldNoMarkAudits) == 0) {
    if ((flags & ofaCarriedForward) != 0) AddFieldMarkAudit(ref, *def, acCarryForward, {});
    if ((flags & ofaImported) != 0) AddFieldMarkAudit(ref, *def, acImported, {});
    if ((flags & ffTransferred) != 0) AddFieldMarkAudit(ref, *def, acTransferred, {});
    if ((flags & ffFilingDifference) != 0) AddFieldMarkAudit(ref, *def, acFilingDifference, {});
  }
  if (attachment != nullptr && attachment->Worksheet != nullptr) AddFieldMarkAudit(ref, *def, acTape, {});
}

// Adds one entry that describes the state of a field. It calls MarkFormRecords directly instead of
// MarkField, so the field does not get ffAudited and a sign-off does not hold the category back
// from the form.
void TKBClient::AddFieldMarkAudit(const TQReference& ref, const TFieldDictionaryItem& def, std::uint8_t category,
                                  const std::string& detail) {
  const std::int32_t formNo = FindApplicableForm(&def, ref.Copy);
  if (formNo < 0) return;
  auto* entry = NewRecord<TAuditRef>();
  entry->Category = category;
  entry->FormNo = formNo;
  entry->Ref = ref;
  entry->Kind = kAuditFieldEntry;
  entry->Text = definitions_.GetFieldDescription(ref);
  entry->Detail = detail;
  // An entry that is itself a review mark must not count as signed off by that same mark, so it
  // carries 0.
  entry->SignOff = IsReviewCategory(category) ? 0 : GetReviewMark(ref);
  InsertAuditEntry(entry);
  MarkFormRecords(ref, TFieldLinks(def.Links), formNo, category);
}

// The mark of a form lives in its record, that of a field in a few bits of its flags. A missing
// record, or flag bits above the last known mark, read as 0.
std::uint8_t TKBClient::GetReviewMark(const TQReference& ref) {
  if (ref.Form == kFormRecordRef) {
    const TFileFormRecord* record = formSelection_.Find(ref.Field, ref.Copy);
    return record != nullptr ? record->ReviewMark : 0;
  }
  const std::int32_t mark = (GetFieldFlags(ref) & ffReviewMarkMask) >> kReviewMarkShift;
  return mark <= orvQuestion ? static_cast<std::uint8_t>(mark) : 0;
}

void TKBClient::SetReviewMark(const TQReference& ref, std::uint8_t mark) {
  // The mark is read before and after the write. A write that has no effect, such as one to a form
  // record that does not exist, therefore does not set the return as modified.
  const std::uint8_t before = GetReviewMark(ref);
  if (ref.Form == kFormRecordRef) {
    if (TFileFormRecord* record = formSelection_.Find(ref.Field, ref.Copy)) record->ReviewMark = mark;
  } else {
    // The mask clears the old mark and keeps the field's other flags; the shifted value then puts
    // in the new one.
    SetFieldFlagBits(ref, ~ffReviewMarkMask, (mark << kReviewMarkShift) & ffReviewMarkMask, mark != 0);
  }
  // A mark (a sign-off among them) is saved with the return.
  if (GetReviewMark(ref) != before) SetModified();
}

// Combines the states of the entries, from the last to the first, and stops once bit 0 is set.
// When it is set the other bits may be incomplete, since earlier entries were not looked at. An
// empty list gives kAuditHidden.
std::int32_t TKBClient::GetAuditState(std::int32_t categories, std::int32_t divisions, std::int32_t signOff) {
  std::int32_t state = kAuditHidden;
  for (std::int32_t i = auditList_.Count() - 1; i >= 0 && (state & 1) == 0; --i) {
    // Divisions of -1 become 0xFFFF here, which stands for every division.
    state |= GetAuditRefState(auditList_.Entry(i), categories, static_cast<std::uint16_t>(divisions), signOff);
  }
  return state;
}

bool TKBClient::HasNoAuditMessages(std::int32_t categories) {
  // A negative argument asks for the default set, while 0 asks for no category and is answered
  // without a scan.
  if (categories < 0) categories = kDefaultMessageCategories;
  if (categories == 0) return true;
  // An entry on a field signed off by the preparer counts as signed off.
  constexpr std::int32_t kPreparerSignOffSet = 1 << orvPreparerReview;
  // The sign-off argument is a set with one bit for each mark, so mark 1 is passed as 2. Only bit
  // 0 is tested, the one GetAuditState always settles.
  return (GetAuditState(categories, -1, kPreparerSignOffSet) & 1) == 0;
}

// A message entry concerns the fields its definition lists, in its copy
// (and, for a table, its row); a field entry its own field.
bool TKBClient::AuditConcerns(const TAuditRef& entry, const TQReference& ref) {
  if (entry.Kind >= kAuditFieldEntry) return entry.Ref == ref;
  if (entry.Kind != kAuditListedFields || entry.Definition == nullptr || entry.Ref.Copy != ref.Copy) return false;
  const TDataStructureItem* item = definitions_.GetDataStructureItem(ref.Form);
  // The row matters only when the field asked about belongs to a group with rows. Elsewhere it is
  // ignored, so a differing row number does not hide the entry.
  const bool table = item != nullptr && (item->Attributes.Flags & kGroupHasRows) != 0;
  if (table && entry.Ref.Row != ref.Row) return false;
  for (std::int32_t packed : entry.Definition->FieldRefs) {
    if (packed == -1) continue;
    const TQReference listed = UnpackQReference(static_cast<std::uint32_t>(packed));
    // The packed copy and row are not compared; the entry's own were checked above.
    if (listed.Form == ref.Form && listed.Field == ref.Field && listed.Kind == QRefValueKind(ref)) return true;
  }
  return false;
}

// A caption put into the caption format of the divisions it is shown for
// ("Paper %s" makes "Paper Warning"). Every "%s" takes the caption, so a
// format naming several divisions never reads past its one value; without
// divisions, or a format for them, the caption stands as it is.
std::string TKBClient::InDivisionFormat(const std::string& caption, std::int32_t divisions) {
  const std::string format = divisions != 0 ? definitions_.GetDivisionFormat(divisions) : std::string();
  if (format.empty()) return caption;
  std::string result;
  for (std::size_t n = 0; n < format.size(); ++n) {
    // With the caption "Warning", "%s/%s" gives "Warning/Warning" and "%%" gives a single percent
    // sign. A percent sign before another character, or at the end, is copied as it stands.
    if (format[n] == '%' && n + 1 < format.size() && (format[n + 1] == 's' || format[n + 1] == '%')) {
      result += format[n + 1] == 's' ? caption : "%";
      ++n;
    } else {
      result += format[n];
    }
  }
  return result;
}

// Builds the line for one entry by category. The entry's own text goes before the definition's,
// and lines built in the buffer are cut at 1023 characters.
std::string TKBClient::AuditLine(const TAuditRef& entry) {
  std::string line = entry.Text.empty() && entry.Definition != nullptr ? entry.Definition->Text : entry.Text;
  const std::string code = entry.Definition != nullptr ? entry.Definition->EDICode : std::string();
  const std::int32_t shownDivisions = entry.Divisions & GetAuditCategories();
  char buffer[1024];
  switch (entry.Category) {
    case acWarning:
    case acNotice: return InDivisionFormat(AuditCategoryCaption(entry.Category), shownDivisions) + ": " + line;
    case acEFILEError:
    case acSENDError:
      std::snprintf(buffer, sizeof buffer,
                    Message(entry.Category == acEFILEError ? kMsgEfileError : kMsgSendError).c_str(),
                    static_cast<int>(entry.MessageNo), line.c_str());
      return buffer;
    // A variance shows its detail alone, in place of the text.
    case acVariance: return entry.Detail;
    case acEDIError:
    case acEDIWarning:
    case acCategory20:
      // An entry with divisions shows its code in their format: code "A12" under "Paper %s" starts
      // the line with "Paper #A12: ".
      if (entry.Divisions != 0) return InDivisionFormat("#" + code, shownDivisions) + ": " + line;
      std::snprintf(buffer, sizeof buffer, Message(kMsgEdiError).c_str(), code.c_str(), line.c_str());
      return buffer;
    default: return line;
  }
}

// Joins the lines of the entries that concern the field, in list order, leaving out those for
// divisions not enabled.
std::string TKBClient::GetFieldAuditText(const TQReference& ref) {
  std::string text;
  std::string memo;
  const std::int32_t enabled = GetAuditCategories();
  for (std::int32_t i = 0; i < auditList_.Count(); ++i) {
    const TAuditRef& entry = *auditList_.Entry(i);
    if (entry.Divisions != 0 && (entry.Divisions & enabled) == 0) continue;
    if (!AuditConcerns(entry, ref)) continue;
    const std::uint8_t category = entry.Category;
    // Sign-offs, other review marks, overrides and the entries that only describe a field's state
    // add no line.
    if ((category >= acPreparerSignOff && category <= acOverride) ||
        (category >= acCarryForward && category <= acTape)) {
      continue;
    }
    if (category == acMemo) {
      // With several memos the last one in the list is kept.
      memo = entry.Detail;
      continue;
    }
    if (!text.empty()) text += "\r\n";
    text += AuditLine(entry);
  }
  // A memo only follows other lines. A field with nothing but a memo gives an empty text.
  if (!text.empty() && !memo.empty()) text += "\r\n" + memo;
  return text;
}

namespace {

std::string Formatted(const std::string& format, const std::string& text) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format.c_str(), text.c_str());
  return buffer;
}

// A detail cut to MaxLength characters, line breaks made single spaces,
// "..." added when cut.
std::string ShortDetail(const std::string& detail, std::int32_t maxLength) {
  std::string flat;
  for (std::size_t n = 0; n < detail.size(); ++n) {
    // Skips the first half of a CR LF pair, so that the pair makes one space and not two.
    if (detail[n] == '\r' && n + 1 < detail.size() && detail[n + 1] == '\n') ++n;
    flat += detail[n] == '\r' || detail[n] == '\n' ? ' ' : detail[n];
  }
  // A negative limit means no cut. The dots come on top of the limit: "ab cd" cut to 3 gives "ab
  // ...", six characters.
  if (maxLength >= 0 && flat.size() > static_cast<std::size_t>(maxLength)) {
    flat = flat.substr(0, static_cast<std::size_t>(maxLength)) + "...";
  }
  return flat;
}

// Whether the calculation's figure kept for a field is the one it holds.
bool AgreesWithStored(TKBClient& client, const TQReference& ref, const TCaprisaValue& kept) {
  switch (QRefValueKind(ref)) {
    case kQRefText: return client.ReadText(ref) == kept.Text;
    // Kept amounts are scaled while a choice is a plain number, so the choice is scaled up before
    // the comparison.
    case kQRefChoice: return Amount{client.ReadChoice(ref)} * kAmountScale == kept.Amount;
    default: return client.ReadNumber(ref) == kept.Amount;
  }
}

// Entries of these categories are named by their message; GetAuditDetails names the others by
// their field.
bool NamesByText(std::uint8_t category) {
  return category <= acNotice || category == acEFILEError || category == acSENDError ||
         (category >= acEDIError && category <= acMMWarning) || category == acCategory20;
}

}  // namespace

// Fills the heading, name and location of one entry for the list. The heading is made in steps:
// the category's caption, then the number or code, then the format of the divisions.
void TKBClient::GetAuditDetails(const TAuditRef& entryRef, std::string& heading, std::int16_t divisions,
                                std::int32_t maxLength, std::string& name, std::string& location) {
  const TAuditRef* entry = &entryRef;
  const std::string code = entry->Definition != nullptr ? entry->Definition->EDICode : std::string();
  heading = AuditCategoryCaption(entry->Category);
  if (entry->Category == acEFILEError || entry->Category == acSENDError) {
    char buffer[256];
    // Numbers from 100000 up show only their last five digits, without leading zeros: 200123 is
    // shown as 123.
    const std::int32_t number = entry->MessageNo >= 100000 ? entry->MessageNo % 100000 : entry->MessageNo;
    // The caption serves as the format for the number, and the result goes through a separate
    // buffer because the heading cannot be both source and target.
    std::snprintf(buffer, sizeof buffer, heading.c_str(), static_cast<int>(number));
    heading = buffer;
  } else if (entry->Category == acEDIError || entry->Category == acEDIWarning || entry->Category == acCategory20) {
    heading = Formatted(entry->Divisions != 0 ? "#%s" : heading, code);
  }
  heading = InDivisionFormat(heading, static_cast<std::uint16_t>(divisions) & entry->Divisions);

  location = Interface().GetFormCaption(1, entry->FormNo, 0, 0, static_cast<std::int16_t>(entry->Ref.Copy));
  const TDataStructureItem* item = definitions_.GetDataStructureItem(entry->Ref.Form);
  if (entry->Kind != kAuditMessage && item != nullptr && (item->Attributes.Flags & kGroupHasRows) != 0) {
    // Rows are counted from 0 but shown from 1, so row 0 adds "/1".
    location += "/" + std::to_string(entry->Ref.Row + 1);
  }

  name = entry->Text;
  if (NamesByText(entry->Category)) {
    if (name.empty() && entry->Definition != nullptr) name = entry->Definition->Text;
    return;
  }
  // Without a text of its own the entry takes the field's description, and failing that the
  // field's code.
  if (name.empty()) name = definitions_.GetFieldDescription(entry->Ref);
  if (name.empty()) name = Interface().GetFieldCode(entry->Ref, true);
  switch (entry->Category) {
    case acPreparerSignOff:
    case acPartnerSignOff:
    case acCorrectionRequired:
    case acQuestion:
    case acMemo:
      if (!entry->Detail.empty()) name += ": \"" + ShortDetail(entry->Detail, maxLength) + "\"";
      break;
    case acOverride:
    case acFilingDifference: {
      // The calculation's figure is kept whenever it wrote the box; a box it
      // left alone holds the figure of nothing (0, or blank).
      const TCaprisaValue nothing(entry->Ref, 0, {});
      const TCaprisaValue* found = keptValues_.Find(entry->Ref);
      const TCaprisaValue& kept = found != nullptr ? *found : nothing;
      std::string value = Message(kMsgNoDifference);
      // "No difference" needs a kept figure that agrees with the box. When none was kept the
      // figure is shown in any case, even if the box holds 0 or is blank too.
      if (found == nullptr || !AgreesWithStored(*this, entry->Ref, kept)) {
        // The figure as the box would show it: a choice by its word, a date
        // as a date, an amount with the box's decimals and separators.
        const bool isText = QRefValueKind(entry->Ref) == kQRefText;
        const TArgument figure = isText ? TextArgument(kept.Text) : NumberArgument(kept.Amount);
        // Without an evaluator the kept text is used unformatted, and an empty result is shown by
        // the message for blank.
        std::string shown = Evaluator() == nullptr ? kept.Text : Evaluator()->FormatFieldValue(entry->Ref, figure);
        if (shown.empty()) shown = Message(kMsgBlank);
        value = Formatted(Message(kMsgKeptValue), shown);
      }
      name += " (" + value + ")";
      break;
    }
    case acVariance: name += " - " + ShortDetail(entry->Detail, maxLength); break;
    default: break;
  }
}
