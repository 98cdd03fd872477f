/*
 * Lets automation callers read and change the history kept in a client's information. Each call
 * goes anew from the client link to the client, its information and its history, as these may
 * change between calls. An item also holds its record's pointer, and looks it up in the history
 * before using it. Without a history the enumerator counts 0 and hands out null, while Add and the
 * items raise.
 */
#include "module/client/historyenum.h"

#include "base/daycount.h"
#include "framework/header/clientinfo.h"
#include "framework/header/history.h"
#include "framework/messages.h"
#include "framework/variantconvert.h"
#include "module/client/comclient.h"
#include "platform/cp1252.h"

namespace cp = platform::cp1252;

namespace {

TClientHistory* HistoryOf(TKBClient& client) {
  TClientInformation* information = client.Information();
  return information ? &information->History() : nullptr;
}

}  // namespace

// --- THistoryItem ------------------------------------------------------------------

TClientHistory& THistoryItem::History() {
  TClientHistory* history = HistoryOf(client_.Client());
  if (!history) throw Exception("The client keeps no history.");
  return *history;
}

// Only the pointer is compared until it is found, so a record that was removed is not read. The
// search runs through the history on each property call.
TClientHistoryRecord& THistoryItem::Record() {
  TClientHistory& history = History();
  for (std::int32_t i = 0; i < history.Count(); ++i) {
    if (history.Record(i) == record_) return *record_;
  }
  throw Exception("The history record was removed.");
}

std::int32_t THistoryItem::Get_Action() { return Record().Action; }
void THistoryItem::Set_Action(std::int32_t value) { Record().Action = static_cast<std::uint8_t>(value); }
std::u16string THistoryItem::Get_ActionText() { return cp::ToUtf16(ClientActionText(Record().Action)); }
Variant THistoryItem::Get_DateTime() { return Variant::FromDate(Record().DateTime); }

// The new date may move the record, so indexes taken earlier can name other records afterwards.
// This item still finds its own, as it goes by pointer.
void THistoryItem::Set_DateTime(const Variant& value) {
  Record().DateTime = VariantToReal(value);
  History().Sort();
}

std::u16string THistoryItem::Get_PreparerInitial() { return cp::ToUtf16(Record().PreparerInitial); }

// Cut after the conversion to cp1252, where one byte is one character, so the cut cannot split
// one.
void THistoryItem::Set_PreparerInitial(const std::u16string& value) {
  Record().PreparerInitial = cp::FromUtf16(value).substr(0, kMaxPreparerInitial);
}

std::u16string THistoryItem::Get_Comment() { return cp::ToUtf16(Record().Comment); }
void THistoryItem::Set_Comment(const std::u16string& value) { Record().Comment = cp::FromUtf16(value); }
std::int32_t THistoryItem::Get_Elapsed() { return Record().Elapsed; }
void THistoryItem::Set_Elapsed(std::int32_t value) { Record().Elapsed = value; }
std::int32_t THistoryItem::Get_Tag() { return Record().Tag; }
void THistoryItem::Set_Tag(std::int32_t value) { Record().Tag = value; }

// --- THistoryEnum ------------------------------------------------------------------

TClientHistory* THistoryEnum::History() { return HistoryOf(client_.Client()); }

std::int32_t THistoryEnum::ElementCount() {
  TClientHistory* history = History();
  return history ? history->Count() : 0;
}

// Each call makes a new item, so several items can stand for one record and see each other's
// changes.
com::ComPtr<ICaprisaHistoryItem> THistoryEnum::Get_Items(std::int32_t index) {
  TClientHistory* history = History();
  if (!history || index < 0 || index >= history->Count()) return nullptr;
  return com::ComPtr<ICaprisaHistoryItem>(new THistoryItem(client_, history->Record(index)));
}

com::ComPtr<ICaprisaHistoryItem> THistoryEnum::Add() {
  TClientHistory* history = History();
  if (!history) throw Exception("The client keeps no history.");
  auto* record = NewRecord<TClientHistoryRecord>();
  // Set before Insert, so the record does not enter the history with a zero date.
  record->DateTime = LocalNowDateTime();
  history->Insert(record);
  return com::ComPtr<ICaprisaHistoryItem>(new THistoryItem(client_, record));
}

// The clone shares the client link and reads the same live history, not a snapshot of it.
com::ComPtr<IEnumCaprisaObjects> THistoryEnum::Clone() {
  return com::ComPtr<IEnumCaprisaObjects>(new THistoryEnum(client_));
}
