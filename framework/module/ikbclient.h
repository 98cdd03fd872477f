// IKBClient: the interface of one client (taxpayer) of an open return,
// through which the main program (viewer, main window, printing, filing) and
// the module's own objects reach the client's data, forms, audits, history
// and snapshots. The calculation module's client class implements it.
//
// Conventions of the C++ form (as in ikbmodule.h and ikbfileheader.h):
// - Operations keep their fixed order.
// - "Wide" texts are UTF-16, other texts Windows-1252.
// - Safe-call operations return their value; their exceptions travel to
//   the caller, who turns them into error results. Plain operations let
//   exceptions pass as well.
// - Out values, and "var" texts that only deliver a result, are returned;
//   a "var" argument that is also read is a reference.
// - Interface and object pointers that operations answer are borrowed (no
//   reference added); they stay valid while the client lives. Objects the
//   text says the caller frees are handed over as std::unique_ptr.
// - A form definition is a TFormInformationAbstract; a field's definition
//   is its dictionary item (TFieldDictionaryItem).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/fieldref.h"
#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/variant.h"
#include "platform/com/unknown.h"

class IClientEvaluator;
class IKBFile;
class IKBFormSet;
class IKBLanguageSet;
class IKBManifest;
class ISingleGroup;
class TAttachmentAbstract;
class TAuditList;
struct TAuditRef;
class TClientPrintJobAbstract;
class TClientPrintJobListAbstract;
class TFieldPlugIn;
class TFormInformationAbstract;
class TKBCollection;
class TKBVariant;
class TMemoryStream;
class TPrintJobAbstract;
class TSnapShotAbstract;
class TSparseStrings;
class TTopicStackAbstract;
struct TClientHistoryRecord;
struct TFieldDictionaryItem;

// The client's objects that only the module's classes know; reached through
// the interface as opaque pointers.
struct TFileFormRecord;        // one form copy's record in the form selection
class TFormSelectionList;      // the client's form records
class TGroupCollection;        // the client's field groups
class TKBClient;               // the client object itself
class TSFDFormListAbstract;    // the SFD forms
class TSnapShotList;           // the client's snapshots
class TXMLDocumentParameters;  // the host's filing-document parameters
class TRowMapper;              // the caller's row mapping of MapRowIndex

// The 80-bit capability set of GetCapabilities: bit n is bit n mod 8 of
// byte n div 8.
using TClientCapabilities = std::array<std::uint8_t, 10>;

// Member n (0 to 79) of a capability set.
inline void IncludeCapability(TClientCapabilities& set, int member) {
  set[static_cast<std::size_t>(member / 8)] |= static_cast<std::uint8_t>(1u << (member % 8));
}
inline bool CapabilityIncluded(const TClientCapabilities& set, int member) {
  return (set[static_cast<std::size_t>(member / 8)] & (1u << (member % 8))) != 0;
}

// The four colours of GetClientColours.
struct TClientColours {
  std::int32_t Colour[4] = {};
};

// The categories of HasNoAuditMessages that stand for the client's default
// message categories.
inline constexpr std::int32_t kDefaultAuditCategories = -1;

// One item of FindLinkedGroupOfList: a packed field code and its flag word.
struct TLinkedFieldItem {
  std::int32_t FieldCode = 0;
  std::uint16_t Flags = 0;
};

class IKBClient : public IUnknown {
 public:
  static constexpr GUID kIid = IID_IKBClient;

