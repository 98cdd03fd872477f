// The notices the main window broadcasts about the return it shows.
#pragma once

#include <cstdint>

class IKBFile;
class IKBServices;

// The file-state event of a file the main window now shows (the module's
// own events of the same message run from 1).
inline constexpr std::intptr_t kFileStateShown = 0;

// Tells every form that the file is now shown (file state event 0), which
// takes it off the recent-files menu while it is open.
void BroadcastFileShown(IKBServices& services, IKBFile* file);
