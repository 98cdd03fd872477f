// ICaprisaClient: a client (taxpayer) of an open return as automation
// callers (scripts and other programs that drive the host) reach it: the
// client's information items, fields and forms by code and name, and the
// collections of its audit entries, history and snapshots.
//
// Conventions of the C++ form:
// - Members keep their fixed order; properties are Get_X / Set_X, an
//   indexed property takes its index first.
// - Texts are UTF-16, as automation callers see them; currency values are
//   Amounts.
// - Objects the members answer are reference counted and handed over with
//   one reference (com::ComPtr).
// - Every member may raise; the caller turns the exception into an error
//   result carrying its message.
// - The client itself is not counted: it lives as long as its return file.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/header/ikbfileheader.h"
#include "framework/interfaceids.h"
#include "framework/module/icaprisalists.h"
#include "framework/variant.h"
#include "platform/com/comptr.h"
#include "platform/com/unknown.h"

class ICaprisaClient : public IUnknown {
 public:
  static constexpr GUID kIid = IID_ICaprisaClient;

  // Recalculates the client's return file.
  virtual void Calculate() = 0;
  virtual std::int32_t Get_ClientStatus() = 0;
  virtual void Set_ClientStatus(std::int32_t value) = 0;
  virtual WordBool Get_Discounted() = 0;
  virtual void Set_Discounted(WordBool value) = 0;
  virtual std::u16string Get_DocumentControlNumber() = 0;
  virtual void Set_DocumentControlNumber(const std::u16string& value) = 0;
  virtual std::int32_t Get_EditTime() = 0;
  virtual void Set_EditTime(std::int32_t value) = 0;
  virtual std::int32_t Get_EFILEStatus() = 0;
  virtual void Set_EFILEStatus(std::int32_t value) = 0;
  // The value of a field code (an expression); a put writes the field.
  virtual Variant Get_Field(const std::u16string& code) = 0;
  virtual void Set_Field(const std::u16string& code, const Variant& value) = 0;
  // Copies of the form of that unique name.
  virtual std::int32_t Get_FormCount(const std::u16string& formName) = 0;
  virtual void Set_FormCount(const std::u16string& formName, std::int32_t count) = 0;
  virtual std::u16string Get_InvoiceNumber() = 0;
  virtual void Set_InvoiceNumber(const std::u16string& value) = 0;
  virtual std::int32_t Get_SENDStatus() = 0;
  virtual void Set_SENDStatus(std::int32_t value) = 0;
  // Rows of the table of that name (its copy for a multi-copy form).
  virtual std::int32_t Get_TableItemCount(const std::u16string& tableName, std::int16_t copy) = 0;
  virtual void Set_TableItemCount(const std::u16string& tableName, std::int16_t copy, std::int32_t count) = 0;
  virtual std::int32_t Get_FieldAttribute(const std::u16string& code) = 0;
  virtual void Set_FieldAttribute(const std::u16string& code, std::int32_t value) = 0;
  virtual std::u16string Get_FieldMemo(const std::u16string& code) = 0;
  virtual void Set_FieldMemo(const std::u16string& code, const std::u16string& text) = 0;
  virtual std::int32_t Get_FieldReviewMark(const std::u16string& code) = 0;
  virtual void Set_FieldReviewMark(const std::u16string& code, std::int32_t value) = 0;
  virtual WordBool Get_EFILEKeepErrors() = 0;
  virtual void Set_EFILEKeepErrors(WordBool value) = 0;
  virtual Amount Get_ChequeIssued() = 0;
  virtual Amount Get_ChequeReceived() = 0;
  virtual void Set_ChequeReceived(Amount value) = 0;
  virtual std::int32_t Get_EFILEError(std::int32_t index) = 0;
  virtual void Set_EFILEError(std::int32_t index, std::int32_t value) = 0;
  virtual std::int32_t Get_SENDResult(std::int32_t index) = 0;
  virtual void Set_SENDResult(std::int32_t index, std::int32_t value) = 0;
  virtual void OpenForm(const std::u16string& formName) = 0;
  virtual void PrintForm(const std::u16string& formName) = 0;
  virtual void CloseWindow() = 0;
  virtual std::int32_t Get_SessionTime() = 0;
  virtual void Set_SessionTime(std::int32_t value) = 0;
  virtual std::u16string Get_RTUString() = 0;
  virtual std::u16string Get_UserData(const std::u16string& name) = 0;
  virtual void Set_UserData(const std::u16string& name, const std::u16string& value) = 0;
  virtual std::u16string Get_Partner() = 0;
  virtual void Set_Partner(const std::u16string& value) = 0;
  virtual std::u16string Get_Preparer() = 0;
  virtual void Set_Preparer(const std::u16string& value) = 0;
  virtual std::u16string Get_TP1DocumentControlNumber() = 0;
  virtual void Set_TP1DocumentControlNumber(const std::u16string& value) = 0;
  // The client's collections, made on first use and kept while it lives.
  virtual com::ComPtr<ICaprisaAuditList> Get_AuditList() = 0;
  virtual com::ComPtr<ICaprisaHistoryList> Get_HistoryList() = 0;
  virtual com::ComPtr<ICaprisaSnapShotList> Get_SnapShotList() = 0;
  // A new object over the field of a code; an unknown code raises.
  virtual com::ComPtr<ICaprisaField> Get_CaprisaField(const std::u16string& fieldCode) = 0;

 protected:
  ~ICaprisaClient() = default;
};
