// The control models' pixel rectangles as Qt's rectangles.
#pragma once

#include <QRect>

#include "app/lib/controls/grid.h"

// Right and Bottom of a pixel rectangle are one past its last pixel.
inline QRect ToQRect(const TPixelRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
