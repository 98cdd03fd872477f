// The operations of the client's IKBClient, in the interface's order; the
// information items are in clientinfoaccess.cpp and the automation members
// in clientautomation.cpp.
#include "module/client/clientinterface.h"
#include "framework/module/messagerecords.h"

#include <algorithm>

#include "framework/header/clientinfo.h"
#include "framework/messages.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/pluginregistry.h"
#include "framework/stream.h"
#include "module/client/client.h"
#include "module/client/clientevaluator.h"
#include "module/client/formrefs.h"
#include "module/client/invoicenumber.h"
#include "module/client/snapshottemplate.h"
#include "module/datamodel/attachment.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "platform/cp1252.h"

namespace {

constexpr std::uint8_t kConditionMaskShown = 3;  // selected or marked
// GetAdjacentForm passes over forms of this kind and every higher one: kind 5 can be a neighbour,
// kind 6 can't.
constexpr std::uint8_t kFormKindAuditList = 6;

}  // namespace

HRESULT TKBClientInterface::QueryInterface(const GUID& iid, void** object) {
  // The output pointer is tested before anything is written through it.
  if (!object) return E_POINTER;
  // IUnknown and IKBClient get the same pointer. COM compares objects by their IUnknown pointer,
  // so the answer for it must not vary between calls.
  if (iid == IKBClient::kIid || iid == IUnknown::kIid) {
    *object = static_cast<IKBClient*>(this);
    return S_OK;
  }
  *object = client_.FindAutomationInterface(iid);
  // The lookup result has already been stored in the caller's pointer, so an unsupported interface
  // leaves it null, as COM callers expect together with E_NOINTERFACE.
  return *object ? S_OK : E_NOINTERFACE;
}

// --- 3 -----------------------------------------------------------------------

void TKBClientInterface::SetChangeSource(std::int32_t source) { client_.SetChangeSource(source); }

TAttachmentAbstract* TKBClientInterface::CreateAttachment(const TQReference& ref, bool create) {
  return client_.CreateAttachment(ref, create);
}

void TKBClientInterface::AddHistory(std::uint8_t action, std::int32_t tag, const std::string& text,
                                    std::int32_t elapsed, const std::u16string& preparer, double when) {
  // The history keeps the preparer as code page 1252 text, so the wide name is converted before it
  // is handed on.
  client_.AddHistoryEvent(action, tag, text, elapsed, platform::cp1252::FromUtf16(preparer), when);
}

void TKBClientInterface::AddHistoryOfPreparer(std::uint8_t action, std::int32_t tag, const std::string& text,
                                              double when) {
  com::ComPtr<IKBGlobalOptions> options = client_.GlobalOptions();
  // The preparer is taken from the global options, and the elapsed time is fixed at 0. Without
  // options the event is still recorded, with an empty preparer.
  client_.AddHistoryEvent(action, tag, text, 0, options ? options->GetOptionText(kPreparerOptionText) : std::string(),
                          when);
}

void TKBClientInterface::AddAuditText(const std::string& text, const TQReference& ref, std::uint8_t category) {
  client_.AddAuditText(text, ref, category);
}

// This says yes for any argument. Whether a particular form may be printed is answered by
// IsFormBlocked.
bool TKBClientInterface::CanPrint(std::int32_t) { return true; }

// The options' next invoice number becomes the client's; when the options
// ask for it, the number they keep is raised for the next return.
void TKBClientInterface::AssignInvoiceNumber() {
  com::ComPtr<IKBGlobalOptions> options = client_.GlobalOptions();
  // Without options there is no number to give out, and the client keeps the invoice number it
  // has.
  if (!options) return;
  const std::string number = options->GetNextInvoiceNumber();
  // The client must receive the number as read, before it is raised: if the options hold 1041,
  // this client gets 1041 and only the options move on. Reading it again after the raise would
  // skip a number.
  Set_InvoiceNumber(platform::cp1252::ToUtf16(number));
  if (options->GetRaiseInvoiceNumber()) options->SetNextInvoiceNumber(RaiseInvoiceNumber(number));
}

// --- 10: hooks and snapshots ---------------------------------------------------

std::int32_t TKBClientInterface::GetExtraValue(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return 0; }
void TKBClientInterface::SpareHookA() {}

std::int32_t TKBClientInterface::GetIntegerListA(std::vector<std::int32_t>& list) {
  // The list is replaced by a single 0, whatever it held before, so a caller that reads the first
  // element finds one. GetIntegerListB relies on the same behaviour.
  list.assign(1, 0);
  return 0;
}

