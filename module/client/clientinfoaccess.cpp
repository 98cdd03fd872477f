// The client's IKBClient: the information items and the operations from
// No. 100 on (form states, copies, rows and snapshots).
#include <algorithm>

#include "framework/header/clientinfo.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/moduledef/combination.h"
#include "module/client/client.h"
#include "module/client/clientinterface.h"
#include "module/client/formrefs.h"
#include "module/datamodel/singlegroup.h"
#include "platform/cp1252.h"

namespace {

// Form numbers below this bound get a file record made on demand in IsFormIncludedByNo; numbers
// from 0x10000 up are tested without one.
constexpr std::int32_t kFormNoWithRecords = 0x10000;

// Automation booleans use -1, all bits set, for true. Code that takes a WordBool back therefore
// compares it with zero instead of with 1.
WordBool AsWordBool(bool value) { return value ? -1 : 0; }

}  // namespace

// --- information items -----------------------------------------------------------

TKBVariant* TKBClientInterface::Info(std::int32_t item) {
  // The pointer leads into the client's own information, so a write through it changes the client
  // directly. Null means the client holds no information, and each helper below has to handle
  // that. The item number isn't range-checked here: pass ci constants, and use GetInformationValue
  // for a number that comes from outside.
  TClientInformation* information = client_.Information();
  return information ? &information->Item(item) : nullptr;
}

std::u16string TKBClientInterface::InfoWide(std::int32_t item) {
  TKBVariant* value = Info(item);
  // Items hold their text in code page 1252 while the interface speaks UTF-16, so the conversion
  // belongs here and in SetInfoWide. A client without information reads as empty text.
  return value ? platform::cp1252::ToUtf16(value->GetString()) : std::u16string();
}

WordBool TKBClientInterface::InfoFlag(std::int32_t item) {
  TKBVariant* value = Info(item);
  // The pointer test must come first: without information the flag reads as false and GetBoolean
  // isn't reached.
  return AsWordBool(value && value->GetBoolean());
}

std::int64_t TKBClientInterface::InfoInteger(std::int32_t item) {
  TKBVariant* value = Info(item);
  // Zero stands both for a stored zero and for a client without information; a caller that must
  // tell them apart has to ask Info itself.
  return value ? value->GetInteger() : 0;
}

Amount TKBClientInterface::InfoAmount(std::int32_t item) {
  TKBVariant* value = Info(item);
  return value ? value->GetCurrency() : 0;
}

void TKBClientInterface::SetInfoWide(std::int32_t item, const std::u16string& text) {
  // Without information the write is dropped silently, and the same holds for the other setters
  // built on Info. Characters that code page 1252 can't represent don't survive the conversion as
  // they are.
  if (TKBVariant* value = Info(item)) value->SetString(platform::cp1252::FromUtf16(text));
}

void TKBClientInterface::SetInfoFlag(std::int32_t item, WordBool flag) {
  // Any nonzero flag counts as true, so a caller passing 1 and one passing -1 store the same
  // value.
  if (TKBVariant* value = Info(item)) value->SetBoolean(flag != 0);
}

void TKBClientInterface::SetInfoInteger(std::int32_t item, std::int64_t number) {
  if (TKBVariant* value = Info(item)) value->SetInteger(number);
}

Amount TKBClientInterface::Get_ChequeIssued() { return InfoAmount(ciChequeIssued); }
Amount TKBClientInterface::Get_ChequeReceived() { return InfoAmount(ciChequeReceived); }
// The status comes from the client's own method instead of an information item, as do the lock,
// the current snapshot and the EFILE status. Their setters take the same way, so keep both
// directions on one path.
std::int32_t TKBClientInterface::Get_ClientStatus() { return client_.GetClientStatus(); }
WordBool TKBClientInterface::GetLocked() { return AsWordBool(client_.GetLocked()); }
std::int32_t TKBClientInterface::GetCurrentSnapShot() { return client_.GetCurrentSnapShot(); }
WordBool TKBClientInterface::Get_Discounted() { return InfoFlag(ciDiscounted); }
std::u16string TKBClientInterface::Get_DocumentControlNumber() { return InfoWide(ciDocumentControlNumber); }
// The item is 64 bits wide but the interface returns 32. Values written by Set_EditTime start as
// 32 bits and so come back unchanged.
std::int32_t TKBClientInterface::Get_EditTime() { return static_cast<std::int32_t>(InfoInteger(ciEditTime)); }

