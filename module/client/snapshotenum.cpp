/*
 * Answers automation calls on the client's snapshots by going back to the client's own list. The
 * list object hands out snapshot objects that hold a client link and a bare pointer, and a
 * snapshot object looks that pointer up in the list before following it. Item objects copy their
 * value and find their field once, when made. Which snapshot is active is kept in the client as an
 * index, with -1 for none.
 */
#include "module/client/snapshotenum.h"

#include "framework/module/ikbclient.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/variantconvert.h"
#include "module/client/comclient.h"
#include "platform/cp1252.h"

namespace cp = platform::cp1252;

namespace {

// The field of a snapshot item: its reference, or for an item of a page
// field the dictionary entry of its key; Form -1 when none.
TQReference FieldOfItem(TKBClient& client, const TSnapShotItem& item) {
  if (item.ItemKind == kSnapItemByRef) return item.Reference;
  // An item by key has no reference filled in, so the dictionary is walked until a line key equals
  // the item's; the first match wins. This runs once for each item object made.
  for (TFieldDictionaryItem* def : client.Definitions().GetFieldDictionary()) {
    if (CompareFieldKeys(def->LineKey, item.FieldKey) == 0) return def->Field;
  }
  return NoQReference();
}

// Kinds 0, 1, 2 and 4 are kept; another number, such as 3, may be refilled.
bool IsKeptAsTaken(std::uint8_t kind) {
  return kind == kSnapKindEmpty || kind == kSnapKindPeriod || kind == kSnapKindFiled || kind == kSnapKindFiledAgain;
}

}  // namespace

// --- TCaprisaSnapShotItem -------------------------------------------------------------

TCaprisaSnapShotItem::TCaprisaSnapShotItem(TComClientLink client, const TSnapShotItem& item)
    : client_(std::move(client)), item_(item), field_(FieldOfItem(client_.Client(), item)) {}

std::u16string TCaprisaSnapShotItem::Get_FieldCode() {
  TKBClient& client = client_.Client();
  // Form is negative when FieldOfItem found nothing, and such a reference must not be passed on.
  return field_.Form < 0 ? std::u16string() : cp::ToUtf16(client.Interface().GetFieldCode(field_, false));
}

std::u16string TCaprisaSnapShotItem::Get_LineNumber() { return cp::ToUtf16(FieldKeyText(item_.FieldKey)); }

std::u16string TCaprisaSnapShotItem::Get_Description() {
  TKBClient& client = client_.Client();
  return field_.Form < 0 ? std::u16string() : cp::ToUtf16(client.GetFieldDescription(field_));
}

Variant TCaprisaSnapShotItem::Get_Value() {
  // Zero counts as not set, so amount 0 with choice 2 gives 2, and amount 0 with choice 0 gives
  // the text.
  if (item_.Amount != 0) return Variant::FromCurrency(item_.Amount);
  if (item_.Choice != 0) return Variant::FromInt32(item_.Choice);
  return Variant::FromWideString(cp::ToUtf16(item_.Text));
}

// --- TCaprisaSnapShot -------------------------------------------------------------------

std::int32_t TCaprisaSnapShot::Index() {
  TSnapShotList& list = client_.Client().SnapShots();
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    // Compares addresses only, because snapShot_ may point to a snapshot that is already freed.
    if (list.SnapShot(i) == snapShot_) return i;
  }
  return -1;
}

TSnapShot& TCaprisaSnapShot::SnapShot() {
  // Methods that read or change the snapshot come through here instead of using snapShot_, so the
  // check precedes each use.
  if (Index() < 0) throw Exception("The snapshot was removed.");
  return *snapShot_;
}

std::int32_t TCaprisaSnapShot::ElementCount() { return SnapShot().Count(); }

com::ComPtr<ICaprisaSnapShotItem> TCaprisaSnapShot::Get_Items(std::int32_t index) {
  TSnapShot& snapShot = SnapShot();
  // An index out of range gives null, whereas a removed snapshot has already raised an exception
  // above.
  if (index < 0 || index >= snapShot.Count()) return nullptr;
  return com::ComPtr<ICaprisaSnapShotItem>(new TCaprisaSnapShotItem(client_, *snapShot.Item(index)));
}

