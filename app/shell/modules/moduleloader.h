// Loading of the calculation modules from the program folder at start: the
// return module (required), the previous-year converter and two optional
// modules, each registered with the module manager.
#pragma once

#include <string>

#include "app/shell/modules/modulemanager.h"
#include "framework/module/ikbformset.h"
#include "platform/com/guid.h"

namespace shell {

// A module library the program loads from its folder, and its module's class.
struct TModuleLibrary {
  const char* dllName;
  GUID classId;
  bool required;
};

inline constexpr TModuleLibrary kPartnershipLibrary{"libPtn2003.so",
                                                    com::MakeGuid("{CC4183CD-60ED-496B-941C-A552DA2726B6}"), false};
inline constexpr TModuleLibrary kRepaymentLibrary{"libRpy2003.so",
                                                  com::MakeGuid("{C34B3401-1BD1-43ED-8CED-D51AE347DC6E}"), false};
// The return module's library (the one that is required).
TModuleLibrary ReturnModuleLibrary();

// The library path registered for the class, as read into a 256-byte
// buffer: empty when missing or 256 characters or longer.
std::string RegisteredServerPath(const GUID& classId);

// Loads the library by absolute path from the program folder, requires its
// DllGetKBVersion to answer the program's structure version, registers it
// when another path is registered or forceRegister is set, and creates the
// module. Nil on any failure. The library stays loaded until the process ends.
com::ComPtr<IKBFormSet> LoadModuleFormSet(const std::string& programFolder, const TModuleLibrary& library,
                                          bool forceRegister);

// Loads the module and registers it with the manager (an exception of the
// registration propagates). False, with error "Unable to load %s" naming
// the library, when a required module could not be loaded; an optional one
// that is missing is silent.
bool LoadModule(TModuleManager& manager, const std::string& programFolder, const TModuleLibrary& library,
                bool forceRegister, std::string& error);

// The previous-year converter, created only when its class is registered to
// a library in the program folder; nil otherwise or on any failure.
com::ComPtr<IKBModule> CreateConverter(const std::string& programFolder);

// All modules in their order: the return module, the converter, the two
// optional modules. False, with error set, when the return module failed.
bool LoadModules(TModuleManager& manager, const std::string& programFolder, bool forceRegister, std::string& error);

}  // namespace shell