std::vector<std::int32_t> TKBClientInterface::GetEFILEErrorNumbers() {
  // With a file present, its list for this client number is the answer, even an empty one. The
  // client's own ciEFILEError item is read only when the host has no file.
  if (IKBFile* file = client_.Host().File) return file->GetEFILEErrorNumbers(client_.GetClientNumber());
  TKBVariant* value = Info(ciEFILEError);
  return value ? value->GetIntegerArray() : std::vector<std::int32_t>();
}

WordBool TKBClientInterface::Get_EFILEKeepErrors() { return InfoFlag(ciEFILEKeepErrors); }
std::int32_t TKBClientInterface::Get_EFILEStatus() { return client_.GetEFILEStatus(); }
std::u16string TKBClientInterface::GetWideTextHook() { return {}; }

// --- 100 -------------------------------------------------------------------------

Amount TKBClientInterface::GetInfoAmountG() { return InfoAmount(ciInfoAmountG); }

// Two steps can be missing here: GetLanguageSet gives null without a form set, and the form set
// may give no language set. Callers must be ready for null in both cases.
TSparseStrings* TKBClientInterface::GetStrings() {
  IKBLanguageSet* languageSet = GetLanguageSet();
  return languageSet ? languageSet->GetStrings() : nullptr;
}

std::uint8_t TKBClientInterface::GetReviewMark(const TQReference& ref) { return client_.GetReviewMark(ref); }
std::int32_t TKBClientInterface::Get_SENDStatus() { return static_cast<std::int32_t>(InfoInteger(ciSENDStatus)); }
std::int32_t TKBClientInterface::Get_SessionTime() { return client_.SessionTime; }
// This hands out the address of the client's own list, not a copy. The caller must not delete it
// or keep it longer than the client lives.
TSFDFormList* TKBClientInterface::GetSFDForms() { return &client_.SFDForms(); }
TSnapShotAbstract* TKBClientInterface::GetSnapShot(std::int32_t index) { return client_.GetSnapShot(index); }
TSnapShotList* TKBClientInterface::GetSnapShots() { return &client_.SnapShots(); }

// The stored bytes go out as they are, without the UTF-16 conversion that InfoWide makes, so the
// caller receives text in the item's own encoding.
std::string TKBClientInterface::GetReferenceText() {
  TKBVariant* value = Info(ciHistoryText);
  return value ? value->GetString() : std::string();
}

TTopicStackAbstract* TKBClientInterface::GetTopicStack() { return &client_.TopicStack(); }

// --- 110 -------------------------------------------------------------------------

std::int32_t TKBClientInterface::SpareHookF(std::int32_t, std::int32_t) { return 0; }

// The result is the interface object inside the other client, valid only as long as that client
// exists. Null means that no linked client was found.
IKBClient* TKBClientInterface::GetSpouse() {
  TKBClient* spouse = client_.GetSpouseClient();
  return spouse ? &spouse->Interface() : nullptr;
}

std::string TKBClientInterface::GetFormCaptionEx(std::int32_t kind, std::int32_t number, std::int32_t language,
                                                 std::int32_t flags, std::int16_t copy) {
  return GetFormCaption(kind, number, language, flags, copy);
}

std::int64_t TKBClientInterface::GetInfoIntegerA() { return InfoInteger(ciInfoIntegerA); }
std::int64_t TKBClientInterface::GetInfoIntegerB() { return InfoInteger(ciInfoIntegerB); }
std::u16string TKBClientInterface::Get_TP1DocumentControlNumber() { return InfoWide(ciTP1DocumentControlNumber); }

void TKBClientInterface::GetInfoArrayF(std::vector<std::string>& list) {
  TKBVariant* value = Info(ciInfoArrayF);
  // The caller's list is replaced as a whole. Entries it held before are gone even when the client
  // has no information, in which case it ends up empty.
  list = value ? value->GetStringArray() : std::vector<std::string>();
}

// This flag is kept in ciItem26, the same item that SetInfoFlagB writes; change the item in both
// places or in neither.
WordBool TKBClientInterface::GetInfoFlagB() { return InfoFlag(ciItem26); }
std::int32_t TKBClientInterface::GetInfoValueE() { return static_cast<std::int32_t>(InfoInteger(ciInfoValueE)); }
std::int64_t TKBClientInterface::GetInfoIntegerC() { return InfoInteger(ciInfoIntegerC); }

// --- 120 -------------------------------------------------------------------------

std::int64_t TKBClientInterface::GetInfoIntegerD() { return InfoInteger(ciInfoIntegerD); }
std::string TKBClientInterface::GetDisplayName() { return client_.GetDisplayName(); }
std::int32_t TKBClientInterface::GetPeriodEnd() { return static_cast<std::int32_t>(client_.GetPeriodEnd()); }
std::int32_t TKBClientInterface::GetPeriodStart() { return static_cast<std::int32_t>(client_.GetPeriodStart()); }

