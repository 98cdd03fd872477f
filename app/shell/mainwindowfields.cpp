// The main window's field dialogs: the memo (F8) and the adding tape
// (Ctrl+F8) of the focused field, the form's additional information, and
// the About box.
#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

#include "app/fields/qt/aboutdialog.h"
#include "app/fields/qt/fieldcommands.h"
#include "app/lib/qt/screentext.h"
#include "app/shell/mainwindow.h"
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

void TFrmFiscora2003Main::BuildFieldCommands(QMenu* edit) {
  edit->addSeparator();
  // Their keys work from anywhere in the window, with the menu bar shown or
  // not. Checked while the focused field has a memo or an addition tape.
  QAction& memo = bar_->AddItem(*edit, {"&Memo", "AEditAttachMemo", QKeySequence(Qt::Key_F8), true, true,
                                        [this] { EditAttachMemo(ActiveViewer(true)); }});
  QAction& addition = bar_->AddItem(*edit, {"A&ddition", "AEditAttachTape", QKeySequence(Qt::CTRL | Qt::Key_F8), true,
                                            true, [this] { EditAttachTape(ActiveViewer(true), kAdditionCaption); }});
  commandActions_.emplace_back(TMainCommand::Memo, &memo);
  commandActions_.emplace_back(TMainCommand::Addition, &addition);
  QAction* additional = &bar_->AddItem(*edit, {"Enter additional &information", "", {}, true, false, [this] {
                                                 EnterAdditionalInformation(this, ActiveViewer());
                                               }});
  // Offered while the form in front has an additional-information field.
  QObject::connect(edit, &QMenu::aboutToShow, this,
                   [this, additional] { additional->setVisible(idleCommands_.TaskShown(TTaskItem::AdditionalInfo)); });
}

void TFrmFiscora2003Main::ShowAboutBox() {
  TDlgFiscora2003About about(this);
  about.SetModules(AboutModules(manager_->DisplayOrder()));
  about.SetImages(&managerImages_.Images());
  about.exec();
}

void TFrmFiscora2003Main::BuildHelpMenu() {
  bar_->AddHelpMenu([this] { ShowAboutBox(); });
}
