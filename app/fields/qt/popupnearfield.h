// Places a field dialog beside its field's screen rectangle, raised by the
// height of a caption and a frame so that its client area lines up with
// the field, within the field's work area.
#pragma once

#include "app/viewer/frames/framegeometry.h"

class QWidget;

// Nothing for an empty rectangle (no field on the screen).
void PlaceBesideField(QWidget& dialog, const TFrameRect& field);
