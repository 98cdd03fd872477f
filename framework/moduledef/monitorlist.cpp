#include "framework/moduledef/monitorlist.h"

#include "base/listcount.h"
#include "base/registryclass.h"
#include "base/stringlist.h"
#include "framework/filer.h"

namespace {

// Opens (creating) a key for writing; a key that cannot be made must not
// send the values to whatever key was open before.
void OpenForWriting(TRegistry& registry, const std::string& key) {
  if (!registry.OpenKey(key, true)) throw ERegistryException(FormatMessage1("Failed to create key %s", key));
}

}  // namespace

void* TMonitorList::ReadItem(TKBFiler& filer) {
  auto item = MakeRecord<TMonitorItem>();
  item->Description = filer.ReadString();
  item->Formula = filer.ReadString();
  return item.release();
}

void TMonitorList::WriteItem(TKBFiler& filer, void* item) {
  const auto* monitor = static_cast<TMonitorItem*>(item);
  filer.WriteString(monitor->Description);
  filer.WriteString(monitor->Formula);
}

void TMonitorList::Assign(const TMonitorList& other) {
  if (&other == this) return;
  FreeAll();
  for (std::int32_t i = 0; i < other.Count(); ++i) Add(NewRecord<TMonitorItem>(*other.Items(i)));
}

void TMonitorList::ReadRegistry(TRegistry& registry, const std::string& key) {
  if (!registry.OpenKey(key, false)) return;
  const std::string base = "\\" + registry.CurrentPath();
  TStringList held, values;
  registry.GetKeyNames(held);
  registry.GetValueNames(values);
  const std::int32_t count = BoundedListCount(registry.ReadInteger(kListCountValue), held.Count() + values.Count());
  FreeAll();
  for (std::int32_t i = 0; i < count; ++i) {
    auto* item = NewRecord<TMonitorItem>();
    Add(item);
    // Reading creates nothing: an item without its key stays empty.
    if (!registry.OpenKey(base + "\\Item" + std::to_string(i), false)) continue;
    item->Description = registry.ReadString("Description");
    item->Formula = registry.ReadString("Formula");
    try {
      item->MonitorType = static_cast<std::uint8_t>(registry.ReadInteger("Type"));
    } catch (const Exception&) {
      item->MonitorType = 0;
    }
  }
}

void TMonitorList::WriteRegistry(TRegistry& registry, const std::string& key) {
  OpenForWriting(registry, key);
  // Item keys are named from K's full path, so a K given relative to an
  // open key still names K's own subkeys once K itself is the open key.
  const std::string base = "\\" + registry.CurrentPath();
  registry.WriteInteger(kListCountValue, Count());
  for (std::int32_t i = 0; i < Count(); ++i) {
    OpenForWriting(registry, base + "\\Item" + std::to_string(i));
    const TMonitorItem* item = Items(i);
    registry.WriteString("Description", item->Description);
    registry.WriteString("Formula", item->Formula);
    registry.WriteInteger("Type", item->MonitorType);
  }
}
