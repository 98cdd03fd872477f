// Files dropped on the main window from the file manager: an import file
// goes into the open return; otherwise the first file a module takes is
// opened, or brought forward (always with Shift held).
#pragma once

#include <string>
#include <vector>

class IKBServices;
class TReturnCommands;

struct TDrop {
  std::vector<std::u16string> Files;
  bool Shift = false;     // Shift was held: bring forward only
  bool OnWindow = false;  // the drop point lies on the main window
};

// True when a file was imported, opened or brought forward.
bool TakeDroppedFiles(const TDrop& drop, TReturnCommands& commands, IKBServices& services);
