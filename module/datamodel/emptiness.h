// Emptiness tests on raw value blocks and flag words, used by the field
// groups and the client section writer.
#pragma once

#include <cstdint>

// True when Block is null or its first Length bytes are all 0.
bool IsZeroBlock(const void* block, std::int32_t length);
// True when Words is null or none of its first Count words has a bit of
// ffContentMask.
bool HasNoContentBits(const std::int32_t* words, std::int32_t count);
