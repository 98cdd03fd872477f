// The filing engine's waits as single-shot Qt timers.
#pragma once

#include "app/filing/filingtimer.h"

// Timers of the calling thread's event loop.
FilingTimerFactory QtFilingTimers();
