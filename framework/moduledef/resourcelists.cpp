/*
 * Turns the items of five module lists to and from their stored bytes. Each ReadItem and WriteItem
 * pair handles the same fields in the same order, and nothing here marks which field comes next,
 * so a change to one half needs the same change in the other. The lists sorted by name also supply
 * the key that their order rests on.
 */
#include "framework/moduledef/resourcelists.h"

#include "framework/filer.h"

// ---- shortcuts ----

void* TShortCutList::ReadItem(TKBFiler& filer) {
  // The record stays owned by item until the last field is read, so a read that throws does not
  // leak it; release() then passes it to the caller as a bare pointer.
  auto item = MakeRecord<TShortCutRecord>();
  item->Caption = filer.ReadString();
  item->Option = filer.ReadUInt8();
  item->FormNo = filer.ReadInt16();
  item->ShortCut = filer.ReadInt32();
  return item.release();
}

void TShortCutList::WriteItem(TKBFiler& filer, void* item) {
  const auto* shortCut = static_cast<TShortCutRecord*>(item);
  filer.WriteString(shortCut->Caption);
  filer.WriteUInt8(shortCut->Option);
  filer.WriteInt16(shortCut->FormNo);
  filer.WriteInt32(shortCut->ShortCut);
}

// ---- interview titles ----

void* TTutorialTitles::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TTutorialTitle>();
  item->Name = filer.ReadString();
  item->Caption = filer.ReadString();
  item->StartSection = filer.ReadInt32();
  item->RootSection = filer.ReadInt32();
  return item.release();
}

void TTutorialTitles::WriteItem(TKBFiler& filer, void* item) {
  const auto* title = static_cast<TTutorialTitle*>(item);
  filer.WriteString(title->Name);
  filer.WriteString(title->Caption);
  filer.WriteInt32(title->StartSection);
  filer.WriteInt32(title->RootSection);
}

// ---- graphs ----

TSortedCollection::Key TGraphInfoCollection::KeyOf(void* item) { return &static_cast<TGraphInformation*>(item)->Name; }

void* TGraphInfoCollection::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TGraphInformation>();
  item->Name = filer.ReadString();
  item->Definition = filer.ReadString();
  return item.release();
}

void TGraphInfoCollection::WriteItem(TKBFiler& filer, void* item) {
  const auto* graph = static_cast<TGraphInformation*>(item);
  filer.WriteString(graph->Name);
  filer.WriteString(graph->Definition);
}

// ---- prices ----

TSortedCollection::Key TPriceInformationList::KeyOf(void* item) {
  // The key is the address of the item's own Name, so it is valid only as long as the item.
  return &static_cast<TPriceInformationItem*>(item)->Name;
}

void* TPriceInformationList::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TPriceInformationItem>();
  item->Name = filer.ReadString();
  // Three raw bytes with no length before them: 01 2C 01 gives Kind() 1 and Field() 0x012C, which
  // is 300.
  filer.Read(item->Data.data(), item->Data.size());
  return item.release();
}

void TPriceInformationList::WriteItem(TKBFiler& filer, void* item) {
  const auto* price = static_cast<TPriceInformationItem*>(item);
  filer.WriteString(price->Name);
  filer.Write(price->Data.data(), price->Data.size());
}

// ---- help contexts ----

TSortedCollection::Key TContextIDMapper::KeyOf(void* item) { return &static_cast<TContextIDMapItem*>(item)->Name; }

void* TContextIDMapper::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TContextIDMapItem>();
  item->Name = filer.ReadString();
  item->ContextId = filer.ReadInt32();
  return item.release();
}

void TContextIDMapper::WriteItem(TKBFiler& filer, void* item) {
  const auto* context = static_cast<TContextIDMapItem*>(item);
  filer.WriteString(context->Name);
  filer.WriteInt32(context->ContextId);
}

std::string TContextIDMapper::GetContextName(std::int32_t contextId) {
  // Items lie in name order, so with "A" and "B" both numbered 5 the answer for 5 is "B".
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    if (Items(i)->ContextId == contextId) return Items(i)->Name;
  }
  return {};
}

std::int32_t TContextIDMapper::GetContextId(const std::string& name) {
  std::int32_t index = 0;
  // index means something here only after a hit, so it is not used otherwise.
  return Search(&name, index) ? Items(index)->ContextId : -1;
}