ISingleGroup* TKBClientInterface::GetFieldGroup(const TQReference& ref, bool create) {
  return client_.GetFieldGroup(ref, create);
}

std::int16_t TKBClientInterface::GetCopyCount(std::int32_t combinationIndex) {
  // A negative index, an unknown combination and one without groups all count as one copy, so a
  // loop over the copies still runs once.
  if (combinationIndex < 0) return 1;
  TCombinationGroup* combination = client_.Definitions().GetCombination(combinationIndex);
  if (!combination || combination->GroupIds.empty()) return 1;
  // The first group speaks for the whole combination: with group ids 7 and 9, the copy count of
  // group 7 is returned and group 9 isn't asked.
  return client_.GetGroupCopyCount(combination->GroupIds.front());
}

std::int16_t TKBClientInterface::GetGroupCopyCount(std::int32_t groupIndex) {
  return client_.GetGroupCopyCount(groupIndex);
}

void TKBClientInterface::DeleteCopy(std::int32_t groupIndex, std::int16_t copy) {
  client_.DeleteGroupCopy(groupIndex, copy);
}

std::int32_t TKBClientInterface::GetAuditState(std::int32_t categories, std::int32_t divisions, bool signOff) {
  return client_.GetAuditState(categories, divisions, signOff ? 1 : 0);
}

std::int32_t TKBClientInterface::GetValidCopy(std::int32_t formNo, std::int16_t copy) {
  TFormInformationAbstract* def = client_.Definitions().GetFormInfo(formNo);
  // Copy 0 is the answer for an unknown form, for a form that has just one copy, and for a
  // negative request.
  if (!def || !def->IsMultiCopy() || copy < 0) return 0;
  const std::int16_t copies = client_.GetFormCopyCount(def->GetGroupId());
  if (copy < copies) return copy;
  // A request past the end falls back to the last copy: with 3 copies, 1 stays 1 and 5 becomes 2.
  // With no copies the subtraction gives -1, which the lower bound lifts to 0. The template
  // argument is needed because copies - 1 is an int.
  return std::max<std::int16_t>(copies - 1, 0);
}

// --- 130 -------------------------------------------------------------------------

void TKBClientInterface::SpareHookG(std::int32_t, std::int32_t) {}

std::uint8_t TKBClientInterface::GetFormPrintState(TFileFormRecord* item, std::int32_t selectionType) {
  // A null record gives state 0 instead of a call. Only the form and copy numbers of the record
  // are used to build the key.
  return item ? client_.GetFormPrintState(FormRefOf(item->FormNo, item->CopyNo), selectionType) : 0;
}

bool TKBClientInterface::InsertRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) {
  // The client counts rows in 16 bits, so the row passed in must fit that range; DeleteRow narrows
  // in the same way.
  return client_.InsertRow(groupIndex, copy, static_cast<std::int16_t>(row));
}

bool TKBClientInterface::IsFormIncluded(TFileFormRecord* item, std::uint8_t mask) {
  return item && client_.IsFormIncluded(FormRefOf(item->FormNo, item->CopyNo), mask);
}

bool TKBClientInterface::IsFormIncludedByNo(TFormInformationAbstract* formDef, std::int32_t formNo, std::uint8_t mask,
                                            std::int16_t copy) {
  // The definition serves only to prove that the form exists. A caller that already has it saves
  // the lookup, but the key is built from formNo, so the two must belong together.
  if (!formDef) formDef = client_.Definitions().GetFormInfo(formNo);
  if (!formDef) return false;
  const TFormRef key = FormRefOf(formNo, copy);
  // The result is ignored on purpose: the call is made so that a record exists before the
  // inclusion test below. This means that a mere question can add a record to the client.
  if (formNo < kFormNoWithRecords) client_.FindFormRecord(key, true);
  return client_.IsFormIncluded(key, mask);
}

bool TKBClientInterface::IsFormUsed(const TFormRef& key) { return client_.IsFormUsed(key); }

std::int32_t TKBClientInterface::GetUsedRowCount(std::int32_t groupIndex, std::int16_t copy) {
  // The cast changes the type the client sees, not the bits: a copy of -1 arrives as 65535.
  return client_.GetUsedRowCount(groupIndex, static_cast<std::uint16_t>(copy));
}

void TKBClientInterface::SetFormMarked(TFileFormRecord* record, bool marked) { client_.SetFormMarked(record, marked); }
void TKBClientInterface::SetFormIncluded(const TFormRef& key, bool included) { client_.SetFormIncluded(key, included); }

