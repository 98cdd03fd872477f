// The value in which a list kept in the settings (the recent files, the
// known returns' folders, the monitors, the tool bar's buttons) keeps its
// number of entries, beside the entries themselves.
#pragma once

#include <algorithm>
#include <cstdint>

inline constexpr char kListCountValue[] = "Count";

// How many entries a stored list's count may stand for: at most the entries
// (values or keys) its section holds, so that a count beyond them (damaged or
// hand-made settings, "Count"=dword:ffffff7f) costs no more than reading the
// entries there; a negative count stands for none.
inline std::int32_t BoundedListCount(std::int32_t count, int held) { return std::clamp(count, 0, std::max(held, 0)); }
