// The notices the main window broadcasts about the return it shows.
#pragma once

class IKBFile;
class IKBServices;

// Tells every form that the file is now shown (file state event 0), which
// takes it off the recent-files menu while it is open.
void BroadcastFileShown(IKBServices& services, IKBFile* file);
