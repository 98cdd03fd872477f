#include "app/shell/engine/filenotices.h"

#include <cstdint>

#include "framework/module/hostinterfaces.h"
#include "module/file/returnfile.h"

namespace {
constexpr std::intptr_t kFileStateShown = 0;
}  // namespace

void BroadcastFileShown(IKBServices& services, IKBFile* file) {
  services.BroadcastToForms(kMsgFileState, reinterpret_cast<std::intptr_t>(file), kFileStateShown);
}
