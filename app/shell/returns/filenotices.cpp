#include "app/shell/returns/filenotices.h"

#include <cstdint>

#include "framework/module/hostinterfaces.h"
#include "framework/module/windowmessages.h"

void BroadcastFileShown(IKBServices& services, IKBFile* file) {
  services.BroadcastToForms(msg::kFileState, reinterpret_cast<std::intptr_t>(file), kFileStateShown);
}
