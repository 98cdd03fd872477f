/*
 * Gives typed access to named variants and keeps them in a list that grows on demand. A setter
 * compares against its getter and passes a real change through Replace to the owner's Changed,
 * which may ask OnChange before marking the array modified. Loading writes the entries' members
 * directly, so it raises no change event and leaves the modified flag alone. Both directions need
 * a filer with a stream, because names and flags go through the filer and the variants through its
 * stream.
 */
#include "framework/variantarray.h"

#include <utility>

#include "framework/filer.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"

namespace {

// Only a to z are folded, by subtracting 32 ('a' 97 becomes 'A' 65); bytes above 127 must match
// exactly.
bool SameTextAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

std::string TextOf(const Variant& value) {
  if (value.Type() == VariantType::String) return value.AsString();
  if (value.Type() == VariantType::WideString) return platform::cp1252::FromUtf16(value.AsWideString());
  return {};
}

bool FitsInt32(const Variant& value) {
  return value.IsInteger() && value.AsInteger() >= INT32_MIN && value.AsInteger() <= INT32_MAX;
}

TStream& FilerStream(TKBFiler& filer) {
  if (filer.Stream() == nullptr) throw EStreamError("The filer has no stream");
  return *filer.Stream();
}

}  // namespace

// ---- TKBVariant ----

std::string TKBVariant::GetString() const { return TextOf(value_); }

Amount TKBVariant::GetCurrency() const { return value_.AsCurrency(); }

// AsDouble also answers for Single and Double, so the type is checked here to keep a plain number
// from passing as a date.
double TKBVariant::GetDate() const { return value_.Type() == VariantType::Date ? value_.AsDouble() : 0; }

int64_t TKBVariant::GetInteger() const { return value_.AsInteger(); }

bool TKBVariant::GetBoolean() const { return value_.AsBoolean(); }

std::vector<int32_t> TKBVariant::GetIntegerArray() const {
  std::vector<int32_t> result;
  if (value_.Type() != VariantType::Array) return result;
  for (const Variant& item : value_.Items()) {
    // One element that does not fit discards the whole result, so a caller never sees a shortened
    // array.
    if (!FitsInt32(item)) return {};
    result.push_back(static_cast<int32_t>(item.AsInteger()));
  }
  return result;
}

std::vector<std::string> TKBVariant::GetStringArray() const {
  std::vector<std::string> result;
  if (value_.Type() != VariantType::Array) return result;
  for (const Variant& item : value_.Items()) {
    if (!item.IsText()) return {};
    result.push_back(TextOf(item));
  }
  return result;
}

// The value is stored before the owner is told, so an OnChange handler already sees the new one.
void TKBVariant::Replace(Variant value) {
  value_ = std::move(value);
  if (owner_ != nullptr) owner_->Changed(*this);
}

void TKBVariant::SetString(const std::string& value) {
  assigned_ = true;
  // A variant of another type reads as empty text here, so setting "" on one that holds 5 leaves
  // the 5 in place and only sets the Assigned flag.
  if (value != GetString()) Replace(Variant::FromString(value));
}

void TKBVariant::SetCurrency(Amount value) {
  assigned_ = true;
  if (value != GetCurrency()) Replace(Variant::FromCurrency(value));
}

void TKBVariant::SetDate(double value) {
  assigned_ = true;
  if (value != GetDate()) Replace(Variant::FromDate(value));
}

void TKBVariant::SetInteger(int64_t value) {
  assigned_ = true;
  // The comparison is by number, not width: setting 5 over an Int8 5 keeps the Int8 and raises no
  // change, while a new number is stored as Int64.
  if (value != GetInteger()) Replace(Variant::FromInt64(value));
}

void TKBVariant::SetBoolean(bool value) {
  assigned_ = true;
  if (value != GetBoolean()) Replace(Variant::FromBoolean(value));
}

void TKBVariant::SetIntegerArray(const std::vector<int32_t>& value) {
  assigned_ = true;
  if (value == GetIntegerArray()) return;
  std::vector<Variant> items;
  items.reserve(value.size());
  for (int32_t element : value) items.push_back(Variant::FromInt32(element));
  Replace(Variant::FromArray(std::move(items)));
}

