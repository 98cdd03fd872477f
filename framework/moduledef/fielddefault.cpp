/*
 * Keeps a module's field defaults as owned records, sorted by field reference, and reads and
 * writes them through a filer. Load takes the list's rules and count, then passes each record from
 * ReadItem to Insert, which places it by KeyOf and Compare; Find searches with the same order.
 */
#include "framework/moduledef/fielddefault.h"

#include "framework/filer.h"
#include "framework/moduledef/xref.h"
#include "framework/ownedlistitem.h"
#include "framework/threeway.h"

namespace {

// Field, Amount, the text's length and Choice.
constexpr int64_t kMinStoredItem = 8 + 8 + 2 + 1;

}  // namespace

TFieldDefaultCollection::TFieldDefaultCollection() {
  SetOwnership(kOwnsRecords);
  SetDuplicates(kDuplicatesError);
}

// Must read the same fields in the same order as WriteItem. The record stays owned by item until
// the last read, so a read that throws does not leak it.
void* TFieldDefaultCollection::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TFieldDefault>();
  ReadQReference(filer, item->Field);
  item->Amount = filer.ReadAmount();
  item->Text = filer.ReadString();
  item->Choice = filer.ReadUInt8();
  return item.release();
}

void TFieldDefaultCollection::WriteItem(TKBFiler& filer, void* item) {
  const TFieldDefault& value = *static_cast<TFieldDefault*>(item);
  WriteQReference(filer, value.Field);
  filer.WriteAmount(value.Amount);
  filer.WriteString(value.Text);
  filer.WriteUInt8(value.Choice);
}

// The key points into the record itself, so changing Field while the item is listed would break
// the sorted order.
TSortedCollection::Key TFieldDefaultCollection::KeyOf(void* item) { return &static_cast<TFieldDefault*>(item)->Field; }

int TFieldDefaultCollection::Compare(Key key1, Key key2) {
  const TQReference& a = *static_cast<const TQReference*>(key1);
  const TQReference& b = *static_cast<const TQReference*>(key2);
  if (int c = CompareValues(a.Form, b.Form)) return c;
  if (int c = CompareValues(a.Copy, b.Copy)) return c;
  if (int c = CompareValues(a.Row, b.Row)) return c;
  if (int c = CompareValues(a.Field, b.Field)) return c;
  return CompareValues(a.Kind, b.Kind);
}

void TFieldDefaultCollection::Load(TKBFiler& filer) {
  SetDuplicates(filer.ReadUInt8());
  ReadOwnership(filer);
  const int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  // Bounds the count before any item is read: with 190 bytes left, at most 190 / 19 = 10 items can
  // follow.
  if (count > filer.Remaining() / kMinStoredItem) throw EReadError();
  // A duplicate ignored under Duplicates 0 is not entered and is freed.
  for (int32_t i = 0; i < count; ++i) Insert(OwnedBy(*this, ReadItem(filer)));
}

TFieldDefault* TFieldDefaultCollection::Find(const TQReference& field) {
  int32_t index = 0;
  return Search(&field, index) ? Item(index) : nullptr;
}
