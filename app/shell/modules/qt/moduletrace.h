// With FISCORA_TRACE_MODULES set, the registered modules and the files
// opened are also written to standard output (used to watch the start).
#pragma once

#include <string>

void TraceModules(const std::string& text);
