// The automation members of the client whose bodies are the client's own:
// a field's attribute and memo by code, form copy counts by unique name, the
// filing error list and the request to close the client's window.
#include "framework/errors.h"
#include "framework/header/clientinfo.h"
#include "framework/messages.h"
#include "framework/module/fieldflags.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/messagerecords.h"
#include "module/client/client.h"
#include "module/client/clientinterface.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/tablegroup.h"
#include "platform/cp1252.h"

namespace {

// Override, carried forward, format override and imported.
constexpr std::int32_t kAttributeBits = 0xC021;
// Those bits and the transferred bit.
constexpr std::int32_t kAttributeWriteMask = 0x1C021;

}  // namespace

// Every member here that takes a field code resolves it through this call, which turns the UTF-16
// code into the cp1252 text the client's own lookup expects.
TQReference TKBClientInterface::FieldOfCode(const std::u16string& code) {
  return client_.FieldOfCode(platform::cp1252::FromUtf16(code));
}

// Returns the field's whole flag word, not only the bits that SetFieldAttribute can change, so a
// caller may see flags it cannot write back.
std::int32_t TKBClientInterface::GetFieldAttribute(const std::u16string& code) {
  const TQReference ref = FieldOfCode(code);
  client_.GetFieldGroup(ref, true);
  return client_.GetFieldFlags(ref);
}

// The cast only changes the sign type. Which bits of the value take effect is decided by the masks
// in TKBClient::SetFieldAttribute.
void TKBClientInterface::SetFieldAttribute(const std::u16string& code, std::uint32_t value) {
  client_.SetFieldAttribute(FieldOfCode(code), static_cast<std::int32_t>(value));
}

std::string TKBClientInterface::GetFieldMemo(const std::u16string& code) {
  return client_.GetFieldMemo(FieldOfCode(code));
}

void TKBClientInterface::SetFieldMemo(const std::u16string& code, const std::string& text) {
  client_.SetFieldMemo(FieldOfCode(code), text);
}

// A form without copies counts as 1, while a multi-copy form may answer 0. An unknown name gives
// form number -1, and both that and a number without a definition raise the evaluator error.
std::int32_t TKBClientInterface::GetFormCount(const std::string& formName) {
  const std::int32_t formNo = client_.Definitions().FindUniqueName(formName);
  TFormInformationAbstract* def = client_.Definitions().GetFormInfo(formNo);
  if (formNo < 0 || !def) throw EEvaluatorError(Message(kMsgInvalidFormName), 0);
  return def->IsMultiCopy() ? client_.GetFormCopyCount(def->GetGroupId()) : 1;
}

// An unknown name raises, but a known form that is not multi-copy is left as it is without an
// error, because TKBClient::SetFormCount returns early for it.
void TKBClientInterface::SetFormCount(const std::string& formName, std::int32_t count) {
  const std::int32_t formNo = client_.Definitions().FindUniqueName(formName);
  if (formNo < 0 || !client_.Definitions().GetFormInfo(formNo)) {
    throw EEvaluatorError(Message(kMsgInvalidTableName), 0);
  }
  client_.SetFormCount(formNo, count);
}

// Gives 0 for a missing item, a negative index or an index past the end, so a caller cannot tell
// these from a stored 0.
std::int32_t TKBClientInterface::GetListElement(std::int32_t item, std::int32_t index) {
  TKBVariant* value = Info(item);
  if (!value || index < 0) return 0;
  const std::vector<std::int32_t> errors = value->GetIntegerArray();
  return index < static_cast<std::int32_t>(errors.size()) ? errors[static_cast<std::size_t>(index)] : 0;
}

// Works on a local copy of the array, so the last step has to store it back. Writing past the end
// fills the gap with zeros: with 2 elements, index 4 makes 5, and elements 2 and 3 are 0.
void TKBClientInterface::SetListElement(std::int32_t item, std::int32_t index, std::int32_t error) {
  TKBVariant* value = Info(item);
  if (!value || index < 0) return;
  std::vector<std::int32_t> errors = value->GetIntegerArray();
  if (index >= static_cast<std::int32_t>(errors.size())) errors.resize(static_cast<std::size_t>(index) + 1, 0);
  errors[static_cast<std::size_t>(index)] = error;
  value->SetIntegerArray(errors);
}

