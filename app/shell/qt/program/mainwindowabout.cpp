// The main window's Help menu and its About box.
#include <string>
#include <vector>

#include "app/about/qt/dlgabout.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/modules/qt/moduleimages.h"
#include "app/shell/qt/program/mainwindow.h"
#include "framework/module/ikbmodule.h"
#include "platform/cp1252.h"

namespace {

// Goes through the modules in the order given and pairs each one's version text with its small
// image index.
std::vector<TAboutModule> AboutModules(const TKBSortedModuleList& modules) {
  std::vector<TAboutModule> shown;
  for (int i = 0; i < modules.Count(); ++i) {
    const TKBModuleRecord* record = modules.At(i);
    const com::ComPtr<IKBManifest> manifest = record->Module.As<IKBManifest>();
    // A module that does not offer IKBManifest gets no row, so with three modules and one lacking
    // it, two rows come back and a row's position is no index into the list.
    if (!manifest) continue;
    shown.push_back({platform::cp1252::FromUtf16(manifest->GetVersionText()), record->SmallImageIndex});
  }
  return shown;
}

}  // namespace

void TFrmFiscora2003Main::ShowAboutBox() {
  TDlgFiscora2003About about(this);
  about.SetModules(AboutModules(manager_->DisplayOrder()));
  // The rows hold only indexes into these images, which the window owns and which outlive the
  // dialog on the stack.
  about.SetImages(&managerImages_->Images());
  about.exec();
}

// The Help menu: the help feature's commands, then the About box.
void TFrmFiscora2003Main::BuildHelpMenu() {
  TFeatureCommand about = OwnCommand(kHelpMenu, kHelpAboutCommand, "&About...", {}, [this] { ShowAboutBox(); });
  about.Hint = "Show program information";
  AddWindowCommand(std::move(about), std::nullopt);
  // Comes after AddWindowCommand, as the menu is built from the command table and About must be in
  // it by then.
  bar_->BuildHelpMenu();
}