void TKBClientInterface::SetFormIncludedByField(const TQReference& ref, bool included) {
  client_.SetFormIncludedByField(ref, included);
}

// --- 140 -------------------------------------------------------------------------

void TKBClientInterface::NotifyGroups() {
  TGroupCollection& groups = client_.GetGroups();
  // Groups are reached by position from 0 to Count() - 1, and the count is read again on each
  // pass.
  for (std::int32_t n = 0; n < groups.Count(); ++n) groups.Group(n)->ResetShape();
}

std::int32_t TKBClientInterface::PrepareViewer(void*) { return 0; }
void TKBClientInterface::NotifyPrinting() {}
bool TKBClientInterface::IsFormLocked(std::int32_t formNo, std::int16_t copy) {
  return client_.IsFormLocked(formNo, copy);
}
bool TKBClientInterface::HasNoAuditMessages(std::int32_t categories) { return client_.HasNoAuditMessages(categories); }

void TKBClientInterface::Set_ChequeReceived(Amount amount) {
  // The amount is stored with SetCurrency to match InfoAmount, which reads it with GetCurrency.
  // Without information nothing is stored.
  if (TKBVariant* value = Info(ciChequeReceived)) value->SetCurrency(amount);
}

void TKBClientInterface::Set_ClientStatus(std::int32_t value) { client_.SetClientStatus(value); }
void TKBClientInterface::SetLocked(WordBool value) { client_.SetLocked(value != 0); }
void TKBClientInterface::SetCurrentSnapShot(std::int32_t index) { client_.SetCurrentSnapShot(index); }
void TKBClientInterface::Set_Discounted(WordBool value) { SetInfoFlag(ciDiscounted, value); }

// --- 150 -------------------------------------------------------------------------

void TKBClientInterface::Set_DocumentControlNumber(const std::u16string& value) {
  SetInfoWide(ciDocumentControlNumber, value);
}
void TKBClientInterface::Set_EditTime(std::int32_t value) { SetInfoInteger(ciEditTime, value); }
void TKBClientInterface::Set_EFILEKeepErrors(WordBool value) { SetInfoFlag(ciEFILEKeepErrors, value); }
void TKBClientInterface::Set_EFILEStatus(std::int32_t value) { client_.SetEFILEStatus(value); }
void TKBClientInterface::Set_InvoiceNumber(const std::u16string& value) { SetInfoWide(ciInvoiceNumber, value); }
// The comment is a plain field of the client, not an information item, so it can be set even when
// the client has no information.
void TKBClientInterface::SetHistoryComment(const std::string& text) { client_.HistoryComment = text; }
void TKBClientInterface::Set_Partner(const std::u16string& value) { SetInfoWide(ciPartner, value); }
void TKBClientInterface::SetInfoFlagA(WordBool value) { SetInfoFlag(ciInfoFlagA, value); }
void TKBClientInterface::Set_Preparer(const std::u16string& value) { SetInfoWide(ciPreparer, value); }

void TKBClientInterface::SetHasPrintJobs(bool value) {
  // Setting the value it already has must not mark the client as modified, hence the early return.
  // Only a real change reaches SetModified.
  if (client_.HasPrintJobs == value) return;
  client_.HasPrintJobs = value;
  client_.SetModified();
}

// --- 160 -------------------------------------------------------------------------

void TKBClientInterface::SetReviewMark(const TQReference& ref, std::uint8_t mark) { client_.SetReviewMark(ref, mark); }
void TKBClientInterface::Set_SENDStatus(std::int32_t value) { SetInfoInteger(ciSENDStatus, value); }
void TKBClientInterface::Set_SessionTime(std::int32_t value) { client_.SessionTime = value; }
// The setter takes 32 bits although the getter returns 64. Widening keeps the sign, so -5 is
// stored and read back as -5.
void TKBClientInterface::SetInfoIntegerA(std::int32_t value) { SetInfoInteger(ciInfoIntegerA, value); }
void TKBClientInterface::SetInfoIntegerB(std::int32_t value) { SetInfoInteger(ciInfoIntegerB, value); }
void TKBClientInterface::Set_TP1DocumentControlNumber(const std::u16string& value) {
  SetInfoWide(ciTP1DocumentControlNumber, value);
}
void TKBClientInterface::SetInfoFlagB(WordBool value) { SetInfoFlag(ciItem26, value); }
void TKBClientInterface::SetInfoValueE(std::int32_t value) { SetInfoInteger(ciInfoValueE, value); }
void TKBClientInterface::SetInfoIntegerC(std::int32_t value) { SetInfoInteger(ciInfoIntegerC, value); }
void TKBClientInterface::SetInfoIntegerD(std::int32_t value) { SetInfoInteger(ciInfoIntegerD, value); }

