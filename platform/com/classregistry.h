// The registration of in-process server classes in the classes-root hive:
//   CLSID\{class id}                 default: the class description
//   CLSID\{class id}\InprocServer32  default: the absolute path of the library
//   CLSID\{class id}\ProgID          default: the programmatic identifier
//   {ProgID}                         default: the class description
//   {ProgID}\Clsid                   default: the class id
#pragma once

#include <string>

#include "platform/com/guid.h"

namespace com {

struct ServerClass {
  GUID classId;
  std::string progId;       // empty: no ProgID keys
  std::string description;
};

// "CLSID\{...}".
std::string ClassIdKey(const GUID& classId);

// Writes the class's keys naming libraryPath as its server. False when the
// path is not absolute or the hive cannot be written.
bool RegisterInprocServer(const ServerClass& serverClass, const std::string& libraryPath);

// Removes the class's keys and, when it still names this class, its ProgID
// key. False when the hive cannot be written; a class that is not
// registered is no failure.
bool UnregisterInprocServer(const ServerClass& serverClass);

// The registered library path of the class; empty when it is not registered.
std::string RegisteredServerPath(const GUID& classId);

}  // namespace com
