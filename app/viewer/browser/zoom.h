// The zoom of a page in the browser control: pixels per 240 page units,
// chosen so that the page fills the width it is scaled to.
#pragma once

#include <cstdint>

// A page 1800 units wide or less fills scaleToWidth; a wider one is shown as
// if 2016 units wide, unless it is 2400 or more and the width is above 980,
// when it fills the width too; a page without a width counts as 1800.
// Without showZoomed the zoom is at most 100.
int32_t PageZoom(int32_t pageWidth, int32_t scaleToWidth, bool showZoomed);

// Fitting shrinks a page to half its usual size at most: narrower than
// that its text could not be read. A narrower pane scrolls sideways.
inline constexpr int32_t kMinFitZoom = 50;

// The zoom at which a page is drawn at most pixels wide, but never below
// half the usual zoom of 100.
int32_t ZoomToFit(int32_t pageWidth, int32_t pixels);
