/*
 * Reads a form-set module's icon bitmaps out of its resources while the module registers and
 * appends them to four image lists. The base manager calls ModuleRegistered with the filled
 * record, which receives the index in the manager's own list and in the large list. A module
 * without a form set leaves the lists and its record untouched.
 */
#include "app/shell/modules/modulemanagerwithicons.h"

#include <memory>

#include "framework/filer.h"

TModuleManagerWithIcons::TModuleManagerWithIcons(std::string appRegistryKey, TModuleImageList& images,
                                                 TModuleImageList& large, TModuleImageList& largeHot,
                                                 TModuleImageList& small)
    : TModuleManager(std::move(appRegistryKey)), images_(images), large_(large), largeHot_(largeHot), small_(small) {}

void TModuleManagerWithIcons::ModuleRegistered(TKBModuleRecord& record) {
  const com::ComPtr<IKBFormSet> formSet = record.Module.As<IKBFormSet>();
  if (!formSet) return;  // the converter has no icons
  record.SmallImageIndex = AddModuleIcon(images_, *formSet.Get(), kModuleIconSmall);
  record.LargeImageIndex = AddModuleIcon(large_, *formSet.Get(), kModuleIconLarge);
  // The returned index is dropped here and below: each module adds one image to each list, so
  // LargeImageIndex fits these two as well.
  AddModuleIcon(largeHot_, *formSet.Get(), kModuleIconLargeHot);
  AddModuleIcon(small_, *formSet.Get(), kModuleIconSmall);
}

// A missing (or unreadable) resource adds an empty image, so that the
// lists stay in step.
int32_t TModuleManagerWithIcons::AddModuleIcon(TModuleImageList& list, IKBFormSet& formSet, const char* resourceName) {
  std::string bitmap;
  try {
    if (const std::unique_ptr<TKBFiler> filer = formSet.GetResourceFiler(resourceName, 0)) {
      bitmap.resize(static_cast<std::size_t>(filer->Size() - filer->Position()));
      filer->Read(bitmap.data(), bitmap.size());
    }
  } catch (const std::exception&) {
    // A read that throws after the resize would leave filler bytes, so they are dropped and the
    // icon counts as missing.
    bitmap.clear();
  }
  return list.AddBitmap(bitmap);
}
