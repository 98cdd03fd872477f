// Where a return's autosave copy is recorded for the next start: the value
// FileName of the section AutoSave under the program's registry key. The
// module records the copy each time it autosaves; the program reads the name
// at its start to offer the copy back, and clears it.
#pragma once

inline constexpr char kAutoSaveSection[] = "AutoSave";
inline constexpr char kAutoSaveFileNameValue[] = "FileName";
