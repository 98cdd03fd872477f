// The value in which a list kept in the settings (the recent files, the
// known returns' folders, the monitors, the tool bar's buttons) keeps its
// number of entries, beside the entries themselves.
#pragma once

inline constexpr char kListCountValue[] = "Count";
