/*
 * Answers automation calls on a client by passing them to the member object behind Interface(),
 * and hands out the objects that work on the client. Names of forms and tables, memo text and the
 * code of a field object are converted between UTF-16 and code page 1252 on the way; other strings
 * pass through unchanged. The three collections are made on first request and cached, while a
 * field object is made for each request. What is handed out gets a link to a pointer cell shared
 * with the client, not the client itself. The destructor empties that cell, so a later use through
 * the link throws EClientClosed.
 */
#include "module/client/comclient.h"

#include "module/client/auditenum.h"
#include "module/client/caprisafield.h"
#include "module/client/clientinterface.h"
#include "module/client/historyenum.h"
#include "module/client/snapshotenum.h"
#include "platform/cp1252.h"

namespace cp = platform::cp1252;

namespace {

// The new audit list shows every category and no sign-off marks.
constexpr std::int32_t kAllCategories = -1;

}  // namespace

// Tests both levels: alive_ itself may be empty, and the cell it points to holds null once the
// client's destructor has run. The reference returned is good only while the client lives, so
// fetch it anew for each use instead of keeping it.
TKBComClient& TComClientLink::Client() const {
  if (!alive_ || !*alive_) throw EClientClosed();
  return **alive_;
}

// Runs before the members and the TKBClient base are destroyed, so a link used during that
// teardown already finds null and throws. The cell is held by shared_ptr, which lets it outlast
// the client it pointed to.
TKBComClient::~TKBComClient() { *alive_ = nullptr; }

// The downcast is unchecked: it relies on Interface() returning an object that really is a
// TKBClientInterface. Nearly every forwarding method below goes through here, so a change to what
// Interface() returns affects them together.
TKBClientInterface& TKBComClient::Members() { return static_cast<TKBClientInterface&>(Interface()); }

// --- IUnknown ------------------------------------------------------------------------

HRESULT TKBComClient::QueryInterface(const GUID& iid, void** object) {
  // Must come first, because the success path below writes through this pointer.
  if (!object) return E_POINTER;
  // The client's own interface is tried before the member object's. No AddRef is made on it:
  // AddRef and Release of this class just return 1, so references held by callers do not decide
  // how long the client lives.
  if (void* found = FindAutomationInterface(iid)) {
    *object = found;
    return S_OK;
  }
  // An interface not found above is left to the member object, and its result, failure included,
  // goes back unchanged.
  return Interface().QueryInterface(iid, object);
}

// The cast matters because the result is a void pointer: with two base classes the ICaprisaClient
// part may lie at another address than the object, and a plain this would give callers the wrong
// method table. Null sends QueryInterface on to the member object.
void* TKBComClient::FindAutomationInterface(const GUID& iid) {
  return iid == ICaprisaClient::kIid ? static_cast<ICaprisaClient*>(this) : nullptr;
}

// --- the client's own members ------------------------------------------------------------

