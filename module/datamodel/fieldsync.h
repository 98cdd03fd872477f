// Keeping fields of two groups equal: the calculation copies a value from
// the side that was written since its source last started (flag bits 0x40
// or 0x80) to the other side, through the write rule, together with the
// marks that say where the value came from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TSingleGroup;

// A text field of a group.
using TGroupField = std::pair<TSingleGroup*, std::int32_t>;

inline TGroupField MakeGroupField(TSingleGroup* group, std::int32_t index) { return {group, index}; }

// The source is B when B's field was written since its source started,
// else A; the target gets the amount and the source's bits 0x18020.
void SyncNumberField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib);
void SyncChoiceField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib);
// As above for a text; the target's bits 0x1C020 are replaced by the
// source's (the format override travels with the text).
void SyncTextField(TSingleGroup& a, std::int32_t ia, TSingleGroup& b, std::int32_t ib);
// The source is the first field written since its source started, else the
// first; every other field gets its text and its bits 0x18020.
void SyncTextFields(const std::vector<TGroupField>& fields);
