// Monitors: expressions whose values the main window shows, each with a
// description. The module's own come from its language index; the user's
// are kept in the registry under a key of the caller's choosing.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"

class TRegistry;

struct TMonitorItem {
  std::string Description;
  std::string Formula;           // an expression such as "SASummary[00]"
  std::uint8_t MonitorType = 0;  // not stored in resources
};

class TMonitorList : public TRecordListOf<TKBCollection, TMonitorItem> {
 public:
  // Description and Formula; MonitorType reads as 0.
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  // Empties the list, then adds a copy of each of Other's items.
  void Assign(const TMonitorList& other);

  // When key K exists: replaces the items by "Count" items, each read from
  // the key "K\Item<i>" ("Description", "Formula", "Type"; a Type that is
  // missing or unreadable is 0). A missing or non-integer "Count" raises the
  // registry error. When K does not exist nothing changes.
  void ReadRegistry(TRegistry& registry, const std::string& key);
  // Writes "Count" (REG_DWORD) under K and each item under "K\Item<i>".
  void WriteRegistry(TRegistry& registry, const std::string& key);
};