std::int32_t TKBClientInterface::GetIntegerListB(std::vector<std::int32_t>& list) { return GetIntegerListA(list); }

// With a template client, the snapshot is written in the layout of that
// client's form set.
void TKBClientInterface::FillSnapShot(TSnapShotAbstract* snapShot, std::uint8_t type, IKBClient* source) {
  auto* own = dynamic_cast<TSnapShot*>(snapShot);
  // Only the client's own snapshot class can be filled. A null pointer or another implementation
  // of the abstract type is left untouched.
  if (own == nullptr) return;
  IKBFormSet* templateSet = source != nullptr ? source->GetFormSet() : nullptr;
  // A missing source and a source without a form set are treated alike: the snapshot is then
  // written in this client's own layout.
  if (templateSet == nullptr) {
    client_.FillSnapShot(*own, type);
    return;
  }
  // The template lives on the stack until this call ends, so FillSnapShot may use the pointer
  // while it runs but must not store it.
  const TSnapShotTemplate snapShotTemplate = SnapShotTemplateOf(*templateSet);
  client_.FillSnapShot(*own, type, &snapShotTemplate);
}

void TKBClientInterface::SpareHookB() {}

// The document passes to the caller, who owns the stream from then on.
std::unique_ptr<TMemoryStream> TKBClientInterface::BuildFilingDocument(TXMLDocumentParameters* parameters) {
  return client_.BuildFilingDocument(parameters);
}

// The whole block is cleared, so the caller never reads leftovers from its own buffer.
void TKBClientInterface::GetInfoBlock(std::uint8_t (&block)[64]) { std::fill(std::begin(block), std::end(block), 0); }
void TKBClientInterface::GetInfoFlags(std::uint8_t (&flags)[4]) { std::fill(std::begin(flags), std::end(flags), 0); }

void TKBClientInterface::GetCapabilities(TClientCapabilities& capabilities) { client_.GetCapabilities(capabilities); }

// --- 20: forms and copies --------------------------------------------------------

void TKBClientInterface::CarryForwardFromClient(TKBClient* prior) { client_.CarryForwardFromClient(prior); }

void TKBClientInterface::RemoveEmptyAttachment(const TQReference& ref, TAttachmentAbstract* attachment) {
  // An attachment that is null or of another class fails the cast, and nothing is removed.
  if (auto* own = dynamic_cast<TAttachment*>(attachment)) client_.RemoveEmptyAttachment(ref, own);
}

bool TKBClientInterface::CopyHoldsUserEntries(std::int32_t groupIndex, std::int16_t copy) {
  return client_.CopyHoldsUserEntries(groupIndex, copy);
}

std::int16_t TKBClientInterface::EnsureFormCopy(std::int32_t formNo, std::int16_t copy) {
  return client_.EnsureFormCopy(formNo, copy);
}

std::int16_t TKBClientInterface::EnsureFormCopyByIndex(std::int32_t structureIndex, std::int16_t copy) {
  return client_.EnsureFormCopyByIndex(structureIndex, copy);
}

void TKBClientInterface::RemoveForm(const TFormRef& key) { client_.RemoveForm(key); }
void TKBClientInterface::ResetFormFlags(const TFormRef& key) { client_.ResetFormFlags(key); }
std::string TKBClientInterface::GetTextHookE() { return {}; }
std::string TKBClientInterface::GetRegionCode(std::int32_t index) { return client_.GetRegionCode(index); }
std::string TKBClientInterface::GetIndexedText(std::int32_t) { return {}; }
void TKBClientInterface::SpareHookC() {}

// --- 30 --------------------------------------------------------------------------

std::int32_t TKBClientInterface::RunPlugIn(const std::string& name, std::int16_t parameter) {
  TFieldPlugIn* plugIn = GetPlugIn(name);
  // The result 0 can mean that no such plug-in exists or that it ran and returned 0; a caller that
  // needs to know asks GetPlugIn first.
  return plugIn ? plugIn->Run(1, this, parameter) : 0;
}

void TKBClientInterface::DeleteFormCopy(std::int32_t combinationIndex, std::int16_t copy, bool recalculate) {
  client_.DeleteFormCopy(combinationIndex, copy, recalculate);
}

void TKBClientInterface::DeleteFormCopyByNo(const TFormRef& key) {
  TFormInformationAbstract* def = client_.Definitions().GetFormInfo(key.FormNo);
  // A form's group id doubles as its combination index. Both the form and that combination must
  // exist, otherwise nothing is deleted.
  if (!def || !client_.Definitions().GetCombination(def->GetGroupId())) return;
  // The key's SlipNo is the copy to delete. Unlike DeleteFormCopy, this way leaves no choice about
  // recalculating: it is requested each time.
  client_.DeleteFormCopy(def->GetGroupId(), key.SlipNo, true);
}

