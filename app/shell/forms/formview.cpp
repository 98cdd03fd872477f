/*
 * Picks the view for a form's tab from the form's kind first, and from the schedule flag only for
 * printed pages.
 */
#include "app/shell/forms/formview.h"

#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"

TFormViewKind ChooseFormView(TFormInformationAbstract* definition, std::uint8_t viewFlags) {
  const std::uint8_t kind = definition ? definition->GetFormKind() : 0;
  // Tested before the upper bound: kind 10 is above 2 and would otherwise end as None.
  if (kind == kScheduleFormKind) return TFormViewKind::SchedulePage;
  if (kind > kLastFormPageKind) return TFormViewKind::None;
  const bool scheduleAsked = (viewFlags & kScheduleViewFlag) != 0;
  return scheduleAsked && definition && definition->RSINumber != 0 ? TFormViewKind::SchedulePage
                                                                   : TFormViewKind::FormPage;
}
