// Text positions of a page: the high 16 bits index the page's object list,
// the low 16 bits a character inside that object's text. A non-text object
// that takes a place in the flow occupies offset 0, then 1.
#pragma once

#include <cstdint>

class IFrameViewer;

inline int32_t PosObject(int32_t pos) { return static_cast<int32_t>(static_cast<uint32_t>(pos) >> 16); }
inline int32_t PosOffset(int32_t pos) { return pos & 0xFFFF; }
inline int32_t MakePos(int32_t object, int32_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(object) << 16 | static_cast<uint32_t>(offset & 0xFFFF));
}

// The object that follows object index in the flow: a condition whose bit
// is clear jumps to its else (past it) or end, an else marker to its end,
// a nested text frame or table past its content; anything else to the next.
// Shared by layout, painting and hit testing.
int32_t NextObjectIndex(const IFrameViewer& viewer, int32_t index);
inline int32_t NextObjectPos(const IFrameViewer& viewer, int32_t pos) {
  return MakePos(NextObjectIndex(viewer, PosObject(pos)), 0);
}
