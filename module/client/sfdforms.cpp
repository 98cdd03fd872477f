/*
 * Reads and writes one form record as its text and then its number, in the same order both ways.
 */
#include "module/client/sfdforms.h"

#include "framework/filer.h"

void* TSFDFormList::ReadItem(TKBFiler& filer) {
  auto* item = NewRecord<TSFDFormRecord>();
  try {
    item->Text = filer.ReadString();
    item->Value = filer.ReadInt16();
  } catch (...) {
    // The list does not hold the record yet, so a failed read must free it here.
    DisposeRecord(item);
    throw;
  }
  return item;
}

void TSFDFormList::WriteItem(TKBFiler& filer, void* item) {
  const auto* record = static_cast<TSFDFormRecord*>(item);
  filer.WriteString(record->Text);
  filer.WriteInt16(record->Value);
}
