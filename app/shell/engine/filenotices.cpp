/*
 * Sends forms the file-state message, carrying the file's pointer and the shown event.
 */
#include "app/shell/engine/filenotices.h"

#include <cstdint>

#include "framework/module/hostinterfaces.h"
#include "module/file/returnfile.h"

void BroadcastFileShown(IKBServices& services, IKBFile* file) {
  services.BroadcastToForms(kMsgFileState, reinterpret_cast<std::intptr_t>(file), kFileStateShown);
}
