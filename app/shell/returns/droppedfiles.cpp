/*
 * Each dropped file is offered in turn, as the drop allows, to the open return, to a module that
 * opens it and to one that brings it forward; an import lets the loop go on, while the other two
 * end it.
 */
#include "app/shell/returns/droppedfiles.h"

#include "app/shell/returns/returncommands.h"
#include "framework/module/hostinterfaces.h"

namespace {

bool ImportIntoOpenReturn(const std::u16string& file, TReturnCommands& commands) {
  IKBFile* open = commands.OpenFile().Get();
  if (open == nullptr || !open->IsImportFile(file)) return false;
  open->ImportFile(file);
  return true;
}

}  // namespace

bool TakeDroppedFiles(const TDrop& drop, TReturnCommands& commands, IKBServices& services) {
  bool taken = false;
  for (const std::u16string& file : drop.Files) {
    if (drop.OnWindow && ImportIntoOpenReturn(file, commands)) {
      taken = true;
      continue;
    }
    if (!drop.Shift) {
      if (services.FindModuleForFile(file, kAnyModuleInterface, kPurposeOpenReturn)) {
        commands.OpenReturn(file, false);
        return true;
      }
    }
    if (com::ComPtr<IKBModule> module = services.FindModuleForFile(file, kAnyModuleInterface, kPurposeBringForward)) {
      commands.BringForward(file, module.Get());
      return true;
    }
  }
  // Reached when no file was opened or brought forward, so only an import makes this true.
  return taken;
}
