// The virtual key codes that key bindings are written in. The entry widget
// maps its toolkit's key events to these numbers; the bindings, their text
// files and their stored forms keep them as data.
#pragma once

#include <cstdint>

namespace vk {

inline constexpr std::uint8_t kBack = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kReturn = 13;
inline constexpr std::uint8_t kShift = 16;
inline constexpr std::uint8_t kControl = 17;
inline constexpr std::uint8_t kMenu = 18;     // Alt
inline constexpr std::uint8_t kCapital = 20;  // Caps Lock
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kSpace = 32;
inline constexpr std::uint8_t kPrior = 33;  // Page Up
inline constexpr std::uint8_t kNext = 34;   // Page Down
inline constexpr std::uint8_t kEnd = 35;
inline constexpr std::uint8_t kHome = 36;
inline constexpr std::uint8_t kLeft = 37;
inline constexpr std::uint8_t kUp = 38;
inline constexpr std::uint8_t kRight = 39;
inline constexpr std::uint8_t kDown = 40;
inline constexpr std::uint8_t kInsert = 45;
inline constexpr std::uint8_t kDelete = 46;
inline constexpr std::uint8_t kDigit0 = 48;   // main keyboard 0; 1 to 9 follow
inline constexpr std::uint8_t kLetterA = 65;  // A; B to Z follow
inline constexpr std::uint8_t kApps = 93;
inline constexpr std::uint8_t kNumpad0 = 96;  // keypad 0; 1 to 9 follow
inline constexpr std::uint8_t kNumLock = 144;
inline constexpr std::uint8_t kScroll = 145;  // Scroll Lock

constexpr std::uint8_t Digit(int d) { return static_cast<std::uint8_t>(kDigit0 + d); }
constexpr std::uint8_t Letter(char c) { return static_cast<std::uint8_t>(kLetterA + (c - 'A')); }

}  // namespace vk
