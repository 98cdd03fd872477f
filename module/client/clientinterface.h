// TKBClientInterface: the client's IKBClient, through which the main
// program and the module's other objects reach one client. Its client owns
// it (TKBClient::Interface) and it lives as long as the client; reference
// counting does not free it. Each operation answers from the client, its
// definitions and its surroundings (TClientHost); the operations the
// module's client replaces are forwarded to the client's virtual ones.
//
// It also carries the client's automation members whose bodies are the
// client's own (field attribute, memo and review mark by code, form and
// table counts, filing error lists).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/ikbclient.h"
#include "module/client/sfdforms.h"
#include "module/client/userdata.h"

// Forward declarations suffice because this header only names both classes in pointers and
// references. Code that calls into them needs their full definitions.
class TExpandingGroup;
class TKBClient;

// The overrides serve callers that hold an IKBClient. The automation members further down are not
// virtual, so they can be reached only through this concrete type. Apart from the reference to the
// client the object holds no data of its own, so there is nothing here to bring up to date when
// the client changes.
class TKBClientInterface final : public IKBClient {
 public:
  // Only binds the reference. The client may still be under construction when it creates its
  // interface, so calling into it from here would risk reading members that are not yet set.
  explicit TKBClientInterface(TKBClient& client) : client_(client) {}
  virtual ~TKBClientInterface() = default;

  // The numbers between the members count their positions, with QueryInterface, AddRef and Release
  // as 0 to 2. SetChangeSource is therefore 3, and GetExtraValue, seven members later, is 10. Keep
  // the marks in step when a member is added or moved, as they are the only guide to a member's
  // position in this long list.
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  // No count is kept and the result is a constant. A counted pointer to this object does not
  // prolong its life, so a holder must let go of it before the client is destroyed.
  std::uint32_t AddRef() override { return 1; }
  // Does not report 0, since that would tell a caller that the object is gone. Calls that are not
  // paired with AddRef have no effect for the same reason.
  std::uint32_t Release() override { return 1; }

