// The program's COM server: its class "KBDirectories", registered as a local
// server of the program file at every start, and its start mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/lib/start/comserver.h"

// The class of the per-module directory objects the program serves.
inline const TServerClass kKBDirectoriesClass{com::MakeGuid("{9050CC22-9856-11D3-8609-B23EF709D12C}"), "KBDirectories",
                                              "Directory management"};

// Makes the program's server and updates the registration. An exit code
// when the start only wrote or removed the registration; else nullopt, and
// the program runs (registered or not). The last release of an automation
// start ends the application's event loop.
std::optional<int> StartComServer(const std::vector<std::string>& arguments);
