/*
 * Turns a page number into loaded schedule data: the form set opens the resource, the data reads
 * itself from it, and the caller owns the result.
 */
#include "app/print/schedule/qt/viewer/rsipagesource.h"

#include <string>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/module/ikbformset.h"

std::unique_ptr<TRSIFormData> LoadRSIFormData(IKBFormSet& formSet, std::int32_t schedulePage) {
  if (schedulePage < 1) return nullptr;
  std::unique_ptr<TKBFiler> filer = formSet.GetResourceFiler(std::to_string(schedulePage), kFirstLanguageSet);
  auto data = std::make_unique<TRSIFormData>();
  data->Load(*filer);
  return data;
}