bool TKBClientInterface::DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) {
  return client_.DeleteTableRow(groupIndex, copy, static_cast<std::int16_t>(row));
}

void TKBClientInterface::ShowFormNotice(const TQReference& ref) {
  IKBServices* services = client_.Host().Services;
  TFieldDictionaryItem* def = client_.Definitions().FindFieldInfo(ref);
  // A NotificationId of 0 means the field has no notice to show. An unknown field or a host
  // without services also ends the call quietly.
  if (!services || !def || def->NotificationId == 0) return;
  // The message record is a temporary that lasts only until Deliver returns, so a receiver has to
  // copy what it wants to keep.
  msg::Deliver(*services, &IKBServices::SendMainWindowMessage, msg::TShowFormNotice{this, def->NotificationId});
}

bool TKBClientInterface::IsFormBlocked(TFormInformationAbstract* formDef, std::string& message) {
  if (!formDef) return false;
  if (formDef->GetFormFlags() & kFormNotPrintable) {
    // A message the caller has already filled in is kept; the standard text goes in only when it
    // is empty.
    if (message.empty()) message = Message(kMsgFormsNotPrintable);
    return true;
  }
  // A form is blocked when it shares no category bit with the client's mask. With mask 3, category
  // bits 4 are blocked and bits 6 are not, since 6 and 3 share bit 2. This case sets no message,
  // so a true result can come with empty text.
  return (formDef->GetCategoryBits() & GetFormMask()) == 0;
}

std::int32_t TKBClientInterface::GetFormMask() { return client_.Definitions().GetCategoryMask(); }

TAttachmentAbstract* TKBClientInterface::FindAttachment(const TQReference& ref) { return client_.FindAttachment(ref); }

Variant TKBClientInterface::GetEmptyVariant() { return Variant(); }

std::unique_ptr<TKBCollection> TKBClientInterface::CollectGroupItems() {
  auto items = std::make_unique<TKBCollection>();
  // The collection only borrows its items, which remain with the client's groups. This is set
  // before anything is added, so that releasing the collection doesn't free attachments still in
  // use.
  items->SetOwnership(kOwnsNothing);
  TGroupCollection& groups = client_.GetGroups();
  for (std::int32_t n = 0; n < groups.Count(); ++n) groups.Group(n)->CollectAttachments(*items);
  return items;
}

// --- 40: audit -------------------------------------------------------------------

std::string TKBClientInterface::GetFieldAuditText(const TQReference& ref) { return client_.GetFieldAuditText(ref); }

void TKBClientInterface::GetAuditDetails(const TAuditRef& entry, std::string& heading, std::int16_t divisions,
                                         std::int32_t maxLength, std::string& name, std::string& location) {
  client_.GetAuditDetails(entry, heading, divisions, maxLength, name, location);
}

void TKBClientInterface::GetAuditDetailsByIndex(std::int32_t index, std::string& heading, std::int16_t divisions,
                                                std::int32_t maxLength, std::string& name, std::string& location) {
  TAuditList& list = client_.AuditList();
  // An index outside the list leaves heading, name and location as they were, so the caller should
  // clear them beforehand.
  if (index < 0 || index >= list.Count()) return;
  client_.GetAuditDetails(*list.Entry(index), heading, divisions, maxLength, name, location);
}

TAuditList* TKBClientInterface::GetAuditList() { return &client_.AuditList(); }

std::int16_t TKBClientInterface::GetAuditCategories() {
  return static_cast<std::int16_t>(client_.GetAuditCategories());
}

std::string TKBClientInterface::GetTextHookA() { return {}; }
std::string TKBClientInterface::GetTextHookB() { return client_.GetTextHookB(); }
std::string TKBClientInterface::GetTextHookC() { return client_.GetTextHookC(); }
std::int32_t TKBClientInterface::GetChangeSource() { return client_.GetChangeSource(); }

// --- 50 --------------------------------------------------------------------------

Variant TKBClientInterface::Get_Field(const std::u16string& code) { return client_.GetFieldByCode(code); }

TKBCollection* TKBClientInterface::GetHistoryRecords() {
  TClientInformation* information = client_.Information();
  return information ? &information->History() : nullptr;
}

