/*
 * Keeps texts under Int32 keys in a sorted collection that owns its records. Reads and changes by
 * key go through Search, which gives the index of the key or the place to insert it.
 */
#include "framework/sparsestrings.h"

#include "framework/filer.h"

namespace {

TSparseStringItem* AsStringItem(void* item) { return static_cast<TSparseStringItem*>(item); }

}  // namespace

TSparseStrings::TSparseStrings() { SetOwnership(kOwnsRecords); }

void* TSparseStrings::ReadItem(TKBFiler& filer) {
  int32_t key = filer.ReadInt32();
  std::string text = filer.ReadString();
  return NewRecord<TSparseStringItem>(key, std::move(text));
}

void TSparseStrings::WriteItem(TKBFiler& filer, void* item) {
  filer.WriteInt32(AsStringItem(item)->Key);
  filer.WriteString(AsStringItem(item)->Text);
}

// Points into the item itself, so the key is valid only as long as the item lives.
TSortedCollection::Key TSparseStrings::KeyOf(void* item) { return &AsStringItem(item)->Key; }

std::string TSparseStrings::GetString(int32_t key) {
  int32_t index = 0;
  return Search(&key, index) ? AsStringItem(At(index))->Text : std::string();
}

void TSparseStrings::SetString(int32_t key, const std::string& text) {
  int32_t index = 0;
  if (Search(&key, index)) {
    if (text.empty()) {
      FreeAt(index);
    } else {
      AsStringItem(At(index))->Text = text;
    }
  } else if (!text.empty()) {
    // The holder keeps the record until InsertAt has returned, so a throw there still frees it;
    // release then leaves it to the collection.
    auto item = MakeRecord<TSparseStringItem>(key, text);
    InsertAt(index, item.get());
    item.release();
  }
}

std::string TSparseStrings::GetCollectionString(const TKBCollection& collection, int32_t index) {
  if (index >= collection.Count()) return {};
  return AsStringItem(collection.At(index))->Text;
}
