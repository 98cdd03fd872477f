// The sound library beside the program: the only part of the program that
// links the multimedia libraries, loaded by absolute path from the program
// folder when the first sound plays, so a start that plays none never loads
// them. Both the library and its loader include this header.
#pragma once

namespace sounds {

inline constexpr char kSoundLibraryFile[] = "libFiscoraSound.so";
// extern "C" int FiscoraPlaySound(const char* url): starts the sound at the
// URL (a "qrc:" resource of the program or a "file:" URL) without waiting;
// 1 when it started, 0 when there is no audio output.
inline constexpr char kPlaySoundEntry[] = "FiscoraPlaySound";
using TPlaySoundEntry = int (*)(const char* url);

}  // namespace sounds
