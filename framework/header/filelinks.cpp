#include "framework/header/filelinks.h"

#include <utility>

#include "framework/filer.h"
#include "framework/object.h"

namespace {
constexpr std::size_t kReservedBytes = 16;
}

TFileLinkList::TFileLinkList() { SetOwnership(kOwnsRecords); }

void TFileLinkList::Add(TFileLink link) {
  auto* record = NewRecord<TFileLink>(std::move(link));
  try {
    Insert(record);
  } catch (...) {
    DisposeRecord(record);
    throw;
  }
}

void* TFileLinkList::ReadItem(TKBFiler& filer) {
  auto* link = NewRecord<TFileLink>();
  try {
    char reserved[kReservedBytes];
    filer.Read(reserved, sizeof reserved);
    link->FileName = filer.ReadString();
    link->DisplayName = filer.ReadString();
    link->ClientText0 = filer.ReadString();
    link->ClientText1 = filer.ReadString();
    link->Date = filer.ReadDouble();
  } catch (...) {
    DisposeRecord(link);
    throw;
  }
  return link;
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
