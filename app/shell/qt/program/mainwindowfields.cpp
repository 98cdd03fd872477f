// The main window's field dialogs: the memo (F8) and the adding tape
// (Ctrl+F8) of the focused field, the form's additional information, and
// the About box.
#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "app/about/qt/dlgabout.h"
#include "app/fields/qt/fieldcommands.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/qt/menulayout.h"
#include "app/shell/qt/program/mainwindow.h"
#include "framework/module/ikbmodule.h"
#include "platform/cp1252.h"

namespace {

std::vector<TAboutModule> AboutModules(const TKBSortedModuleList& modules) {
  std::vector<TAboutModule> shown;
  for (int i = 0; i < modules.Count(); ++i) {
    const TKBModuleRecord* record = modules.At(i);
    const com::ComPtr<IKBManifest> manifest = record->Module.As<IKBManifest>();
    if (!manifest) continue;
    shown.push_back({platform::cp1252::FromUtf16(manifest->GetVersionText()), record->SmallImageIndex});
  }
  return shown;
}

}  // namespace

// Their keys work from anywhere in the window, with the menu bar shown or
// not. Memo and Addition are checked while the focused field has a memo or
// an addition tape.
void TFrmFiscora2003Main::AddFieldCommands() {
  const auto add = [this](const char* name, const char* caption, QKeySequence key, std::function<void()> run) {
    TFeatureCommand command = OwnCommand(kEditMenu, name, caption, key, std::move(run));
    command.WindowKey = true;
    return &AddWindowCommand(std::move(command), std::nullopt);
  };
  QAction* memo =
      add(kEditMemoCommand, "&Memo", QKeySequence(Qt::Key_F8), [this] { EditAttachMemo(ActiveViewer(true)); });
  QAction* addition = add(kEditAdditionCommand, "A&ddition", QKeySequence(Qt::CTRL | Qt::Key_F8),
                          [this] { EditAttachTape(ActiveViewer(true), kAdditionCaption); });
  for (QAction* checked : {memo, addition}) checked->setCheckable(true);
  commandActions_.emplace_back(TMainCommand::Memo, memo);
  commandActions_.emplace_back(TMainCommand::Addition, addition);
  add(kEditAdditionalInfoCommand, "Enter additional &information", {},
      [this] { EnterAdditionalInformation(this, ActiveViewer()); });
}

void TFrmFiscora2003Main::ShowAboutBox() {
  TDlgFiscora2003About about(this);
  about.SetModules(AboutModules(manager_->DisplayOrder()));
  about.SetImages(&managerImages_.Images());
  about.exec();
}

// The Help menu: the help feature's commands, then the About box.
void TFrmFiscora2003Main::BuildHelpMenu() {
  TFeatureCommand about = OwnCommand(kHelpMenu, kHelpAboutCommand, "&About...", {}, [this] { ShowAboutBox(); });
  about.Hint = "Show program information";
  AddWindowCommand(std::move(about), std::nullopt);
  bar_->BuildHelpMenu();
}
