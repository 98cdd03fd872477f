// The scheme the programs' requests demand: an address is secure when it
// begins with it, and an update service address without a scheme gets it.
#pragma once

inline constexpr char kHttpsScheme[] = "https://";
