// The evaluation context handed to the expression evaluator: the copy and
// row overrides and the Mode that every evaluator reads, the values the
// client's evaluator and the page printer exchange, and the list into which
// the syntax evaluator gathers the fields an expression reads.
#pragma once

#include <cstdint>

#include "framework/amount.h"

class TFieldDefaultCollection;

// The client's evaluation values (the page values are set by the one who prints).
struct TClientContextValues {
  std::int32_t ResultFlags = 0;  // bit 0: a value came from the field defaults
  std::int32_t PageNumber = 0;
  std::int32_t PageCount = 0;
  std::int32_t RequestedPage = 0;
  std::int32_t RequestedPageCount = 0;
  std::int32_t ChangedFlags = 0;  // the flag words of the fields written, ORed
  Amount IRMark = 0;
};

struct TEvalContext {
  std::int32_t CopyOverride = 0;  // -1 for none
  std::int32_t RowOverride = 0;   // -1 for none
  std::int32_t Mode = 0;
  TClientContextValues Client;
  // When set, the syntax evaluator lists each field an expression reads here.
  TFieldDefaultCollection* ReferenceList = nullptr;
};

// All zero, with no copy and no row override.
inline void InitEvalContext(TEvalContext& context) {
  context = TEvalContext{};
  context.CopyOverride = -1;
  context.RowOverride = -1;
}
