// The instant update: while the user types into a field, every view of the
// same field shows the typed text at once. The editor's browser sends the
// record to every form (message 0x240D, wParam the client); each browser of
// that client hands it to its field frames.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fieldref.h"

class TBasicFrame;

struct TInstantUpdate {
  TQReference FieldRef;
  const TBasicFrame* Sender = nullptr;  // the frame being edited (it shows its own text)
  std::string Text;                     // the editor's text
  int32_t EditorState = -1;             // the editor's item index
  uint32_t FrameState = 0;              // the sender's flag word
};
