// Scrambling of a password-protected return file's body. Two passes of XOR
// that depend only on the byte's position, so scrambling a scrambled block
// again with the same password gives the plain block back.
#pragma once

#include <cstdint>
#include <string_view>

// Dest[i] := Source[i] XOR BodyMaskA[i mod 17] XOR BodyMaskB[i mod 47], then,
// with a password, XOR Password[i mod its length]. Source and Dest may be
// the same buffer; Count of 0 or below does nothing.
void ScrambleFileBody(const std::uint8_t* source, std::uint8_t* dest, std::int32_t count, std::string_view password);
