// The field a field dialog works on: the viewer's focused field after its
// pending entry is posted, with its client and screen rectangle.
#pragma once

#include "app/viewer/frames/framegeometry.h"
#include "framework/fieldref.h"

class IKBClient;
class IKBViewer;

struct TFocusedField {
  IKBClient* Client = nullptr;  // null without a viewer or when the viewer has no client
  TQReference Ref;
  TFrameRect Rect;
};

// Posts the viewer's pending entry, focuses its field and answers it; an
// empty answer without a viewer.
TFocusedField FocusedFieldOf(IKBViewer* viewer);
// Works the client's return out again.
void RecalculateFile(IKBClient& client);
