/*
 * Wraps the file and its shown event in one file-state message and delivers it to the forms.
 */
#include "app/shell/returns/filenotices.h"

#include <cstdint>

#include "framework/module/hostinterfaces.h"
#include "framework/module/messagerecords.h"
#include "framework/module/windowmessages.h"

void BroadcastFileShown(IKBServices& services, IKBFile* file) {
  msg::Deliver(services, &IKBServices::BroadcastToForms, msg::TFileState{file, kFileStateShown});
}
