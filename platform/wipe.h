// Wipes memory that held a secret (a password, a key) in a way the compiler
// may not leave out as a dead store, without loading libcrypto for it.
#pragma once

#include <string.h>
#include <cstddef>

namespace platform {

inline void Wipe(void* bytes, std::size_t size) { ::explicit_bzero(bytes, size); }

}  // namespace platform
