// What the program offers every feature beyond its window: the update
// reminder before output, help by context, the modules a dialog offers as
// tabs with their images, and the program's folder and settings. The
// window's feature host hands it out (IFeatureHost::Program).
#pragma once

#include <string>
#include <vector>

#include "framework/module/ikbmodule.h"
#include "platform/com/comptr.h"

class QPixmap;

// The modules a dialog may offer as tabs, in the window's display order.
struct TFeatureModule {
  com::ComPtr<IKBModule> Module;
  int SmallImageIndex = -1;
  // The family's default module for dialogs.
  bool Preferred = false;
  // The current module for dialogs.
  bool Current = false;
};

class IProgramServices {
 public:
  virtual ~IProgramServices() = default;

  // The update reminder before printing or filing: False when the user
  // checks for an update first or cancels.
  virtual bool ConfirmUpdateBeforeOutput() = 0;
  // Whether the Finish page reminds of the update check.
  virtual bool UpdateReminderDue() = 0;
  // A help context, through the window's help.
  virtual void ShowHelp(int context) = 0;
  // The modules with form sets for dialogs, their small images, and the
  // module a dialog's tab makes current.
  virtual std::vector<TFeatureModule> DialogModules() = 0;
  virtual std::vector<QPixmap> ModuleImages() = 0;
  virtual void SetDialogModule(const com::ComPtr<IKBModule>& module) = 0;
  // The folder of the program and a setting of the program's own key.
  virtual std::string ProgramFolder() = 0;
  virtual std::string ProgramSetting(const std::string& section, const std::string& name,
                                     const std::string& fallback) = 0;
};
