// Which view a form tab opens a form in. A form of the schedule kind always
// opens as a schedule page; a printed-form page (kinds 0 to 2, or no
// definition) opens as one only when the schedule view is asked for and the
// form names a schedule page; other kinds have no view.
#pragma once

#include <cstdint>

class TFormInformationAbstract;

enum class TFormViewKind : std::uint8_t { None, SchedulePage, FormPage };

inline constexpr std::uint8_t kScheduleFormKind = 10;
inline constexpr std::uint8_t kLastFormPageKind = 2;

// ViewFlags: the opening position's; kScheduleViewFlag asks for the schedule view.
TFormViewKind ChooseFormView(TFormInformationAbstract* definition, std::uint8_t viewFlags);
