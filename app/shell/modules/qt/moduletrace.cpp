/*
 * Flushes after each line, so a watching process sees it immediately.
 */
#include "app/shell/modules/qt/moduletrace.h"

#include <cstdio>
#include <cstdlib>

void TraceModules(const std::string& text) {
  if (!std::getenv("FISCORA_TRACE_MODULES")) return;
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}
