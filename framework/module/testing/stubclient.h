// A client that answers every operation with nothing (null, 0, False, an
// empty text) and does nothing: tests derive from it and give the few
// answers the code under test asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/header/history.h"
#include "framework/module/ikbclient.h"
#include "framework/stream.h"
#include "framework/variant.h"

// Gives the client interface neutral bodies, so that a test class overrides just the operations
// the tested code reaches. The class has no fields: setters drop their value, getters give the
// same answer each time, and no method calls another. Overriding one method of a related pair or
// chain therefore leaves the others neutral, and a test has to override them together. Output
// parameters stay as the caller passed them, except the pointer in QueryInterface.
class StubClient : public IKBClient {
 public:
  virtual ~StubClient() = default;

  // Answers for IKBClient and IUnknown with the same pointer, without counting a reference. The
  // cast matters because the address goes out as void*: an object of a derived class with further
  // bases may start elsewhere than its IKBClient part. For another id the pointer becomes null,
  // and the result code is read from that.
  HRESULT QueryInterface(const GUID& iid, void** object) override {
    if (!object) return E_POINTER;
    *object = iid == IKBClient::kIid || iid == IUnknown::kIid ? static_cast<IKBClient*>(this) : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  // No count is kept, so releasing never deletes: the test owns the object and must keep it alive
  // while the tested code holds a pointer to it.
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  void SetChangeSource(std::int32_t) override {}
  TAttachmentAbstract* CreateAttachment(const TQReference&, bool) override { return nullptr; }
  void AddHistory(std::uint8_t, std::int32_t, const std::string&, std::int32_t, const std::u16string&,
                  double) override {}
  void AddHistoryOfPreparer(std::uint8_t, std::int32_t, const std::string&, double) override {}
  void AddAuditText(const std::string&, const TQReference&, std::uint8_t) override {}
  bool CanPrint(std::int32_t) override { return false; }
  void AssignInvoiceNumber() override {}
  // Empty braces value-initialize whatever the return type is: 0 for the integers, an empty text
  // for the strings, a null pointer for unique_ptr.
  std::int32_t GetExtraValue(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { return {}; }
  void SpareHookA() override {}
  // The answer is 0 and the vector is not cleared, so entries the caller had put in it are still
  // there afterwards.
  std::int32_t GetIntegerListA(std::vector<std::int32_t>&) override { return {}; }
  std::int32_t GetIntegerListB(std::vector<std::int32_t>&) override { return {}; }
  void FillSnapShot(TSnapShotAbstract*, std::uint8_t, IKBClient*) override {}
  void SpareHookB() override {}
  // An empty pointer, not an empty document: the caller must test it before reading the stream.
  std::unique_ptr<TMemoryStream> BuildFilingDocument(TXMLDocumentParameters*) override { return {}; }
  // The block is not written. A caller that passes an uninitialized array finds indeterminate
  // bytes in it afterwards, so it clears the array first or the test fills it in an override.
  void GetInfoBlock(std::uint8_t (&)[64]) override {}
  void GetInfoFlags(std::uint8_t (&)[4]) override {}
  void GetCapabilities(TClientCapabilities&) override {}
  void CarryForwardFromClient(TKBClient*) override {}
  void RemoveEmptyAttachment(const TQReference&, TAttachmentAbstract*) override {}
  // The answer does not follow the arguments: passing 2 as the second one still gives 0 back.
  std::int16_t EnsureFormCopy(std::int32_t, std::int16_t) override { return {}; }
  std::int16_t EnsureFormCopyByIndex(std::int32_t, std::int16_t) override { return {}; }
  void RemoveForm(const TFormRef&) override {}
  void ResetFormFlags(const TFormRef&) override {}
  std::string GetTextHookE() override { return {}; }
  std::string GetRegionCode(std::int32_t) override { return {}; }
  std::string GetIndexedText(std::int32_t) override { return {}; }
  void SpareHookC() override {}
  std::int32_t RunPlugIn(const std::string&, std::int16_t) override { return {}; }
  void DeleteFormCopy(std::int32_t, std::int16_t, bool) override {}
  void DeleteFormCopyByNo(const TFormRef&) override {}
  bool DeleteRow(std::int32_t, std::int16_t, std::int32_t) override { return false; }
  void ShowFormNotice(const TQReference&) override {}
  // Not blocked, and the text is left alone, so a reason from an earlier call would still stand in
  // a reused string.
  bool IsFormBlocked(TFormInformationAbstract*, std::string&) override { return false; }
  std::int32_t GetFormMask() override { return {}; }
  TAttachmentAbstract* FindAttachment(const TQReference&) override { return nullptr; }
  Variant GetEmptyVariant() override { return {}; }
  // Null rather than a collection without items, so a loop over the result needs a null check
  // first.
  std::unique_ptr<TKBCollection> CollectGroupItems() override { return {}; }
  std::string GetFieldAuditText(const TQReference&) override { return {}; }
  void GetAuditDetails(const TAuditRef&, std::string&, std::int16_t, std::int32_t, std::string&,
                       std::string&) override {}
  void GetAuditDetailsByIndex(std::int32_t, std::string&, std::int16_t, std::int32_t, std::string&,
                              std::string&) override {}
  TAuditList* GetAuditList() override { return nullptr; }
  std::int16_t GetAuditCategories() override { return {}; }
  std::string GetTextHookA() override { return {}; }
  std::string GetTextHookB() override { return {}; }
  std::string GetTextHookC() override { return {}; }
  // Stays 0 after SetChangeSource, as nothing stores the value. A test that checks the source
  // while the tested code has it changed overrides both methods.
  std::int32_t GetChangeSource() override { return {}; }
  Amount Get_ChequeIssued() override { return {}; }
  Amount Get_ChequeReceived() override { return {}; }
  Variant Get_Field(const std::u16string&) override { return {}; }
  TKBCollection* GetHistoryRecords() override { return nullptr; }
  // A default record returned by value, so there is no null to show that the history is empty.
  TClientHistoryRecord GetLastHistoryRecord(std::uint8_t) override { return {}; }
  std::string GetTaxReference() override { return {}; }
  TKBVariant* GetInformationValue(std::int32_t) override { return nullptr; }
  std::string GetClientName() override { return {}; }
  std::int16_t GetClientNumber() override { return {}; }
  TClientPrintJobAbstract* CreatePrintJob(const std::string&, TPrintJobAbstract*) override { return nullptr; }
  TClientPrintJobListAbstract* GetPrintJobs(bool) override { return nullptr; }
  std::int32_t Get_ClientStatus() override { return {}; }
  WordBool GetLocked() override { return {}; }
  std::int32_t GetCurrentSnapShot() override { return {}; }
  WordBool Get_Discounted() override { return {}; }
  std::u16string Get_DocumentControlNumber() override { return {}; }
  std::int32_t Get_EditTime() override { return {}; }
  // An empty vector, so a loop over the error numbers runs zero times.
  std::vector<std::int32_t> GetEFILEErrorNumbers() override { return {}; }
  WordBool Get_EFILEKeepErrors() override { return {}; }
  std::int32_t Get_EFILEStatus() override { return {}; }
  std::u16string GetWideTextHook() override { return {}; }
  IClientEvaluator* GetEvaluator() override { return nullptr; }
  TFormSelectionList* GetFormSelection() override { return nullptr; }
  TFileFormRecord* FindFormRecord(const TFormRef&, bool) override { return nullptr; }
  std::uint16_t GetClientFlags() override { return {}; }
  TFieldPlugIn* GetPlugIn(const std::string&) override { return nullptr; }
  std::string GetFieldCode(const TQReference&, bool) override { return {}; }
  TFormRef ResolveFieldCode(const std::string&, const std::string&) override { return {}; }
  TClientColours GetClientColours(std::int32_t) override { return {}; }
  // 0 for each name, known or not, which code that takes a negative result as "not found" reads as
  // a find. GetFormDef(0) still gives null, so a test that needs a form overrides both.
  std::int32_t FindFormIndex(const std::string&, std::int16_t, bool) override { return {}; }
  TFormInformationAbstract* GetFormDef(std::int32_t) override { return nullptr; }
  std::string GetFormCaption(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int16_t) override {
    return {};
  }
  std::string GetPrintBlockMessage(std::int32_t) override { return {}; }
  IKBFormSet* GetFormSet() override { return nullptr; }
  IKBLanguageSet* GetLanguageSet() override { return nullptr; }
  IKBManifest* GetManifest() override { return nullptr; }
  std::u16string Get_InvoiceNumber() override { return {}; }
  std::int64_t GetIRMark() override { return {}; }
  TGroupCollection* GetGroups() override { return nullptr; }
  std::int32_t SpareHookD() override { return {}; }
  std::string GetFieldPlugInText(TFieldDictionaryItem*) override { return {}; }
  std::string GetHistoryComment() override { return {}; }
  // The default reference, not the one passed in, whichever flag is given. A test of code that
  // walks from form to form must supply both the steps and the end of the walk.
  TFormRef GetAdjacentForm(const TFormRef&, bool) override { return {}; }
  TKBClient* GetClientObject() override { return nullptr; }
  // Null, so the client belongs to no file. StubFile::GetClient is null as well: a test that needs
  // the two joined overrides both sides.
  IKBFile* GetFile() override { return nullptr; }
  std::string GetPrintHeading(std::int32_t, std::uint8_t, std::uint16_t) override { return {}; }
  std::u16string Get_Partner() override { return {}; }
  WordBool GetInfoFlagA() override { return {}; }
  std::u16string Get_Preparer() override { return {}; }
  std::u16string GetSourceFileName() override { return {}; }
  bool GetHasPrintJobs() override { return false; }
  Amount GetInfoAmountG() override { return {}; }
  TSparseStrings* GetStrings() override { return nullptr; }
  std::uint8_t GetReviewMark(const TQReference&) override { return {}; }
  std::int32_t Get_SENDStatus() override { return {}; }
  std::int32_t Get_SessionTime() override { return {}; }
  TSFDFormListAbstract* GetSFDForms() override { return nullptr; }
  TSnapShotAbstract* GetSnapShot(std::int32_t) override { return nullptr; }
  TSnapShotList* GetSnapShots() override { return nullptr; }
  std::string GetReferenceText() override { return {}; }
  TTopicStackAbstract* GetTopicStack() override { return nullptr; }
  std::int32_t SpareHookF(std::int32_t, std::int32_t) override { return {}; }
  IKBClient* GetSpouse() override { return nullptr; }
  // Takes the same parameters as GetFormCaption but does not call it, so overriding that one
  // leaves this text empty.
  std::string GetFormCaptionEx(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int16_t) override {
    return {};
  }
  // 64 bits wide, while SetInfoIntegerA takes 32, and B, C and D differ in the same way. An
  // override that stores the set value has to widen it.
  std::int64_t GetInfoIntegerA() override { return {}; }
  std::int64_t GetInfoIntegerB() override { return {}; }
  std::u16string Get_TP1DocumentControlNumber() override { return {}; }
  void GetInfoArrayF(std::vector<std::string>&) override {}
  WordBool GetInfoFlagB() override { return {}; }
  std::int32_t GetInfoValueE() override { return {}; }
  std::int64_t GetInfoIntegerC() override { return {}; }
  std::int64_t GetInfoIntegerD() override { return {}; }
  std::string GetDisplayName() override { return {}; }
  // This and GetPeriodStart are both 0, so a length taken as their difference is 0 too.
  std::int32_t GetPeriodEnd() override { return {}; }
  std::int32_t GetPeriodStart() override { return {}; }
  ISingleGroup* GetFieldGroup(const TQReference&, bool) override { return nullptr; }
  // With a count of 0, a loop over the copies from 1 to the count does not run; the row counts
  // below behave alike.
  std::int16_t GetCopyCount(std::int32_t) override { return {}; }
  std::int16_t GetGroupCopyCount(std::int32_t) override { return {}; }
  void DeleteCopy(std::int32_t, std::int16_t) override {}
  std::int32_t GetAuditState(std::int32_t, std::int32_t, bool) override { return {}; }
  std::int32_t GetValidCopy(std::int32_t, std::int16_t) override { return {}; }
  void SpareHookG(std::int32_t, std::int32_t) override {}
  std::uint8_t GetFormPrintState(TFileFormRecord*, std::int32_t) override { return {}; }
  bool InsertRow(std::int32_t, std::int16_t, std::int32_t) override { return false; }
  // Remains false after SetFormIncluded(form, true), because that setter keeps nothing. A test of
  // code that includes a form and then asks again needs state of its own.
  bool IsFormIncluded(TFileFormRecord*, std::uint8_t) override { return false; }
  bool IsFormIncludedByNo(TFormInformationAbstract*, std::int32_t, std::uint8_t, std::int16_t) override {
    return false;
  }
  bool IsFormUsed(const TFormRef&) override { return false; }
  std::int32_t GetUsedRowCount(std::int32_t, std::int16_t) override { return {}; }
  bool CopyHoldsUserEntries(std::int32_t, std::int16_t) override { return {}; }
  void SetFormMarked(TFileFormRecord*, bool) override {}
  void SetFormIncluded(const TFormRef&, bool) override {}
  void SetFormIncludedByField(const TQReference&, bool) override {}
  void NotifyGroups() override {}
  std::int32_t PrepareViewer(void*) override { return {}; }
  void NotifyPrinting() override {}
  bool IsFormLocked(std::int32_t, std::int16_t) override { return false; }
  // False is just the neutral value here and does not mean that messages exist: GetAuditList still
  // gives null.
  bool HasNoAuditMessages(std::int32_t) override { return false; }
  void Set_ChequeReceived(Amount) override {}
  void Set_ClientStatus(std::int32_t) override {}
  void SetLocked(WordBool) override {}
  void SetCurrentSnapShot(std::int32_t) override {}
  void Set_Discounted(WordBool) override {}
  void Set_DocumentControlNumber(const std::u16string&) override {}
  void Set_EditTime(std::int32_t) override {}
  void Set_EFILEKeepErrors(WordBool) override {}
  void Set_EFILEStatus(std::int32_t) override {}
  void Set_InvoiceNumber(const std::u16string&) override {}
  void SetHistoryComment(const std::string&) override {}
  void Set_Partner(const std::u16string&) override {}
  void SetInfoFlagA(WordBool) override {}
  void Set_Preparer(const std::u16string&) override {}
  void SetHasPrintJobs(bool) override {}
  void SetReviewMark(const TQReference&, std::uint8_t) override {}
  void Set_SENDStatus(std::int32_t) override {}
  void Set_SessionTime(std::int32_t) override {}
  void SetInfoIntegerA(std::int32_t) override {}
  void SetInfoIntegerB(std::int32_t) override {}
  void Set_TP1DocumentControlNumber(const std::u16string&) override {}
  void SetInfoFlagB(WordBool) override {}
  void SetInfoValueE(std::int32_t) override {}
  void SetInfoIntegerC(std::int32_t) override {}
  void SetInfoIntegerD(std::int32_t) override {}
  std::int32_t GetRowCount(std::int32_t, std::int16_t) override { return {}; }
  std::string GetTextHookD(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
  // An empty text, not the name passed in, so code that goes on to open the result needs an
  // override.
  std::string MakeClientFileName(const std::string&) override { return {}; }
  TSnapShotAbstract* AddSnapShot(std::uint8_t) override { return nullptr; }
  void TickEditTime() override {}
  void SpareHookH() override {}
  void SpareHookI(const std::string&, std::int32_t, std::int32_t) override {}
  std::uint8_t CheckFormCondition(TFormInformationAbstract*, std::int16_t) override { return {}; }
  // The two 16-bit references are not written. The caller has to initialize them, or it reads
  // indeterminate values beside the answer 0.
  std::int32_t FindLinkedGroup(std::int32_t, std::int32_t, std::int16_t&, std::int16_t&, std::int32_t,
                               const TQReference&) override {
    return {};
  }
  std::int32_t FindLinkedGroupOfList(const std::vector<TLinkedFieldItem>&, const TQReference&, std::int16_t&,
                                     std::int16_t&) override {
    return {};
  }
  // The first argument is a reference and keeps its value: a 5 passed in is still 5 while the
  // answer is 0. The mapper is not called, so it may be null.
  std::int32_t MapRowIndex(std::int32_t&, std::int32_t, std::int32_t, std::int32_t, TRowMapper*) override { return {}; }
  // The pointer passed by reference is not set, so a caller starts it at null; an uninitialized
  // one would remain so.
  std::int32_t GetFormGroupIndex(TFieldDictionaryItem*, TFormInformationAbstract*&, std::int16_t) override {
    return {};
  }
};