WordBool TCaprisaSnapShot::Get_Active() {
  const std::int32_t index = Index();
  // The test for 0 or more is needed because -1 means both a removed snapshot and no active one;
  // without it a removed snapshot would look active.
  return index >= 0 && index == client_.Client().GetCurrentSnapShot() ? kWordTrue : kWordFalse;
}

void TCaprisaSnapShot::Set_Active(WordBool value) {
  const std::int32_t index = Index();
  // A removed snapshot is passed over here without an exception.
  if (index < 0) return;
  TKBClient& client = client_.Client();
  if (value) {
    client.SetCurrentSnapShot(index);
  } else if (client.GetCurrentSnapShot() == index) {
    // Cleared only when this snapshot is the active one, so switching off another leaves the
    // comparison as it is.
    client.SetCurrentSnapShot(-1);
  }
}

std::int32_t TCaprisaSnapShot::Get_SnapShotType() { return SnapShot().SnapKind; }
Variant TCaprisaSnapShot::Get_Date() { return Variant::FromDate(SnapShot().TakenAt); }
void TCaprisaSnapShot::Set_Date(const Variant& value) { SnapShot().TakenAt = VariantToReal(value); }
std::u16string TCaprisaSnapShot::Get_Description() { return cp::ToUtf16(SnapShot().Caption); }

void TCaprisaSnapShot::Set_Description(const std::u16string& value) { SnapShot().Caption = cp::FromUtf16(value); }

void TCaprisaSnapShot::Rebuild() {
  TSnapShot& snapShot = SnapShot();
  // Refilling an "As filed" snapshot would lose the record of what was filed.
  if (IsKeptAsTaken(snapShot.SnapKind)) return;
  // The snapshot's present kind is passed back in, so the refill is asked for the same kind.
  client_.Client().Interface().FillSnapShot(&snapShot, snapShot.SnapKind, nullptr);
}

com::ComPtr<IEnumCaprisaObjects> TCaprisaSnapShot::Clone() {
  // Raises when the snapshot was removed. The clone is built from the link and the pointer alone,
  // so no enumeration position is carried over.
  return com::ComPtr<IEnumCaprisaObjects>(new TCaprisaSnapShot(client_, &SnapShot()));
}

// --- TSnapShotEnum ----------------------------------------------------------------------

std::int32_t TSnapShotEnum::ElementCount() { return client_.Client().SnapShots().Count(); }

com::ComPtr<ICaprisaSnapShot> TSnapShotEnum::Get_Items(std::int32_t index) {
  TSnapShot* snapShot = client_.Client().GetSnapShot(index);
  if (!snapShot) return nullptr;
  return com::ComPtr<ICaprisaSnapShot>(new TCaprisaSnapShot(client_, snapShot));
}

std::int32_t TSnapShotEnum::Get_Active() { return client_.Client().GetCurrentSnapShot(); }

void TSnapShotEnum::Set_Active(std::int32_t index) { client_.Client().SetCurrentSnapShot(index); }

com::ComPtr<ICaprisaSnapShot> TSnapShotEnum::Add(std::int32_t snapShotType, const std::u16string& description) {
  TKBClient& client = client_.Client();
  // The snapshot joins the list first, so the list owns it before it gets its caption and values.
  TSnapShot* snapShot = client.SnapShots().Add();
  snapShot->Caption = cp::FromUtf16(description);
  client.Interface().FillSnapShot(snapShot, static_cast<std::uint8_t>(snapShotType), nullptr);
  return com::ComPtr<ICaprisaSnapShot>(new TCaprisaSnapShot(client_, snapShot));
}

com::ComPtr<IEnumCaprisaObjects> TSnapShotEnum::Clone() {
  return com::ComPtr<IEnumCaprisaObjects>(new TSnapShotEnum(client_));
}
