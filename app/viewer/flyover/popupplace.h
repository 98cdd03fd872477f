// Where a pop-up goes beside an anchor rectangle inside a work area: the
// placement of fly-over windows and the tape dialog. Screen coordinates.
#pragma once

#include <cstdint>

#include "app/lib/draw/rect.h"

// The bounds of a Width x Height pop-up beside Anchor: below (else above,
// else right) when PreferBelow, otherwise right (else left, else below,
// else above), two pixels off the anchor; DX shifts a pop-up below or above
// sideways and DY one beside it downwards; then pushed inside WorkArea, its
// left and top edges winning when it is larger.
TRect PlacePopupNearRect(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow, const TRect& workArea);

// The area a pop-up beside an anchor keeps to: the frame of the window it
// belongs to, as far as the screen's work area shows it, when a Width x
// Height pop-up fits there; otherwise, or without a window (an empty
// frame), the screen's work area.
TRect PopupArea(const TRect& windowFrame, const TRect& screenArea, std::int32_t width, std::int32_t height);