  // 3
  virtual void SetChangeSource(std::int32_t source) = 0;
  virtual TAttachmentAbstract* CreateAttachment(const TQReference& ref, bool create) = 0;
  virtual void AddHistory(std::uint8_t action, std::int32_t tag, const std::string& text, std::int32_t elapsed,
                          const std::u16string& preparer, double when) = 0;
  virtual void AddHistoryOfPreparer(std::uint8_t action, std::int32_t tag, const std::string& text, double when) = 0;
  virtual void AddAuditText(const std::string& text, const TQReference& ref, std::uint8_t category) = 0;
  virtual bool CanPrint(std::int32_t source) = 0;
  virtual void AssignInvoiceNumber() = 0;
  // 10
  virtual std::int32_t GetExtraValue(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) = 0;
  virtual void SpareHookA() = 0;
  virtual std::int32_t GetIntegerListA(std::vector<std::int32_t>& list) = 0;
  virtual std::int32_t GetIntegerListB(std::vector<std::int32_t>& list) = 0;
  virtual void FillSnapShot(TSnapShotAbstract* snapShot, std::uint8_t type, IKBClient* source) = 0;
  virtual void SpareHookB() = 0;
  // The filing document of the return; null when there is nothing to file.
  virtual std::unique_ptr<TMemoryStream> BuildFilingDocument(TXMLDocumentParameters* parameters) = 0;
  virtual void GetInfoBlock(std::uint8_t (&block)[64]) = 0;
  virtual void GetInfoFlags(std::uint8_t (&flags)[4]) = 0;
  virtual void GetCapabilities(TClientCapabilities& capabilities) = 0;
  // 20
  virtual void CarryForwardFromClient(TKBClient* prior) = 0;
  virtual void RemoveEmptyAttachment(const TQReference& ref, TAttachmentAbstract* attachment) = 0;
  virtual std::int16_t EnsureFormCopy(std::int32_t formNo, std::int16_t copy) = 0;
  virtual std::int16_t EnsureFormCopyByIndex(std::int32_t structureIndex, std::int16_t copy) = 0;
  virtual void RemoveForm(const TFormRef& key) = 0;
  virtual void ResetFormFlags(const TFormRef& key) = 0;
  virtual std::string GetTextHookE() = 0;
  virtual std::string GetRegionCode(std::int32_t index) = 0;
  virtual std::string GetIndexedText(std::int32_t index) = 0;
  virtual void SpareHookC() = 0;
  // 30
  virtual std::int32_t RunPlugIn(const std::string& name, std::int16_t parameter) = 0;
  virtual void DeleteFormCopy(std::int32_t combinationIndex, std::int16_t copy, bool recalculate) = 0;
  virtual void DeleteFormCopyByNo(const TFormRef& key) = 0;
  virtual bool DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) = 0;
  virtual void ShowFormNotice(const TQReference& ref) = 0;
  virtual bool IsFormBlocked(TFormInformationAbstract* formDef, std::string& message) = 0;
  virtual std::int32_t GetFormMask() = 0;
  virtual TAttachmentAbstract* FindAttachment(const TQReference& ref) = 0;
  virtual Variant GetEmptyVariant() = 0;
  // A new non-owning collection of every group's attachments; the caller frees it.
  virtual std::unique_ptr<TKBCollection> CollectGroupItems() = 0;
  // 40
  virtual std::string GetFieldAuditText(const TQReference& ref) = 0;
  virtual void GetAuditDetails(const TAuditRef& entry, std::string& heading, std::int16_t divisions,
                               std::int32_t maxLength, std::string& name, std::string& location) = 0;
  virtual void GetAuditDetailsByIndex(std::int32_t index, std::string& heading, std::int16_t divisions,
                                      std::int32_t maxLength, std::string& name, std::string& location) = 0;
  virtual TAuditList* GetAuditList() = 0;
  virtual std::int16_t GetAuditCategories() = 0;
  virtual std::string GetTextHookA() = 0;
  virtual std::string GetTextHookB() = 0;
  virtual std::string GetTextHookC() = 0;
  virtual std::int32_t GetChangeSource() = 0;
  virtual Amount Get_ChequeIssued() = 0;
  // 50
  virtual Amount Get_ChequeReceived() = 0;
  virtual Variant Get_Field(const std::u16string& code) = 0;
  virtual TKBCollection* GetHistoryRecords() = 0;
  // The last record of that action; a zeroed record when none.
  virtual TClientHistoryRecord GetLastHistoryRecord(std::uint8_t action) = 0;
  virtual std::string GetTaxReference() = 0;
  virtual TKBVariant* GetInformationValue(std::int32_t item) = 0;
  virtual std::string GetClientName() = 0;
  virtual std::int16_t GetClientNumber() = 0;
  virtual TClientPrintJobAbstract* CreatePrintJob(const std::string& name, TPrintJobAbstract* job) = 0;
  virtual TClientPrintJobListAbstract* GetPrintJobs(bool keep) = 0;
  // 60
  virtual std::int32_t Get_ClientStatus() = 0;
  virtual WordBool GetLocked() = 0;
  virtual std::int32_t GetCurrentSnapShot() = 0;
  virtual WordBool Get_Discounted() = 0;
  virtual std::u16string Get_DocumentControlNumber() = 0;
  virtual std::int32_t Get_EditTime() = 0;
  virtual std::vector<std::int32_t> GetEFILEErrorNumbers() = 0;
  virtual WordBool Get_EFILEKeepErrors() = 0;
  virtual std::int32_t Get_EFILEStatus() = 0;
  virtual std::u16string GetWideTextHook() = 0;
  // 70
  virtual IClientEvaluator* GetEvaluator() = 0;
  virtual TFormSelectionList* GetFormSelection() = 0;
  virtual TFileFormRecord* FindFormRecord(const TFormRef& key, bool create) = 0;
  virtual std::uint16_t GetClientFlags() = 0;
  virtual TFieldPlugIn* GetPlugIn(const std::string& name) = 0;
  virtual std::string GetFieldCode(const TQReference& ref, bool useAlias) = 0;
  virtual TFormRef ResolveFieldCode(const std::string& code, const std::string& text) = 0;
  virtual TClientColours GetClientColours(std::int32_t index) = 0;
  // The form number of the form (or alternative code) ShortName for Copy;
  // negative when there is none.
  virtual std::int32_t FindFormIndex(const std::string& shortName, std::int16_t copy, bool searchAlternatives) = 0;
  virtual TFormInformationAbstract* GetFormDef(std::int32_t formNo) = 0;
  // 80
  virtual std::string GetFormCaption(std::int32_t kind, std::int32_t number, std::int32_t language, std::int32_t flags,
                                     std::int16_t copy) = 0;
  virtual std::string GetPrintBlockMessage(std::int32_t index) = 0;
  virtual IKBFormSet* GetFormSet() = 0;
  virtual IKBLanguageSet* GetLanguageSet() = 0;
  virtual IKBManifest* GetManifest() = 0;
  virtual std::u16string Get_InvoiceNumber() = 0;
  virtual std::int64_t GetIRMark() = 0;
  virtual TGroupCollection* GetGroups() = 0;
  virtual std::int32_t SpareHookD() = 0;
  virtual std::string GetFieldPlugInText(TFieldDictionaryItem* fieldDef) = 0;
  // 90
  virtual std::string GetHistoryComment() = 0;
  virtual TFormRef GetAdjacentForm(const TFormRef& key, bool forward) = 0;
  virtual TKBClient* GetClientObject() = 0;
  virtual IKBFile* GetFile() = 0;
  // The heading of the client's printed pages; with dateFlag 1 it carries
  // the date of printing.
  virtual std::string GetPrintHeading(std::int32_t headingArgument, std::uint8_t dateFlag,
                                      std::uint16_t languageId) = 0;
  virtual std::u16string Get_Partner() = 0;
  virtual WordBool GetInfoFlagA() = 0;
  virtual std::u16string Get_Preparer() = 0;
  virtual std::u16string GetSourceFileName() = 0;
  virtual bool GetHasPrintJobs() = 0;
  // 100
  virtual Amount GetInfoAmountG() = 0;
  virtual TSparseStrings* GetStrings() = 0;
  virtual std::uint8_t GetReviewMark(const TQReference& ref) = 0;
  virtual std::int32_t Get_SENDStatus() = 0;
  virtual std::int32_t Get_SessionTime() = 0;
  virtual TSFDFormListAbstract* GetSFDForms() = 0;
  virtual TSnapShotAbstract* GetSnapShot(std::int32_t index) = 0;
  virtual TSnapShotList* GetSnapShots() = 0;
  virtual std::string GetReferenceText() = 0;
  virtual TTopicStackAbstract* GetTopicStack() = 0;
  // 110
  virtual std::int32_t SpareHookF(std::int32_t a, std::int32_t b) = 0;
  virtual IKBClient* GetSpouse() = 0;
  virtual std::string GetFormCaptionEx(std::int32_t kind, std::int32_t number, std::int32_t language,
                                       std::int32_t flags, std::int16_t copy) = 0;
  virtual std::int64_t GetInfoIntegerA() = 0;
  virtual std::int64_t GetInfoIntegerB() = 0;
  virtual std::u16string Get_TP1DocumentControlNumber() = 0;
  virtual void GetInfoArrayF(std::vector<std::string>& list) = 0;
  virtual WordBool GetInfoFlagB() = 0;
  virtual std::int32_t GetInfoValueE() = 0;
  virtual std::int64_t GetInfoIntegerC() = 0;
  // 120
  virtual std::int64_t GetInfoIntegerD() = 0;
  virtual std::string GetDisplayName() = 0;
  virtual std::int32_t GetPeriodEnd() = 0;
  virtual std::int32_t GetPeriodStart() = 0;
  virtual ISingleGroup* GetFieldGroup(const TQReference& ref, bool create) = 0;
  virtual std::int16_t GetCopyCount(std::int32_t combinationIndex) = 0;
  virtual std::int16_t GetGroupCopyCount(std::int32_t groupIndex) = 0;
  virtual void DeleteCopy(std::int32_t groupIndex, std::int16_t copy) = 0;
  virtual std::int32_t GetAuditState(std::int32_t categories, std::int32_t divisions, bool signOff) = 0;
  virtual std::int32_t GetValidCopy(std::int32_t formNo, std::int16_t copy) = 0;
  // 130
  virtual void SpareHookG(std::int32_t a, std::int32_t b) = 0;
  virtual std::uint8_t GetFormPrintState(TFileFormRecord* item, std::int32_t selectionType) = 0;
  virtual bool InsertRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) = 0;
  virtual bool IsFormIncluded(TFileFormRecord* item, std::uint8_t mask) = 0;
  // Whether the form copy is included for the condition mask; FormDef may be
  // null (looked up from FormNo).
  virtual bool IsFormIncludedByNo(TFormInformationAbstract* formDef, std::int32_t formNo, std::uint8_t mask,
                                  std::int16_t copy) = 0;
  virtual bool IsFormUsed(const TFormRef& key) = 0;
  virtual std::int32_t GetUsedRowCount(std::int32_t groupIndex, std::int16_t copy) = 0;
  virtual void SetFormMarked(TFileFormRecord* record, bool marked) = 0;
  virtual void SetFormIncluded(const TFormRef& key, bool included) = 0;
  virtual void SetFormIncludedByField(const TQReference& ref, bool included) = 0;
  // 140
  virtual void NotifyGroups() = 0;
  virtual std::int32_t PrepareViewer(void* viewer) = 0;
  virtual void NotifyPrinting() = 0;
  virtual bool IsFormLocked(std::int32_t formNo, std::int16_t copy) = 0;
  virtual bool HasNoAuditMessages(std::int32_t categories) = 0;
  virtual void Set_ChequeReceived(Amount value) = 0;
  virtual void Set_ClientStatus(std::int32_t value) = 0;
  virtual void SetLocked(WordBool value) = 0;
  virtual void SetCurrentSnapShot(std::int32_t index) = 0;
  virtual void Set_Discounted(WordBool value) = 0;
  // 150
  virtual void Set_DocumentControlNumber(const std::u16string& value) = 0;
  virtual void Set_EditTime(std::int32_t value) = 0;
  virtual void Set_EFILEKeepErrors(WordBool value) = 0;
  virtual void Set_EFILEStatus(std::int32_t value) = 0;
  virtual void Set_InvoiceNumber(const std::u16string& value) = 0;
  virtual void SetHistoryComment(const std::string& text) = 0;
  virtual void Set_Partner(const std::u16string& value) = 0;
  virtual void SetInfoFlagA(WordBool value) = 0;
  virtual void Set_Preparer(const std::u16string& value) = 0;
  virtual void SetHasPrintJobs(bool value) = 0;
  // 160
  virtual void SetReviewMark(const TQReference& ref, std::uint8_t mark) = 0;
  virtual void Set_SENDStatus(std::int32_t value) = 0;
  virtual void Set_SessionTime(std::int32_t value) = 0;
  virtual void SetInfoIntegerA(std::int32_t value) = 0;
  virtual void SetInfoIntegerB(std::int32_t value) = 0;
  virtual void Set_TP1DocumentControlNumber(const std::u16string& value) = 0;
  virtual void SetInfoFlagB(WordBool value) = 0;
  virtual void SetInfoValueE(std::int32_t value) = 0;
  virtual void SetInfoIntegerC(std::int32_t value) = 0;
  virtual void SetInfoIntegerD(std::int32_t value) = 0;
  // 170
  virtual std::int32_t GetRowCount(std::int32_t groupIndex, std::int16_t copy) = 0;
  virtual std::string GetTextHookD(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
  virtual std::string MakeClientFileName(const std::string& extension) = 0;
  virtual TSnapShotAbstract* AddSnapShot(std::uint8_t type) = 0;
  virtual void TickEditTime() = 0;
  virtual void SpareHookH() = 0;
  virtual void SpareHookI(const std::string& text, std::int32_t a, std::int32_t b) = 0;
  // The form condition of the copy (framework/module/formcondition.h).
  virtual std::uint8_t CheckFormCondition(TFormInformationAbstract* formDef, std::int16_t copy) = 0;
  virtual std::int32_t FindLinkedGroup(std::int32_t fieldCode, std::int32_t formNo, std::int16_t& row,
                                       std::int16_t& copy, std::int32_t index, const TQReference& link) = 0;
  virtual std::int32_t FindLinkedGroupOfList(const std::vector<TLinkedFieldItem>& items, const TQReference& link,
                                             std::int16_t& row, std::int16_t& copy) = 0;
  // 180
  virtual std::int32_t MapRowIndex(std::int32_t& row, std::int32_t a, std::int32_t b, std::int32_t c,
                                   TRowMapper* mapper) = 0;
  virtual std::int32_t GetFormGroupIndex(TFieldDictionaryItem* fieldDef, TFormInformationAbstract*& formDef,
                                         std::int16_t copy) = 0;
  // Whether the copy of the group's copy family (every page of its form)
  // holds anything of the user's: a copy that holds nothing is no part of
  // the return, however it was opened.
  virtual bool CopyHoldsUserEntries(std::int32_t groupIndex, std::int16_t copy) = 0;

 protected:
  ~IKBClient() = default;
};
