// The registration of server classes in the classes-root hive:
//   CLSID\{class id}                 default: the class description
//   CLSID\{class id}\InprocServer32  default: the absolute path of the library
//   CLSID\{class id}\LocalServer32   default: the absolute path of the program
//                                    (a class served by a running program)
//   CLSID\{class id}\ProgID          default: the programmatic identifier
//   {ProgID}                         default: the class description
//   {ProgID}\Clsid                   default: the class id
#pragma once

#include <string>

#include "platform/com/guid.h"

namespace com {

struct ServerClass {
  GUID classId;
  std::string progId;  // empty: no ProgID keys
  std::string description;
};

// "CLSID\{...}".
std::string ClassIdKey(const GUID& classId);

inline constexpr char kInprocServerKey[] = "InprocServer32";
inline constexpr char kLocalServerKey[] = "LocalServer32";

// Writes the class's keys naming serverPath under serverKey (one of the two
// above). False when the path is not absolute or the hive cannot be written.
bool RegisterServer(const ServerClass& serverClass, const std::string& serverKey, const std::string& serverPath);
inline bool RegisterInprocServer(const ServerClass& serverClass, const std::string& libraryPath) {
  return RegisterServer(serverClass, kInprocServerKey, libraryPath);
}

// Removes the class's keys and, when it still names this class, its ProgID
// key. False when the hive cannot be written; a class that is not
// registered is no failure.
bool UnregisterServer(const ServerClass& serverClass);
inline bool UnregisterInprocServer(const ServerClass& serverClass) { return UnregisterServer(serverClass); }

// Whether every key RegisterServer writes holds what it would write, so a
// start can leave the hive untouched.
bool ServerRegistered(const ServerClass& serverClass, const std::string& serverKey, const std::string& serverPath);

// The registered path of the class under serverKey; empty when it is not
// registered.
std::string RegisteredServerPath(const GUID& classId, const std::string& serverKey = kInprocServerKey);

// Whether the hive can be written: creates and removes a probe key.
bool ClassesRootWritable();

}  // namespace com
