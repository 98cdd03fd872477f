// Fixed sizes of the adding tape, in tenths of a millimetre.
#pragma once

namespace tape {

inline constexpr int kJaggedEdge = 30;
inline constexpr int kFlatEdge = 20;
inline constexpr int kCellSpace = 5;       // above and below a cell's text
inline constexpr int kMeasurePadding = 4;  // each side of measured values and texts
inline constexpr int kTeeth = 20;          // torn-edge teeth, wide and high
inline constexpr int kArrow = 10;          // continuation arrows, wide and high
inline constexpr int kDot = 5;             // abbreviation dots across, one slot each
inline constexpr int kGridLineThickness = 4;

}  // namespace tape
