/*
 * Maps class names to plug-in factories and puts off calling a factory until GetInstance needs its
 * instance.
 */
#include "framework/moduledef/pluginregistry.h"

// The key points into the record itself, so ClassName must not change while the record is in the
// sorted list.
TSortedCollection::Key TPlugInRegistry::KeyOf(void* item) { return &static_cast<TPlugInRecord*>(item)->ClassName; }

void TPlugInRegistry::Register(const std::string& className, TPlugInClass plugInClass) {
  if (Find(className) != nullptr) return;
  auto* record = NewRecord<TPlugInRecord>();
  record->ClassName = className;
  record->PlugInClass = plugInClass;
  Add(record);
}

TPlugInRecord* TPlugInRegistry::Find(const std::string& className) {
  if (className.empty()) return nullptr;
  std::int32_t index = 0;
  return Search(&className, index) ? Items(index) : nullptr;
}

TFieldPlugIn* TPlugInRegistry::GetInstance(const std::string& className) {
  TPlugInRecord* record = Find(className);
  if (record == nullptr) return nullptr;
  // A factory that returns null leaves Instance null, so the next call runs it again.
  if (!record->Instance && record->PlugInClass != nullptr) record->Instance = record->PlugInClass();
  return record->Instance.get();
}