TClientHistoryRecord TKBClientInterface::GetLastHistoryRecord(std::uint8_t action) {
  TClientInformation* information = client_.Information();
  if (!information) return {};
  TClientHistory& history = information->History();
  // The search runs from the end, so the record with the highest position wins: for actions 2, 5,
  // 2 a request for 2 returns the third record.
  for (std::int32_t n = history.Count() - 1; n >= 0; --n) {
    // The record is returned by value, so it stays valid when the history changes later. If
    // nothing matches, the caller gets an empty record instead of an error.
    if (history.Record(n)->Action == action) return *history.Record(n);
  }
  return {};
}

std::string TKBClientInterface::GetTaxReference() { return client_.GetTaxReference(); }

TKBVariant* TKBClientInterface::GetInformationValue(std::int32_t item) {
  TClientInformation* information = client_.Information();
  // This is the range-checked counterpart of Info: numbers from 0 up to, but not including,
  // kClientInfoItemLimit are accepted, and others give null.
  return information && item >= 0 && item < kClientInfoItemLimit ? &information->Item(item) : nullptr;
}

std::string TKBClientInterface::GetClientName() { return client_.GetClientName(); }
std::int16_t TKBClientInterface::GetClientNumber() { return client_.GetClientNumber(); }

TClientPrintJobAbstract* TKBClientInterface::CreatePrintJob(const std::string& name, TPrintJobAbstract* job) {
  // The cast turns a job of any other class into null, so CreatePrintJob has to cope with having
  // no job to start from.
  return client_.CreatePrintJob(name, dynamic_cast<TClientPrintJob*>(job));
}

TClientPrintJobListAbstract* TKBClientInterface::GetPrintJobs(bool keep) { return &client_.GetPrintJobs(keep); }

// --- 70 --------------------------------------------------------------------------

IClientEvaluator* TKBClientInterface::GetEvaluator() { return client_.Evaluator(); }
TFormSelectionList* TKBClientInterface::GetFormSelection() { return &client_.FormSelection(); }

TFileFormRecord* TKBClientInterface::FindFormRecord(const TFormRef& key, bool create) {
  return client_.FindFormRecord(key, create);
}

std::uint16_t TKBClientInterface::GetClientFlags() { return client_.ClientFlags; }

TFieldPlugIn* TKBClientInterface::GetPlugIn(const std::string& name) {
  IKBFormSet* formSet = client_.Host().FormSet;
  TPlugInRegistry* registry = formSet ? formSet->GetPlugInRegistry() : nullptr;
  // The order of the tests matters: the registry must exist before Find is called, and only a name
  // that Find knows reaches GetInstance. Null covers every failure, and RunPlugIn and
  // GetFieldPlugInText both rely on that.
  if (name.empty() || !registry || !registry->Find(name)) return nullptr;
  return registry->GetInstance(name);
}

std::string TKBClientInterface::GetFieldCode(const TQReference& ref, bool useAlias) {
  IKBFormSet* formSet = client_.Host().FormSet;
  // The useAlias choice takes effect only through the form set. Without one, the client's own code
  // for the field is returned and the flag is ignored.
  return formSet ? formSet->GetFieldReferenceText(ref, useAlias) : client_.GetFieldCode(ref);
}

TFormRef TKBClientInterface::ResolveFieldCode(const std::string& code, const std::string& text) {
  return client_.ResolveFieldCode(code, text);
}

TClientColours TKBClientInterface::GetClientColours(std::int32_t index) { return client_.GetClientColours(index); }

std::int32_t TKBClientInterface::FindFormIndex(const std::string& shortName, std::int16_t copy,
                                               bool searchAlternatives) {
  return client_.FindFormIndex(shortName, copy, searchAlternatives);
}

TFormInformationAbstract* TKBClientInterface::GetFormDef(std::int32_t formNo) {
  return client_.Definitions().GetFormInfo(formNo);
}

// --- 80 --------------------------------------------------------------------------

std::string TKBClientInterface::GetFormCaption(std::int32_t kind, std::int32_t number, std::int32_t language,
                                               std::int32_t flags, std::int16_t copy) {
  IKBFormSet* formSet = client_.Host().FormSet;
  // Captions come from the form set, so a client without one has only empty captions, and
  // GetFormCaptionEx inherits this.
  if (!formSet) return {};
  return formSet->GetFieldLocationText(kind, number, static_cast<std::uint16_t>(copy),
                                       static_cast<std::uint32_t>(flags), language, this);
}