  // 3
  void SetChangeSource(std::int32_t source) override;
  TAttachmentAbstract* CreateAttachment(const TQReference& ref, bool create) override;
  void AddHistory(std::uint8_t action, std::int32_t tag, const std::string& text, std::int32_t elapsed,
                  const std::u16string& preparer, double when) override;
  // Has no parameters for the elapsed time and the preparer, so a caller that must state either
  // one itself has to use AddHistory.
  void AddHistoryOfPreparer(std::uint8_t action, std::int32_t tag, const std::string& text, double when) override;
  void AddAuditText(const std::string& text, const TQReference& ref, std::uint8_t category) override;
  bool CanPrint(std::int32_t source) override;
  void AssignInvoiceNumber() override;
  // 10
  std::int32_t GetExtraValue(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) override;
  void SpareHookA() override;
  // The vector is passed by reference, so the method can change the caller's own list. The return
  // value is a separate number.
  std::int32_t GetIntegerListA(std::vector<std::int32_t>& list) override;
  std::int32_t GetIntegerListB(std::vector<std::int32_t>& list) override;
  void FillSnapShot(TSnapShotAbstract* snapShot, std::uint8_t type, IKBClient* source) override;
  void SpareHookB() override;
  // The document is handed over in a unique_ptr, so the caller owns it and it is freed when that
  // pointer goes out of scope.
  std::unique_ptr<TMemoryStream> BuildFilingDocument(TXMLDocumentParameters* parameters) override;
  // Taking a reference to the array keeps its length in the type. A caller must pass exactly 64
  // bytes, and a buffer of another size or a plain pointer does not compile.
  void GetInfoBlock(std::uint8_t (&block)[64]) override;
  // Bound to its length in the same way, here four bytes.
  void GetInfoFlags(std::uint8_t (&flags)[4]) override;
  void GetCapabilities(TClientCapabilities& capabilities) override;
  // 20
  void CarryForwardFromClient(TKBClient* prior) override;
  void RemoveEmptyAttachment(const TQReference& ref, TAttachmentAbstract* attachment) override;
  std::int16_t EnsureFormCopy(std::int32_t formNo, std::int16_t copy) override;
  std::int16_t EnsureFormCopyByIndex(std::int32_t structureIndex, std::int16_t copy) override;
  void RemoveForm(const TFormRef& key) override;
  void ResetFormFlags(const TFormRef& key) override;
  std::string GetTextHookE() override;
  std::string GetRegionCode(std::int32_t index) override;
  std::string GetIndexedText(std::int32_t index) override;
  void SpareHookC() override;
  // 30
  std::int32_t RunPlugIn(const std::string& name, std::int16_t parameter) override;
  void DeleteFormCopy(std::int32_t combinationIndex, std::int16_t copy, bool recalculate) override;
  void DeleteFormCopyByNo(const TFormRef& key) override;
  bool DeleteRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) override;
  void ShowFormNotice(const TQReference& ref) override;
  // The answer comes back as the result, and the text travels separately through message, so a
  // caller has to supply a string even when it only wants the answer.
  bool IsFormBlocked(TFormInformationAbstract* formDef, std::string& message) override;
  std::int32_t GetFormMask() override;
  TAttachmentAbstract* FindAttachment(const TQReference& ref) override;
  Variant GetEmptyVariant() override;
  // Ownership of the collection passes to the caller, unlike the members that return a plain
  // pointer.
  std::unique_ptr<TKBCollection> CollectGroupItems() override;
  // 40
  std::string GetFieldAuditText(const TQReference& ref) override;
  // Heading, name and location are plain references and so can be changed by the call. They must
  // be three separate strings, or one result could overwrite another.
  void GetAuditDetails(const TAuditRef& entry, std::string& heading, std::int16_t divisions, std::int32_t maxLength,
                       std::string& name, std::string& location) override;
  void GetAuditDetailsByIndex(std::int32_t index, std::string& heading, std::int16_t divisions, std::int32_t maxLength,
                              std::string& name, std::string& location) override;
  TAuditList* GetAuditList() override;
  std::int16_t GetAuditCategories() override;
  std::string GetTextHookA() override;
  std::string GetTextHookB() override;
  std::string GetTextHookC() override;
  std::int32_t GetChangeSource() override;
  Amount Get_ChequeIssued() override;
  // 50
  Amount Get_ChequeReceived() override;
  Variant Get_Field(const std::u16string& code) override;
  TKBCollection* GetHistoryRecords() override;
  TClientHistoryRecord GetLastHistoryRecord(std::uint8_t action) override;
  std::string GetTaxReference() override;
  TKBVariant* GetInformationValue(std::int32_t item) override;
  std::string GetClientName() override;
  std::int16_t GetClientNumber() override;
  // In TKBClient::CreatePrintJob an empty name stands for the name of the job passed in, and a job
  // passed in is refilled and returned. Without one a new job is made, which that method releases
  // to its caller, or null is returned when the name is unknown or no entry applies.
  TClientPrintJobAbstract* CreatePrintJob(const std::string& name, TPrintJobAbstract* job) override;
  // TKBClient::GetPrintJobs keeps the list in the client, so a caller must not delete it. With
  // keep false that method replaces the list, and pointers to the earlier list are then no longer
  // valid.
  TClientPrintJobListAbstract* GetPrintJobs(bool keep) override;
  // 60
  std::int32_t Get_ClientStatus() override;
  WordBool GetLocked() override;
  std::int32_t GetCurrentSnapShot() override;
  WordBool Get_Discounted() override;
  std::u16string Get_DocumentControlNumber() override;
  std::int32_t Get_EditTime() override;
  // Returned by value, so changes to the vector stay with the caller. To change a stored error
  // number use SetEFILEError.
  std::vector<std::int32_t> GetEFILEErrorNumbers() override;
  WordBool Get_EFILEKeepErrors() override;
  std::int32_t Get_EFILEStatus() override;
  std::u16string GetWideTextHook() override;
  // 70
  IClientEvaluator* GetEvaluator() override;
  TFormSelectionList* GetFormSelection() override;
  TFileFormRecord* FindFormRecord(const TFormRef& key, bool create) override;
  std::uint16_t GetClientFlags() override;
  TFieldPlugIn* GetPlugIn(const std::string& name) override;
  std::string GetFieldCode(const TQReference& ref, bool useAlias) override;
  TFormRef ResolveFieldCode(const std::string& code, const std::string& text) override;
  TClientColours GetClientColours(std::int32_t index) override;
  std::int32_t FindFormIndex(const std::string& shortName, std::int16_t copy, bool searchAlternatives) override;
  TFormInformationAbstract* GetFormDef(std::int32_t formNo) override;
  // 80
  std::string GetFormCaption(std::int32_t kind, std::int32_t number, std::int32_t language, std::int32_t flags,
                             std::int16_t copy) override;
  std::string GetPrintBlockMessage(std::int32_t index) override;
  IKBFormSet* GetFormSet() override;
  IKBLanguageSet* GetLanguageSet() override;
  IKBManifest* GetManifest() override;
  std::u16string Get_InvoiceNumber() override;
  std::int64_t GetIRMark() override;
  TGroupCollection* GetGroups() override;
  std::int32_t SpareHookD() override;
  std::string GetFieldPlugInText(TFieldDictionaryItem* fieldDef) override;
  // 90
  std::string GetHistoryComment() override;
  TFormRef GetAdjacentForm(const TFormRef& key, bool forward) override;
  TKBClient* GetClientObject() override;
  IKBFile* GetFile() override;
  // TKBClient::GetPrintHeading ignores headingArgument. It adds today's date to the client's name
  // only when dateFlag is exactly 1, and languageId matters only for that date.
  std::string GetPrintHeading(std::int32_t headingArgument, std::uint8_t dateFlag, std::uint16_t languageId) override;
  // CarryForwardFromClient reads last year's partner through this member of the prior client, so a
  // change to what it returns also changes what is brought forward.
  std::u16string Get_Partner() override;
  WordBool GetInfoFlagA() override;
  // Read from the prior client in the same way when the preparer is brought forward.
  std::u16string Get_Preparer() override;
  std::u16string GetSourceFileName() override;
  bool GetHasPrintJobs() override;
  // 100
  Amount GetInfoAmountG() override;
  TSparseStrings* GetStrings() override;
  std::uint8_t GetReviewMark(const TQReference& ref) override;
  std::int32_t Get_SENDStatus() override;
  std::int32_t Get_SessionTime() override;
  TSFDFormList* GetSFDForms() override;
  TSnapShotAbstract* GetSnapShot(std::int32_t index) override;
  TSnapShotList* GetSnapShots() override;
  std::string GetReferenceText() override;
  TTopicStackAbstract* GetTopicStack() override;
  // 110
  std::int32_t SpareHookF(std::int32_t a, std::int32_t b) override;
  IKBClient* GetSpouse() override;
  std::string GetFormCaptionEx(std::int32_t kind, std::int32_t number, std::int32_t language, std::int32_t flags,
                               std::int16_t copy) override;
  // The result is 64 bits wide while SetInfoIntegerA takes 32, so a value put through that setter
  // lies within the 32-bit range. The B, C and D pairs follow the same pattern.
  std::int64_t GetInfoIntegerA() override;
  std::int64_t GetInfoIntegerB() override;
  std::u16string Get_TP1DocumentControlNumber() override;
  void GetInfoArrayF(std::vector<std::string>& list) override;
  WordBool GetInfoFlagB() override;
  std::int32_t GetInfoValueE() override;
  std::int64_t GetInfoIntegerC() override;
  // 120
  std::int64_t GetInfoIntegerD() override;
  std::string GetDisplayName() override;
  std::int32_t GetPeriodEnd() override;
  std::int32_t GetPeriodStart() override;
  ISingleGroup* GetFieldGroup(const TQReference& ref, bool create) override;
  std::int16_t GetCopyCount(std::int32_t combinationIndex) override;
  std::int16_t GetGroupCopyCount(std::int32_t groupIndex) override;
  void DeleteCopy(std::int32_t groupIndex, std::int16_t copy) override;
  std::int32_t GetAuditState(std::int32_t categories, std::int32_t divisions, bool signOff) override;
  std::int32_t GetValidCopy(std::int32_t formNo, std::int16_t copy) override;
  // 130
  void SpareHookG(std::int32_t a, std::int32_t b) override;
  std::uint8_t GetFormPrintState(TFileFormRecord* item, std::int32_t selectionType) override;
  bool InsertRow(std::int32_t groupIndex, std::int16_t copy, std::int32_t row) override;
  bool IsFormIncluded(TFileFormRecord* item, std::uint8_t mask) override;
  bool IsFormIncludedByNo(TFormInformationAbstract* formDef, std::int32_t formNo, std::uint8_t mask,
                          std::int16_t copy) override;
  bool IsFormUsed(const TFormRef& key) override;
  std::int32_t GetUsedRowCount(std::int32_t groupIndex, std::int16_t copy) override;
  bool CopyHoldsUserEntries(std::int32_t groupIndex, std::int16_t copy) override;
  void SetFormMarked(TFileFormRecord* record, bool marked) override;
  void SetFormIncluded(const TFormRef& key, bool included) override;
  void SetFormIncludedByField(const TQReference& ref, bool included) override;
  // 140
  void NotifyGroups() override;
  std::int32_t PrepareViewer(void* viewer) override;
  void NotifyPrinting() override;
  bool IsFormLocked(std::int32_t formNo, std::int16_t copy) override;
  bool HasNoAuditMessages(std::int32_t categories) override;
  void Set_ChequeReceived(Amount value) override;
  void Set_ClientStatus(std::int32_t value) override;
  void SetLocked(WordBool value) override;
  void SetCurrentSnapShot(std::int32_t index) override;
  void Set_Discounted(WordBool value) override;
  // 150
  void Set_DocumentControlNumber(const std::u16string& value) override;
  void Set_EditTime(std::int32_t value) override;
  void Set_EFILEKeepErrors(WordBool value) override;
  void Set_EFILEStatus(std::int32_t value) override;
  void Set_InvoiceNumber(const std::u16string& value) override;
  void SetHistoryComment(const std::string& text) override;
  // Both the host's default and the partner brought forward are stored through this setter, so
  // anything added here also runs for those automatic changes and not just for an edit by the
  // user.
  void Set_Partner(const std::u16string& value) override;
  void SetInfoFlagA(WordBool value) override;
  // Shared by the default and carry-forward steps in the same way as Set_Partner.
  void Set_Preparer(const std::u16string& value) override;
  void SetHasPrintJobs(bool value) override;
  // 160
  void SetReviewMark(const TQReference& ref, std::uint8_t mark) override;
  void Set_SENDStatus(std::int32_t value) override;
  void Set_SessionTime(std::int32_t value) override;
  void SetInfoIntegerA(std::int32_t value) override;
  void SetInfoIntegerB(std::int32_t value) override;
  void Set_TP1DocumentControlNumber(const std::u16string& value) override;
  void SetInfoFlagB(WordBool value) override;
  void SetInfoValueE(std::int32_t value) override;
  void SetInfoIntegerC(std::int32_t value) override;
  void SetInfoIntegerD(std::int32_t value) override;
  // 170
  std::int32_t GetRowCount(std::int32_t groupIndex, std::int16_t copy) override;
  std::string GetTextHookD(std::int32_t a, std::int32_t b, std::int32_t c) override;
  std::string MakeClientFileName(const std::string& extension) override;
  TSnapShotAbstract* AddSnapShot(std::uint8_t type) override;
  void TickEditTime() override;
  void SpareHookH() override;
  void SpareHookI(const std::string& text, std::int32_t a, std::int32_t b) override;
  std::uint8_t CheckFormCondition(TFormInformationAbstract* formDef, std::int16_t copy) override;
  // Row and copy are changeable references, so the caller needs variables of exactly 16 bits for
  // them and should expect their values to differ after the call. The link is const and stays as
  // it was.
  std::int32_t FindLinkedGroup(std::int32_t fieldCode, std::int32_t formNo, std::int16_t& row, std::int16_t& copy,
                               std::int32_t index, const TQReference& link) override;
  std::int32_t FindLinkedGroupOfList(const std::vector<TLinkedFieldItem>& items, const TQReference& link,
                                     std::int16_t& row, std::int16_t& copy) override;
  // 180
  std::int32_t MapRowIndex(std::int32_t& row, std::int32_t a, std::int32_t b, std::int32_t c,
                           TRowMapper* mapper) override;
  // formDef is a reference to the caller's pointer, so the call can make it point to another form
  // definition. Keep a copy of the pointer if the original is still needed afterwards.
  std::int32_t GetFormGroupIndex(TFieldDictionaryItem* fieldDef, TFormInformationAbstract*& formDef,
                                 std::int16_t copy) override;

  // --- automation members (clientautomation.cpp) ------------------------------
  // The flag word of the field a code names (its group created).
  std::int32_t GetFieldAttribute(const std::u16string& code);
  // Override, carried forward, format override and imported taken from
  // Value, the transferred bit cleared, the other bits kept.
  void SetFieldAttribute(const std::u16string& code, std::uint32_t value);
  // An empty result does not tell an empty memo from a missing one, because SetFieldMemo treats
  // storing an empty text as clearing the memo.
  std::string GetFieldMemo(const std::u16string& code);
  // A non-empty text is stored in the field's attachment (made when
  // missing); an empty one clears it and drops an attachment left empty.
  void SetFieldMemo(const std::u16string& code, const std::string& text);
  // Copies of the form of that unique name (1 for a single form); an
  // unknown name raises message 13.
  std::int32_t GetFormCount(const std::string& formName);
  // Adds or deletes copies to Count; an unknown name raises message 14.
  void SetFormCount(const std::string& formName, std::int32_t count);
  // Element Index of the filing errors (information 14) or of the SEND
  // results (21); 0 outside the list. A put grows the list with zeros.
  std::int32_t GetEFILEError(std::int32_t index) { return GetListElement(14, index); }
  // Because the list grows with zeros and a read outside it also gives 0, filling a gap does not
  // change what GetEFILEError returns for the elements skipped over.
  void SetEFILEError(std::int32_t index, std::int32_t value) { SetListElement(14, index, value); }
  // Uses the same helper as GetEFILEError with another item number, so both lists share one rule
  // for positions and range. A 0 may be a stored result or an element that does not exist.
  std::int32_t GetSENDResult(std::int32_t index) { return GetListElement(21, index); }
  // Must use the same item number as GetSENDResult, or a stored result could not be read back.
  void SetSENDResult(std::int32_t index, std::int32_t value) { SetListElement(21, index, value); }
  // The review mark (bits 8-10 of the flag word) of the field of a code.
  std::uint8_t GetFieldReviewMark(const std::u16string& code);
  // Three bits give marks from 0 to 7. A mark of 5 stands in the flag word as 5 shifted left by 8,
  // which is 0x500 within the mask 0x700. The parameter is wider than the field it describes.
  void SetFieldReviewMark(const std::u16string& code, std::int32_t value);
  // The row count of the table of that name (its copy for a multi-copy
  // form); EInvalidGroupType for a group that is no table.
  std::int32_t GetTableItemCount(const std::string& tableName, std::int16_t copy);
  // Names the table by the same name and copy as GetTableItemCount, so a count read there can be
  // adjusted and put back with the same arguments.
  void SetTableItemCount(const std::string& tableName, std::int16_t copy, std::int32_t count);
  // Fetches the list anew on each call instead of keeping a pointer to it, so the interface holds
  // nothing that could go stale.
  std::u16string GetUserData(const std::u16string& name) { return UserDataOf().Get(name); }
  // Goes through the same UserDataOf as GetUserData, which is what makes a value stored here
  // visible to the next read.
  void SetUserData(const std::u16string& name, const std::u16string& value) { UserDataOf().Put(name, value); }
  void Calculate();
  // Ask the host to open or print a form of this client.
  void OpenForm(const std::u16string& formName);
  // Takes a wide form name, as OpenForm does, whereas GetFormCount and SetFormCount take a narrow
  // one. A caller that uses both kinds has to convert the name.
  void PrintForm(const std::u16string& formName);
  // Asks the host to close the client's window (0x242F).
  void CloseWindow();

 private:
  // The client's information items; neutral values for a client without
  // information.
  TKBVariant* Info(std::int32_t item);
  // This and the following helpers are typed views of one set of numbered items. The getter and
  // setter of a property must agree on both the item number and the type, or a value would be
  // written to one item and read from another.
  std::u16string InfoWide(std::int32_t item);
  WordBool InfoFlag(std::int32_t item);
  // Reads 64 bits, so a property with a narrower result has to narrow the value itself.
  std::int64_t InfoInteger(std::int32_t item);
  Amount InfoAmount(std::int32_t item);
  void SetInfoWide(std::int32_t item, const std::u16string& value);
  void SetInfoFlag(std::int32_t item, WordBool value);
  // Takes 64 bits, so the 32-bit setters can pass their value on unchanged, with the sign kept.
  void SetInfoInteger(std::int32_t item, std::int64_t value);

  // The item number selects the list and the index an element in it. The public callers pass 14 or
  // 21.
  std::int32_t GetListElement(std::int32_t item, std::int32_t index);
  void SetListElement(std::int32_t item, std::int32_t index, std::int32_t value);
  // Returns a reference, so callers use the result without a null test and the function must have
  // a list to give in every case.
  TUserDataList& UserDataOf();
  // A reference cannot say that nothing was found, so a name that leads to no table has to end in
  // an exception.
  TExpandingGroup& TableOf(const std::string& tableName, std::int16_t copy);

  // The field reference a code names, read by the client's evaluator.
  TQReference FieldOfCode(const std::u16string& code);

  // Not owned. Being a reference, it cannot be null or be bound to another client later, and it
  // also rules out assigning one interface object to another.
  TKBClient& client_;
};
