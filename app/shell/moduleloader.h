// Loading of the calculation module library from the program folder.
#pragma once

#include <string>

namespace shell {

// Loads libRet2003.so by absolute path from the program folder, requires its
// DllGetKBVersion to answer 179 and registers it (DllRegisterServer) when the
// registered library path differs or forceRegister is set. The library stays
// loaded until the process ends. On failure returns false and sets error to
// a text fit for the user.
bool LoadCalculationModule(const std::string& programFolder, bool forceRegister, std::string& error);

}  // namespace shell
