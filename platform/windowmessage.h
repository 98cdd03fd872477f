// Registered message numbers, in place of RegisterWindowMessage: the same
// name (compared without regard to case) gives the same number for the life
// of the process, numbers from 0xC000 up.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;

std::uint32_t RegisterWindowMessage(const std::string& name);

}  // namespace platform
