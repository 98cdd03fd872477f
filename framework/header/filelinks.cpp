/*
 * Saves and restores file links as items of an owning collection. ReadItem and WriteItem are
 * mirror images: the fields carry no tags, so both must take them in the same order.
 */
#include "framework/header/filelinks.h"

#include <utility>

#include "framework/filer.h"
#include "framework/object.h"

namespace {
constexpr std::size_t kReservedBytes = 16;
}

TFileLinkList::TFileLinkList() { SetOwnership(kOwnsRecords); }

void TFileLinkList::Add(TFileLink link) { Insert(MakeRecord<TFileLink>(std::move(link))); }

void* TFileLinkList::ReadItem(TKBFiler& filer) {
  // The smart pointer frees the half-filled record if a read throws; release hands it over only
  // once it is complete.
  auto link = MakeRecord<TFileLink>();
  char reserved[kReservedBytes];
  filer.Read(reserved, sizeof reserved);
  link->FileName = filer.ReadString();
  link->DisplayName = filer.ReadString();
  link->ClientText0 = filer.ReadString();
  link->ClientText1 = filer.ReadString();
  link->Date = filer.ReadDouble();
  return link.release();
}

void TFileLinkList::WriteItem(TKBFiler& filer, void* item) {
  const auto& link = *static_cast<TFileLink*>(item);
  const char reserved[kReservedBytes] = {};
  filer.Write(reserved, sizeof reserved);
  filer.WriteString(link.FileName);
  filer.WriteString(link.DisplayName);
  filer.WriteString(link.ClientText0);
  filer.WriteString(link.ClientText1);
  filer.WriteDouble(link.Date);
}
