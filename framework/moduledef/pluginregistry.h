// The field plug-in classes a module definition offers, by class name. A
// class is registered without an instance; the instance is made on first
// use and owned by the registry.
#pragma once

#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/recordlist.h"

// Makes a new plug-in of one class.
using TPlugInClass = std::unique_ptr<TFieldPlugIn> (*)();

struct TPlugInRecord {
  std::string ClassName;
  TPlugInClass PlugInClass = nullptr;
  std::unique_ptr<TFieldPlugIn> Instance;  // null until first use
};

// Sorted by ClassName (case-insensitive); a name registered twice keeps the
// first registration.
class TPlugInRegistry : public TRecordListOf<TSortedOnStringCollection, TPlugInRecord> {
 public:
  Key KeyOf(void* item) override;

  void Register(const std::string& className, TPlugInClass plugInClass);
  // The record of that class name; null when none (or for an empty name).
  TPlugInRecord* Find(const std::string& className);
  // The instance of that class, made on first use; null when the class is
  // not registered or cannot make one.
  TFieldPlugIn* GetInstance(const std::string& className);
};
