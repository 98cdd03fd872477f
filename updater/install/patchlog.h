// The update program's append-only log "Patch.log" in the program folder:
// one entry per call, "<date and time>: <text>" and CR LF, the date and time
// in the user's short date and long time formats. The file is private to
// the user (mode 0600); a writer that finds it locked waits up to 10 s.
#pragma once

#include <string>

#include "updater/patch/fileversion.h"

namespace patch {

inline constexpr char kPatchLogName[] = "Patch.log";

// A log sink that appends to "Patch.log" in ProgramDir.
LogSink PatchLogSink(const std::string& programDir);

}  // namespace patch

// Appends one entry to the log at Path. Every error is swallowed: an entry
// that cannot be written is lost without notice.
void AppendLog(const std::string& path, const std::string& text);
