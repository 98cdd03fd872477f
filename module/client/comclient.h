// TKBComClient: the client as automation callers see it (ICaprisaClient).
// It adds to TKBClient the collection objects of its audit list, history
// and snapshots, each made on first use and kept while the client lives,
// and single fields by code; its other members answer through the client's
// own automation members. The return module's client derives from it.
//
// The client is not reference counted: it lives as long as its return
// file. The objects it hands out reach it through a TComClientLink and
// report it gone, rather than failing, when they are used after it.
#pragma once

#include <memory>

#include "framework/module/icaprisaclient.h"
#include "module/client/client.h"
#include "module/client/clientlink.h"

class TKBClientInterface;

class TKBComClient : public TKBClient, public ICaprisaClient {
 public:
  using TKBClient::TKBClient;
  ~TKBComClient() override;

  // How the client's automation objects reach it.
  TComClientLink Link() const { return TComClientLink(alive_); }

  // --- IUnknown: ICaprisaClient and IKBClient ----------------------------
  HRESULT QueryInterface(const GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  void* FindAutomationInterface(const GUID& iid) override;

  // --- ICaprisaClient ------------------------------------------------------
  void Calculate() override;
  std::int32_t Get_ClientStatus() override;
  void Set_ClientStatus(std::int32_t value) override;
  WordBool Get_Discounted() override;
  void Set_Discounted(WordBool value) override;
  std::u16string Get_DocumentControlNumber() override;
  void Set_DocumentControlNumber(const std::u16string& value) override;
  std::int32_t Get_EditTime() override;
  void Set_EditTime(std::int32_t value) override;
  std::int32_t Get_EFILEStatus() override;
  void Set_EFILEStatus(std::int32_t value) override;
  Variant Get_Field(const std::u16string& code) override;
  void Set_Field(const std::u16string& code, const Variant& value) override;
  std::int32_t Get_FormCount(const std::u16string& formName) override;
  void Set_FormCount(const std::u16string& formName, std::int32_t count) override;
  std::u16string Get_InvoiceNumber() override;
  void Set_InvoiceNumber(const std::u16string& value) override;
  std::int32_t Get_SENDStatus() override;
  void Set_SENDStatus(std::int32_t value) override;
  std::int32_t Get_TableItemCount(const std::u16string& tableName, std::int16_t copy) override;
  void Set_TableItemCount(const std::u16string& tableName, std::int16_t copy, std::int32_t count) override;
  std::int32_t Get_FieldAttribute(const std::u16string& code) override;
  void Set_FieldAttribute(const std::u16string& code, std::int32_t value) override;
  std::u16string Get_FieldMemo(const std::u16string& code) override;
  void Set_FieldMemo(const std::u16string& code, const std::u16string& text) override;
  std::int32_t Get_FieldReviewMark(const std::u16string& code) override;
  void Set_FieldReviewMark(const std::u16string& code, std::int32_t value) override;
  WordBool Get_EFILEKeepErrors() override;
  void Set_EFILEKeepErrors(WordBool value) override;
  Amount Get_ChequeIssued() override;
  Amount Get_ChequeReceived() override;
  void Set_ChequeReceived(Amount value) override;
  std::int32_t Get_EFILEError(std::int32_t index) override;
  void Set_EFILEError(std::int32_t index, std::int32_t value) override;
  std::int32_t Get_SENDResult(std::int32_t index) override;
  void Set_SENDResult(std::int32_t index, std::int32_t value) override;
  void OpenForm(const std::u16string& formName) override;
  void PrintForm(const std::u16string& formName) override;
  void CloseWindow() override;
  std::int32_t Get_SessionTime() override { return SessionTime; }
  void Set_SessionTime(std::int32_t value) override { SessionTime = value; }
  // No text here.
  std::u16string Get_RTUString() override { return {}; }
  std::u16string Get_UserData(const std::u16string& name) override;
  void Set_UserData(const std::u16string& name, const std::u16string& value) override;
  std::u16string Get_Partner() override;
  void Set_Partner(const std::u16string& value) override;
  std::u16string Get_Preparer() override;
  void Set_Preparer(const std::u16string& value) override;
  std::u16string Get_TP1DocumentControlNumber() override;
  void Set_TP1DocumentControlNumber(const std::u16string& value) override;
  // Made on first use (the audit list showing every category, no sign-off
  // marks, language 0) and kept while the client lives.
  com::ComPtr<ICaprisaAuditList> Get_AuditList() override;
  com::ComPtr<ICaprisaHistoryList> Get_HistoryList() override;
  com::ComPtr<ICaprisaSnapShotList> Get_SnapShotList() override;
  // A new field object; the code is read as a field reference by the
  // client's evaluator (the form set's resolver).
  com::ComPtr<ICaprisaField> Get_CaprisaField(const std::u16string& fieldCode) override;

 private:
  TKBClientInterface& Members();

  std::shared_ptr<TKBComClient*> alive_ = std::make_shared<TKBComClient*>(this);
  com::ComPtr<ICaprisaAuditList> auditList_;
  com::ComPtr<ICaprisaHistoryList> historyList_;
  com::ComPtr<ICaprisaSnapShotList> snapShotList_;
};
