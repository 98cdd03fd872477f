// The module manager with the modules' icons: the program's module manager,
// which besides what every module manager does adds each registered
// form-set module's icons to the manager's image list and to the main
// window's three module image lists, one image to each, so that a module's
// large image index is also its index in the highlighted and the small list.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/modules/modulemanager.h"

// An image list that takes module icons: a bitmap's bytes (empty for a
// missing icon, which adds an empty image) with fuchsia as its
// transparent colour; the new image's index.
class TModuleImageList {
 public:
  virtual ~TModuleImageList() = default;
  virtual int32_t AddBitmap(const std::string& bitmap) = 0;
};

// The module icon resources.
inline constexpr char kModuleIconSmall[] = "MD_16x16_LN";
inline constexpr char kModuleIconLarge[] = "MD_24x24_LN";
inline constexpr char kModuleIconLargeHot[] = "MD_24x24_LH";

class TModuleManagerWithIcons : public TModuleManager {
 public:
  // images: the manager's 16 x 16 list; the others the main window's
  // (24 x 24 normal and highlighted, 16 x 16 normal).
  TModuleManagerWithIcons(std::string appRegistryKey, TModuleImageList& images, TModuleImageList& large,
                          TModuleImageList& largeHot, TModuleImageList& small);

  void ModuleRegistered(TKBModuleRecord& record) override;

 private:
  static int32_t AddModuleIcon(TModuleImageList& list, IKBFormSet& formSet, const char* resourceName);

  TModuleImageList& images_;
  TModuleImageList& large_;
  TModuleImageList& largeHot_;
  TModuleImageList& small_;
};
