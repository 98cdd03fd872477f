// The main window's layouts: the interview fills the window, or the forms
// show with the navigator (in two arrangements).
#pragma once

#include <cstdint>

inline constexpr std::int32_t kLayoutInterview = 0;
// The first tab of a return shown in this layout takes the focus.
inline constexpr std::int32_t kLayoutForms = 1;
inline constexpr std::int32_t kLayoutFormsWide = 2;
