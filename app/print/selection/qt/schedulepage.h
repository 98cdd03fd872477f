// The schedule page viewer the print feature offers the window's form tabs
// (IFeatureHost::SetSchedulePages): the form's schedule page in the client's
// colour, with its pop-up menu ("Print", "Close Form").
#pragma once

#include "app/host/schedulepage.h"

TSchedulePage MakeSchedulePage(const TSchedulePageSetup& setup);
