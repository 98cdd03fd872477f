// The page stream's classes in the class registry, and the reading of the
// owned, type-coded object lists of a page.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/streamclasses.h"

// Type codes written in front of each page object.
enum : int16_t {
  kCodeFormat = 2,
  kCodeText = 3,
  kCodeGraphic = 4,
  kCodeField = 5,
  kCodeTextFrame = 6,
  kCodeTab = 7,
  kCodeBreak = 8,
  kCodeIf = 9,
  kCodeElse = 10,
  kCodeTextVariable = 101,
  kCodeFont = 102,
  kCodeFontCollection = 103,
  kCodeTable = 104,
  kCodeNewRow = 105,
  kCodeDataFrame = 111,
  kCodeGraph = 112,
  kCodeSection = 113,
  kCodeLine = 114,
  kCodeGlyph = 115,
  kCodeScrollBar = 116,
  kCodeLoop = 117,
};

// Registers every page class with its code; the second and later calls do
// nothing. Page objects call it when they are created.
void RegisterPageClasses();

// Reads the head of an owned object list: the ownership byte (always 1,
// objects) and the Int32 count, which is returned. An ownership byte other
// than 1 or a count the bytes left cannot hold is corrupt data
// (ECorruptData).
inline int32_t ReadOwnedCount(TKBFiler& filer) {
  if (filer.ReadUInt8() != kOwnsObjects) throw ECorruptData();
  int32_t count = filer.ReadInt32();
  // Each item takes at least its two-byte type code.
  if (count < 0 || filer.Remaining() / 2 < count) throw ECorruptData();
  return count;
}

// Reads the next type-coded item of an owned object list, which must be a
// T: a stream that names another registered class there is corrupt data.
template <class T>
std::unique_ptr<T> ReadOwnedItem(TKBFiler& filer) {
  TStreamReader reader = nullptr;
  std::unique_ptr<TObject> item = CreateStreamObject(filer.ReadInt16(), reader);
  // The class is checked before its reader runs, so a list can never hold
  // a list of its own (nested without end, that would exhaust the stack).
  if (dynamic_cast<T*>(item.get()) == nullptr) throw ECorruptData();
  reader(item.get(), filer);
  return std::unique_ptr<T>(static_cast<T*>(item.release()));
}

// Appends to list the items of an owned object list: its head, then the
// type-coded items, every one a T.
template <class T>
void LoadOwnedObjects(TKBObjectCollection& list, TKBFiler& filer) {
  const int32_t count = ReadOwnedCount(filer);
  // Room for them all at once: a page holds hundreds of objects.
  list.SetCapacity(std::max(list.Capacity(), list.Count() + count));
  for (int32_t i = 0; i < count; ++i) list.Insert(ObjectItem(ReadOwnedItem<T>(filer).release()));
}
