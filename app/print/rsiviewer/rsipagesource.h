// Which view a form opens in, and the schedule page it shows. A form of the
// schedule kind always opens as a schedule page; a printed-form page (kinds
// 0 to 2, or no definition) opens as one only when the schedule view is
// asked for and the form names a schedule page; other kinds have no view.
#pragma once

#include <cstdint>
#include <memory>

#include "app/print/rsidata/rsiformdata.h"
#include "app/viewer/view/kbviewer.h"

class IKBFormSet;
class TFormInformationAbstract;

enum class TFormViewKind : std::uint8_t { None, SchedulePage, FormPage };

inline constexpr std::uint8_t kScheduleFormKind = 10;
inline constexpr std::uint8_t kLastFormPageKind = 2;

// ViewFlags: the opening position's; kScheduleViewFlag asks for the schedule view.
TFormViewKind ChooseFormView(TFormInformationAbstract* definition, std::uint8_t viewFlags);

// The schedule page of that number: the module resource named by the
// number in decimal, in the current language; none for a number below 1.
// A missing or damaged resource raises the form set's or the reader's error.
std::unique_ptr<TRSIFormData> LoadRSIFormData(IKBFormSet& formSet, std::int32_t schedulePage);
