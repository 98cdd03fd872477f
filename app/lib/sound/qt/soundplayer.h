// The program's own short sounds, played without waiting through one
// player that the host services, the page viewer and the help links share.
// A sound is the resource ":/sounds/<name>.wav" of the running program or a
// sound file; the player is the sound library beside the program, loaded on
// the first sound (soundlibrary.h).
#pragma once

#include <string>

namespace sounds {

// Starts the sound; false when the program has no such sound or there is
// no audio output.
bool PlaySound(const std::string& name);
// Starts the sound file at Path; false when it is no file, the sound
// library is not beside the program, or there is no audio output.
bool PlaySoundFile(const std::string& path);

}  // namespace sounds