// --- 170 -------------------------------------------------------------------------

std::int32_t TKBClientInterface::GetRowCount(std::int32_t groupIndex, std::int16_t copy) {
  return client_.GetRowCount(groupIndex, copy);
}

std::string TKBClientInterface::GetTextHookD(std::int32_t, std::int32_t, std::int32_t) { return {}; }

std::string TKBClientInterface::MakeClientFileName(const std::string& extension) {
  IKBFile* file = client_.Host().File;
  const std::string fileName = file ? platform::cp1252::FromUtf16(file->GetFileName()) : std::string();
  const std::size_t slash = fileName.find_last_of('/');
  // The directory is kept with its closing slash, so the name can be appended directly. Without a
  // file, or without a slash in its name, the path starts empty and the result is a bare file
  // name.
  std::string path = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  for (char c : client_.GetClientName()) {
    // Only the client name is filtered, so separators in the directory stay. With a file "/data/x"
    // and extension "pdf", the client "A/B Ltd." gives "/data/AB Ltd.pdf": the slash and the dot
    // of the name are dropped.
    if (std::string_view("./:<>\\").find(c) == std::string_view::npos) path += c;
  }
  // The extension may come with or without its dot: "pdf" and ".pdf" give the same name. An empty
  // extension adds no dot at all.
  if (!extension.empty() && extension.front() != '.') path += '.';
  return path + extension;
}

TSnapShotAbstract* TKBClientInterface::AddSnapShot(std::uint8_t type) { return client_.AddSnapShot(type); }
void TKBClientInterface::TickEditTime() { client_.TickEditTime(); }
void TKBClientInterface::SpareHookH() {}
void TKBClientInterface::SpareHookI(const std::string&, std::int32_t, std::int32_t) {}

std::uint8_t TKBClientInterface::CheckFormCondition(TFormInformationAbstract* formDef, std::int16_t copy) {
  return client_.GetFormCondition(formDef, copy);
}

std::int32_t TKBClientInterface::FindLinkedGroup(std::int32_t fieldCode, std::int32_t formNo, std::int16_t& row,
                                                 std::int16_t& copy, std::int32_t index, const TQReference& link) {
  // The row and copy are the caller's own variables, handed on by reference; don't count on them
  // keeping their values after the call.
  return client_.FindLinkedGroup(fieldCode, formNo, row, copy, index, link);
}

std::int32_t TKBClientInterface::FindLinkedGroupOfList(const std::vector<TLinkedFieldItem>& items,
                                                       const TQReference& link, std::int16_t& row, std::int16_t& copy) {
  constexpr std::uint16_t kLinkedItem = 0x10;
  std::int32_t result = -1;
  for (const TLinkedFieldItem& item : items) {
    // Bit 0x10 picks the way of resolving: flags 0x30 go through the link search, flags 0x21
    // through the field dictionary. The link search takes row and copy by reference, so a change
    // made for one item carries on to the next.
    if (item.Flags & kLinkedItem) {
      result = client_.FindLinkedGroup(item.FieldCode, -1, row, copy, -1, link);
    } else {
      // Here the code is a packed field reference, which is made unsigned before it is unpacked. A
      // field missing from the dictionary counts as no match, and the search goes on.
      const TFieldDictionaryItem* field =
          client_.Definitions().FindFieldInfo(UnpackQReference(static_cast<std::uint32_t>(item.FieldCode)));
      result = field ? client_.FindApplicableForm(field, copy) : -1;
    }
    // The first item that gives an index of 0 or more wins, so the order of the list is a ranking.
    // An empty list, or one without a match, returns -1.
    if (result >= 0) break;
  }
  return result;
}

// --- 180 -------------------------------------------------------------------------

// The host's row mappers are not reached from here: a row keeps its number.
std::int32_t TKBClientInterface::MapRowIndex(std::int32_t& row, std::int32_t first, std::int32_t, std::int32_t,
                                             TRowMapper*) {
  // Only the sign of first matters: with first 4, row 9 gives 9; with first -1 it gives -1. The
  // caller's row variable isn't written.
  return first < 0 ? -1 : row;
}

std::int32_t TKBClientInterface::GetFormGroupIndex(TFieldDictionaryItem* fieldDef, TFormInformationAbstract*& formDef,
                                                   std::int16_t copy) {
  // This overload also takes the caller's formDef pointer, which may point to another form
  // afterwards. FindLinkedGroupOfList uses the one without it.
  return client_.FindApplicableForm(fieldDef, formDef, copy);
}
