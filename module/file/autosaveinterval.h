// The interval after the first change at which a return is saved
// automatically when the host gives no options of its own: 2 minutes. A run
// can set another through the environment (FISCORA_AUTOSAVE_MINUTES, a
// positive number of minutes, fractions allowed), as the journeys do to see
// the copy appear without waiting minutes for it.
#pragma once

inline constexpr const char* kAutoSaveMinutesVariable = "FISCORA_AUTOSAVE_MINUTES";
inline constexpr double kDefaultAutoSaveMinutes = 2;

// FISCORA_AUTOSAVE_MINUTES when it holds a positive number, else 2.
double DefaultAutoSaveMinutes();