void TKBComClient::Calculate() { Members().Calculate(); }
std::int32_t TKBComClient::Get_ClientStatus() { return Members().Get_ClientStatus(); }
void TKBComClient::Set_ClientStatus(std::int32_t value) { Members().Set_ClientStatus(value); }
WordBool TKBComClient::Get_Discounted() { return Members().Get_Discounted(); }
void TKBComClient::Set_Discounted(WordBool value) { Members().Set_Discounted(value); }
std::u16string TKBComClient::Get_DocumentControlNumber() { return Members().Get_DocumentControlNumber(); }
void TKBComClient::Set_DocumentControlNumber(const std::u16string& value) {
  Members().Set_DocumentControlNumber(value);
}
std::int32_t TKBComClient::Get_EditTime() { return Members().Get_EditTime(); }
void TKBComClient::Set_EditTime(std::int32_t value) { Members().Set_EditTime(value); }
std::int32_t TKBComClient::Get_EFILEStatus() { return Members().Get_EFILEStatus(); }
void TKBComClient::Set_EFILEStatus(std::int32_t value) { Members().Set_EFILEStatus(value); }
Variant TKBComClient::Get_Field(const std::u16string& code) { return Members().Get_Field(code); }
// Goes to SetFieldByCode instead of through Members(), although reading the same code does use
// Members().
void TKBComClient::Set_Field(const std::u16string& code, const Variant& value) { SetFieldByCode(code, value); }
// The members take form and table names in code page 1252, so these four methods narrow the name
// first; counts and copy numbers pass through without a range check here.
std::int32_t TKBComClient::Get_FormCount(const std::u16string& formName) {
  return Members().GetFormCount(cp::FromUtf16(formName));
}
void TKBComClient::Set_FormCount(const std::u16string& formName, std::int32_t count) {
  Members().SetFormCount(cp::FromUtf16(formName), count);
}
std::u16string TKBComClient::Get_InvoiceNumber() { return Members().Get_InvoiceNumber(); }
void TKBComClient::Set_InvoiceNumber(const std::u16string& value) { Members().Set_InvoiceNumber(value); }
std::int32_t TKBComClient::Get_SENDStatus() { return Members().Get_SENDStatus(); }
void TKBComClient::Set_SENDStatus(std::int32_t value) { Members().Set_SENDStatus(value); }
std::int32_t TKBComClient::Get_TableItemCount(const std::u16string& tableName, std::int16_t copy) {
  return Members().GetTableItemCount(cp::FromUtf16(tableName), copy);
}
void TKBComClient::Set_TableItemCount(const std::u16string& tableName, std::int16_t copy, std::int32_t count) {
  Members().SetTableItemCount(cp::FromUtf16(tableName), copy, count);
}
std::int32_t TKBComClient::Get_FieldAttribute(const std::u16string& code) { return Members().GetFieldAttribute(code); }
void TKBComClient::Set_FieldAttribute(const std::u16string& code, std::int32_t value) {
  // The cast keeps the bit pattern, so a caller's -1 arrives as 0xFFFFFFFF, with all 32 bits set.
  Members().SetFieldAttribute(code, static_cast<std::uint32_t>(value));
}
// Memo text is kept in code page 1252: it is widened here and narrowed again by the setter, while
// the field code stays UTF-16 in both directions.
std::u16string TKBComClient::Get_FieldMemo(const std::u16string& code) {
  return cp::ToUtf16(Members().GetFieldMemo(code));
}
void TKBComClient::Set_FieldMemo(const std::u16string& code, const std::u16string& text) {
  Members().SetFieldMemo(code, cp::FromUtf16(text));
}
std::int32_t TKBComClient::Get_FieldReviewMark(const std::u16string& code) {
  return Members().GetFieldReviewMark(code);
}
void TKBComClient::Set_FieldReviewMark(const std::u16string& code, std::int32_t value) {
  Members().SetFieldReviewMark(code, value);
}
WordBool TKBComClient::Get_EFILEKeepErrors() { return Members().Get_EFILEKeepErrors(); }
void TKBComClient::Set_EFILEKeepErrors(WordBool value) { Members().Set_EFILEKeepErrors(value); }
// Can only be read through this interface; the amount received, below, also has a setter.
Amount TKBComClient::Get_ChequeIssued() { return Members().Get_ChequeIssued(); }
Amount TKBComClient::Get_ChequeReceived() { return Members().Get_ChequeReceived(); }
void TKBComClient::Set_ChequeReceived(Amount value) { Members().Set_ChequeReceived(value); }
// The index of an error or result is handed on as given, so its valid range is a matter for the
// member object.
std::int32_t TKBComClient::Get_EFILEError(std::int32_t index) { return Members().GetEFILEError(index); }
void TKBComClient::Set_EFILEError(std::int32_t index, std::int32_t value) { Members().SetEFILEError(index, value); }
std::int32_t TKBComClient::Get_SENDResult(std::int32_t index) { return Members().GetSENDResult(index); }
void TKBComClient::Set_SENDResult(std::int32_t index, std::int32_t value) { Members().SetSENDResult(index, value); }
void TKBComClient::OpenForm(const std::u16string& formName) { Members().OpenForm(formName); }
void TKBComClient::PrintForm(const std::u16string& formName) { Members().PrintForm(formName); }
void TKBComClient::CloseWindow() { Members().CloseWindow(); }
std::u16string TKBComClient::Get_UserData(const std::u16string& name) { return Members().GetUserData(name); }
void TKBComClient::Set_UserData(const std::u16string& name, const std::u16string& value) {
  Members().SetUserData(name, value);
}
std::u16string TKBComClient::Get_Partner() { return Members().Get_Partner(); }
void TKBComClient::Set_Partner(const std::u16string& value) { Members().Set_Partner(value); }
std::u16string TKBComClient::Get_Preparer() { return Members().Get_Preparer(); }
void TKBComClient::Set_Preparer(const std::u16string& value) { Members().Set_Preparer(value); }
std::u16string TKBComClient::Get_TP1DocumentControlNumber() { return Members().Get_TP1DocumentControlNumber(); }
void TKBComClient::Set_TP1DocumentControlNumber(const std::u16string& value) {
  Members().Set_TP1DocumentControlNumber(value);
}

// --- the collections and fields ------------------------------------------------------------

com::ComPtr<ICaprisaAuditList> TKBComClient::Get_AuditList() {
  // Later calls return this same object, with whatever state an earlier caller left in it. It gets
  // a link and not an owning reference, so caching it here makes no ownership cycle, and a caller
  // may go on holding it after the client has gone.
  if (!auditList_) auditList_ = com::ComPtr<ICaprisaAuditList>(new TAuditEnum(Link(), kAllCategories, 0, 0));
  return auditList_;
}

com::ComPtr<ICaprisaHistoryList> TKBComClient::Get_HistoryList() {
  if (!historyList_) historyList_ = com::ComPtr<ICaprisaHistoryList>(new THistoryEnum(Link()));
  return historyList_;
}

com::ComPtr<ICaprisaSnapShotList> TKBComClient::Get_SnapShotList() {
  if (!snapShotList_) snapShotList_ = com::ComPtr<ICaprisaSnapShotList>(new TSnapShotEnum(Link()));
  return snapShotList_;
}

// Not cached, unlike the collections: two calls with the same code give two separate objects. The
// code is resolved during this call, before the object is constructed, so an exception from
// resolving it reaches the caller here and no field object is made.
com::ComPtr<ICaprisaField> TKBComClient::Get_CaprisaField(const std::u16string& fieldCode) {
  return com::ComPtr<ICaprisaField>(new TCaprisaField(Link(), FieldOfCode(cp::FromUtf16(fieldCode))));
}