std::string TKBClientInterface::GetPrintBlockMessage(std::int32_t) { return {}; }
IKBFormSet* TKBClientInterface::GetFormSet() { return client_.Host().FormSet; }

IKBLanguageSet* TKBClientInterface::GetLanguageSet() {
  IKBFormSet* formSet = client_.Host().FormSet;
  // Null means that no form set is attached, or that it has no language set to offer; GetStrings
  // passes both cases on as null.
  return formSet ? formSet->GetLanguageSet(-1, true) : nullptr;
}

IKBManifest* TKBClientInterface::GetManifest() {
  IKBFile* file = client_.Host().File;
  return file ? file->GetManifest() : nullptr;
}
std::u16string TKBClientInterface::Get_InvoiceNumber() { return InfoWide(ciInvoiceNumber); }
std::int64_t TKBClientInterface::GetIRMark() { return client_.GetIRMark(); }
TGroupCollection* TKBClientInterface::GetGroups() { return &client_.GetGroups(); }
std::int32_t TKBClientInterface::SpareHookD() { return 0; }

std::string TKBClientInterface::GetFieldPlugInText(TFieldDictionaryItem* fieldDef) {
  // An undefined field gives empty text. A field without a plug-in name needs no check of its own,
  // since GetPlugIn answers null for an empty name.
  if (!fieldDef) return {};
  TFieldPlugIn* plugIn = GetPlugIn(fieldDef->PlugInName);
  std::string text = plugIn ? plugIn->GetDisplayText(this, *fieldDef) : std::string();
  // Without a plug-in text the definition's own picture stands.
  return text.empty() ? fieldDef->EditMask : text;
}

// --- 90 --------------------------------------------------------------------------

std::string TKBClientInterface::GetHistoryComment() { return client_.HistoryComment; }

TFormRef TKBClientInterface::GetAdjacentForm(const TFormRef& key, bool forward) {
  TFileFormRecord* record = client_.FindFormRecord(key, false);
  // The lookup doesn't create a record, so asking for the neighbour of an unrecorded form gives
  // NoForm and leaves the client unchanged.
  if (!record) return NoForm();
  TFormOrderList& order = client_.FormOrder();
  std::int32_t index = order.IndexOf(record);
  const bool listed = index >= 0;
  // A record that isn't in the order still has a place where it would belong, and Search supplies
  // that position as the starting point.
  if (!listed) order.Search(record, index);
  // A listed record at 4 starts at 5 going forward and 3 going back. An unlisted one that belongs
  // at 4 starts at 4 going forward, because the entry there already follows it, and at 3 going
  // back.
  std::int32_t n = forward ? (listed ? index + 1 : index) : index - 1;
  for (; n >= 0 && n < order.Count(); n += forward ? 1 : -1) {
    TFileFormRecord* candidate = order.Record(n);
    TFormInformationAbstract* def = client_.Definitions().GetFormInfo(candidate->FormNo);
    // Candidates without a definition, of an excluded kind, or sharing no category bit with the
    // form mask are stepped over; the walk goes on instead of ending.
    if (!def || def->GetFormKind() >= kFormKindAuditList || (def->GetCategoryBits() & GetFormMask()) == 0) continue;
    // The definition is passed along to save a second lookup, and the candidate's own numbers form
    // the key.
    if (IsFormIncludedByNo(def, candidate->FormNo, kConditionMaskShown, candidate->CopyNo)) {
      return FormRefOf(candidate->FormNo, candidate->CopyNo);
    }
  }
  // The walk doesn't wrap around: beyond the first or last suitable form the answer is NoForm.
  return NoForm();
}

TKBClient* TKBClientInterface::GetClientObject() { return &client_; }
IKBFile* TKBClientInterface::GetFile() { return client_.Host().File; }
std::string TKBClientInterface::GetPrintHeading(std::int32_t headingArgument, std::uint8_t dateFlag,
                                                std::uint16_t languageId) {
  return client_.GetPrintHeading(headingArgument, dateFlag, languageId);
}
std::u16string TKBClientInterface::Get_Partner() { return InfoWide(ciPartner); }
WordBool TKBClientInterface::GetInfoFlagA() { return InfoFlag(ciInfoFlagA); }
std::u16string TKBClientInterface::Get_Preparer() { return InfoWide(ciPreparer); }
// The source name is held as code page 1252 text and widened on each call, so the caller gets a
// string of its own.
std::u16string TKBClientInterface::GetSourceFileName() { return platform::cp1252::ToUtf16(client_.SnapShotSource); }
bool TKBClientInterface::GetHasPrintJobs() { return client_.HasPrintJobs; }
