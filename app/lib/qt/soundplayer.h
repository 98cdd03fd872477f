// The program's own short sounds, played without waiting through one
// player that the host services and the page viewer share. A sound is the
// resource ":/sounds/<name>.wav" of the running program.
#pragma once

#include <string>

namespace sounds {

// Starts the sound; false when the program has no such sound or there is
// no audio output.
bool PlaySound(const std::string& name);

}  // namespace sounds
