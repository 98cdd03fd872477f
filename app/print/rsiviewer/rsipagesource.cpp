/*
 * Picks the viewer for a form from its kind, schedule page number and view flags, and reads a
 * schedule page out of the form set's resources into an object the caller owns.
 */
#include "app/print/rsiviewer/rsipagesource.h"

#include <string>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/module/ikbformset.h"

TFormViewKind ChooseFormView(TFormInformationAbstract* definition, std::uint8_t viewFlags) {
  const std::uint8_t kind = definition ? definition->GetFormKind() : 0;
  if (kind == kScheduleFormKind) return TFormViewKind::SchedulePage;
  // The schedule kind, 10, also exceeds this limit of 2, so it has to be handled before this test.
  if (kind > kLastFormPageKind) return TFormViewKind::None;
  const bool scheduleAsked = (viewFlags & kScheduleViewFlag) != 0;
  return scheduleAsked && definition && definition->RSINumber != 0 ? TFormViewKind::SchedulePage
                                                                   : TFormViewKind::FormPage;
}

std::unique_ptr<TRSIFormData> LoadRSIFormData(IKBFormSet& formSet, std::int32_t schedulePage) {
  // Checked before the lookup, so 0 or -1 never becomes a resource name.
  if (schedulePage < 1) return nullptr;
  std::unique_ptr<TKBFiler> filer = formSet.GetResourceFiler(std::to_string(schedulePage), kFirstLanguageSet);
  auto data = std::make_unique<TRSIFormData>();
  data->Load(*filer);
  return data;
}
