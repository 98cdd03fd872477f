// The review-mark font: the four marks as outlines, drawn by the characters
// "1" (preparer: a tick), "2" (partner: a double tick), "3" (correction
// required: a cross) and "4" (question: a question mark).
#pragma once

#include <string>

#include "tools/lib/fontgen/truetype.h"

TFontDesign ReviewMarkFontDesign();