void TKBVariant::SetStringArray(const std::vector<std::string>& value) {
  assigned_ = true;
  if (value == GetStringArray()) return;
  std::vector<Variant> items;
  items.reserve(value.size());
  for (const std::string& element : value) items.push_back(Variant::FromString(element));
  Replace(Variant::FromArray(std::move(items)));
}

// ---- TKBVariantArray ----

TKBVariantArray::TKBVariantArray() { items_.SetOwnership(kOwnsObjects); }

TKBVariantArray::~TKBVariantArray() = default;

// Even a lookup can lengthen the list: Items(4) on an empty list makes the count 5 but creates
// only entry 4. The gaps stay null until they are asked for.
TKBVariant* TKBVariantArray::Items(int32_t index) {
  if (index < 0) return nullptr;
  if (index >= items_.Count()) items_.SetCount(index + 1);
  void* item = items_.At(index);
  if (item == nullptr) {
    item = ObjectItem(new TKBVariant(this));
    items_.PutAt(index, item);
  }
  return ItemObject<TKBVariant>(item);
}

TKBVariant* TKBVariantArray::ValueByName(const std::string& name) {
  // Searching from the end makes the last of several equal names win; null gaps are skipped.
  for (int32_t i = items_.Count() - 1; i >= 0; --i) {
    void* item = items_.At(i);
    if (item != nullptr && SameTextAscii(ItemObject<TKBVariant>(item)->Name(), name)) {
      return ItemObject<TKBVariant>(item);
    }
  }
  TKBVariant* value = Items(items_.Count());
  value->SetName(name);
  return value;
}

int32_t TKBVariantArray::IndexOf(TKBVariant* item) { return items_.IndexOf(ObjectItem(item)); }

void TKBVariantArray::EndUpdate() {
  // A surplus call is ignored, so the count cannot go negative. Changes held back during the
  // update are not reported afterwards.
  if (updateCount_ > 0) --updateCount_;
}

void TKBVariantArray::Changed(TKBVariant& item) {
  bool accept = true;
  // During an update the handler is skipped and accept stays true, so the array is marked
  // modified. Refusing a change does not restore the old value, nor clear a mark set earlier.
  if (updateCount_ == 0 && OnChange) OnChange(*this, item, accept);
  modified_ = modified_ || accept;
}

void TKBVariantArray::ResizeForLoad(TKBFiler& filer, int32_t count, int64_t minEntryBytes) {
  // Dividing the bytes left avoids overflow in a product: with 20 bytes left and 7 per entry, a
  // count of 3 is refused because 20 / 7 gives 2. The check comes before the list is touched.
  if (count < 0 || count > filer.Remaining() / minEntryBytes) throw EReadError();
  while (items_.Count() > count) items_.FreeAt(items_.Count() - 1);
  items_.SetCount(count);
}

void TKBVariantArray::Load(TKBFiler& filer) {
  // An entry takes at least a name length, the Assigned byte and a type code.
  ResizeForLoad(filer, filer.ReadInt32(), 2 + 1 + 4);
  for (int32_t i = 0; i < items_.Count(); ++i) {
    TKBVariant* item = Items(i);
    item->name_ = filer.ReadString();
    item->assigned_ = filer.ReadBoolean();
    ReadVariant(FilerStream(filer), item->value_);
  }
}

void TKBVariantArray::LoadValues(TKBFiler& filer) {
  ResizeForLoad(filer, filer.ReadInt32(), 4);
  for (int32_t i = 0; i < items_.Count(); ++i) {
    TKBVariant* item = Items(i);
    item->name_.clear();
    ReadVariant(FilerStream(filer), item->value_);
    // This layout stores no Assigned flag, so it is derived: null means not assigned, while an
    // empty value counts as assigned.
    item->assigned_ = item->value_.Type() != VariantType::Null;
  }
}

void TKBVariantArray::Save(TKBFiler& filer) {
  filer.WriteInt32(items_.Count());
  for (int32_t i = 0; i < items_.Count(); ++i) {
    // Items fills a gap with a new, unnamed, empty value, so the entries written match the count
    // already sent.
    TKBVariant* item = Items(i);
    filer.WriteString(item->Name());
    filer.WriteBoolean(item->Assigned());
    WriteVariant(FilerStream(filer), item->Value());
  }
}
