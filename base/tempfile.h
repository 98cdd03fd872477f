// New private temporary files.
#pragma once

#include <string>

// A new empty file "KBY<unique>.tmp" (mode 0600) in the user's temporary
// folder ($TMPDIR, else /tmp); its name, or empty when it cannot be made.
std::string MakeTempFileName();
