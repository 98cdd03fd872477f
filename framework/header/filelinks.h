// Links from a return file to the other return files of its family, kept in
// the header block so that the family can be shown from headers alone.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"

struct TFileLink {
  std::string FileName;
  std::string DisplayName;
  std::string ClientText0;  // the linked file's client 0 item 0
  std::string ClientText1;  // its client 1 item 0; empty for one client
  double Date = 0;          // its client 0 item 5
};

// A record collection of TFileLink. Each link is stored as 16 zero bytes,
// the four texts and the date (Double).
class TFileLinkList : public TKBCollection {
 public:
  TFileLinkList();

  TFileLink* Link(int32_t index) const { return static_cast<TFileLink*>(At(index)); }
  void Add(TFileLink link);

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};