std::uint8_t TKBClientInterface::GetFieldReviewMark(const std::u16string& code) {
  return client_.GetReviewMark(FieldOfCode(code));
}

void TKBClientInterface::SetFieldReviewMark(const std::u16string& code, std::int32_t value) {
  client_.SetFieldReviewMarkBits(FieldOfCode(code), value);
}

// The copy number matters only for a group that has copies; for a plain table it is ignored. A
// copy out of range leaves no group, which ends in the same error as a group that is no table.
TExpandingGroup& TKBClientInterface::TableOf(const std::string& tableName, std::int16_t copy) {
  TPrimativeGroup* group = client_.GetGroups().FindByName(tableName);
  if (auto* multi = AsCopies(group)) {
    group = copy >= 0 && copy < multi->GetCopyCount() ? multi->GetCopy(copy) : nullptr;
  }
  auto* table = AsTable(group);
  if (!table) throw EEvaluatorError(kEvalInvalidGroupType, {}, 0);
  return *table;
}

std::int32_t TKBClientInterface::GetTableItemCount(const std::string& tableName, std::int16_t copy) {
  return TableOf(tableName, copy).GetRowCount();
}

void TKBClientInterface::SetTableItemCount(const std::string& tableName, std::int16_t copy, std::int32_t count) {
  TableOf(tableName, copy).SetRowCount(count);
}

TUserDataList& TKBClientInterface::UserDataOf() { return client_.UserData(); }

void TKBClientInterface::Calculate() {
  if (TClientFile* file = client_.File()) file->Recalculate();
}

void TKBClientInterface::OpenForm(const std::u16string& formName) {
  if (IKBServices* services = client_.Host().Services) services->OpenForm(this, formName);
}

void TKBClientInterface::PrintForm(const std::u16string& formName) {
  if (IKBServices* services = client_.Host().Services) services->PrintForm(this, formName);
}

// Only sends the request: the file passes it to the host's forms, with this interface naming the
// client meant. Without a file nothing happens.
void TKBClientInterface::CloseWindow() {
  if (TClientFile* file = client_.File()) {
    msg::Deliver(*file, &TClientFile::Notify, msg::TCloseClientWindow{this});
  }
}

// --- a field's marks by reference ---------------------------------------------

void TKBClient::SetFieldAttribute(const TQReference& ref, std::int32_t value) {
  // The first mask names the bits to keep, the second value those to set. The transferred bit
  // (0x10000) is in the write mask but not in the attribute bits, so each write clears it, even
  // when the caller passes 0x1C021.
  SetFieldFlagBits(ref, ~kAttributeWriteMask, value & kAttributeBits, true);
}

std::string TKBClient::GetFieldMemo(const TQReference& ref) {
  TAttachment* attachment = FindAttachment(ref);
  return attachment ? attachment->Note : std::string();
}

// Text creates the attachment when needed. Empty text never creates one: it clears the note of an
// existing attachment and then lets RemoveEmptyAttachment drop it if nothing else is left, so the
// pointer must not be used after that call.
void TKBClient::SetFieldMemo(const TQReference& ref, const std::string& text) {
  if (!text.empty()) {
    if (TAttachment* attachment = CreateAttachment(ref, true)) {
      attachment->Note = text;
      SetModified();
    }
    return;
  }
  if (TAttachment* attachment = FindAttachment(ref)) {
    attachment->Note.clear();
    RemoveEmptyAttachment(ref, attachment);
  }
}

// Only the low three bits of the value count, so 9 is stored as 1. The flags are read again after
// the write, and the client is marked modified only if the mark really changed.
void TKBClient::SetFieldReviewMarkBits(const TQReference& ref, std::int32_t value) {
  const std::int32_t before = GetFieldFlags(ref) & ffReviewMarkMask;
  SetFieldFlagBits(ref, ~ffReviewMarkMask, (value & 7) << kReviewMarkShift, true);
  if ((GetFieldFlags(ref) & ffReviewMarkMask) != before) SetModified();
}
