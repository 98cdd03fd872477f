// The evaluation context handed to the expression evaluator: 64 bytes whose
// fixed places are the copy and row overrides and the Mode; the other bytes
// belong to the evaluator that reads field references, which names them.
#pragma once

#include <cstddef>
#include <cstdint>

struct TEvalContext {
  std::uint8_t Bytes0[4] = {};
  std::int32_t CopyOverride = 0;  // -1 for none
  std::int32_t RowOverride = 0;   // -1 for none
  std::uint8_t Bytes12[36] = {};
  std::int32_t Mode = 0;
  std::uint8_t Bytes52[12] = {};
};

static_assert(sizeof(TEvalContext) == 64);
static_assert(offsetof(TEvalContext, CopyOverride) == 4);
static_assert(offsetof(TEvalContext, RowOverride) == 8);
static_assert(offsetof(TEvalContext, Mode) == 48);

// All zero, with no copy and no row override.
inline void InitEvalContext(TEvalContext& context) {
  context = TEvalContext{};
  context.CopyOverride = -1;
  context.RowOverride = -1;
}
