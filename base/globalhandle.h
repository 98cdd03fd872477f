// A movable global memory block: an owned byte buffer; null stands for 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using GlobalHandle = std::unique_ptr<std::vector<std::uint8_t>>;

// A new block of the same size holding a copy of the bytes; null for null.
GlobalHandle CopyGlobalHandle(const GlobalHandle& handle);
