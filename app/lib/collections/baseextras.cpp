/*
 * Moves collection entries, stores array values and writes references through the framework
 * classes' public calls. Bad indexes are raised before anything is changed.
 */
#include "app/lib/collections/baseextras.h"

#include "framework/array1d.h"
#include "framework/collection.h"
#include "framework/filer.h"

void MoveCollectionItem(TKBCollection& collection, int32_t curIndex, int32_t newIndex) {
  if (curIndex == newIndex) return;
  if (newIndex < 0 || newIndex >= collection.Count()) TKBCollection::Error(newIndex);
  void* item = collection.At(curIndex);  // validates curIndex
  collection.DeleteAt(curIndex);
  // newIndex counts in the list as it is after the removal: moving 0 to 3 in 1, 2, 3, 4 inserts at
  // the end of 2, 3, 4.
  collection.InsertAt(newIndex, item);
}

void PutArrayValue(T1DArray& array, int32_t index, int32_t value) {
  if (index < 0) TKBCollection::Error(index);
  if (index >= array.Count()) {
    if (!array.Tolerant) TKBCollection::Error(index);
    array.SetLength(index + 1);
  }
  array.Values()[static_cast<std::size_t>(index)] = value;
}

void WriteReference(TKBFiler& filer, TObject* owner, int32_t kind, int32_t& ref) {
  if (ref != -1) {
    filer.WriteInt32(ref);
    return;
  }
  TFilerReference record;
  record.Id = -1;
  filer.ResolveReference(owner, kind, record, true);
  ref = record.Id;
}
