// The main window's field dialogs: the memo (F8) and the adding tape
// (Ctrl+F8) of the focused field, the form's additional information, and
// the About box.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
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
  const auto add = [this, edit](const char* caption, QKeySequence key, const std::function<void()>& command) {
    QAction* action = edit->addAction(ScreenText(caption));
    action->setShortcut(key);
    // Its key works from anywhere in the window, with the menu bar shown or not.
    addAction(action);
    QObject::connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
  };
  // Checked while the focused field has a memo or an addition tape.
  QAction* memo = add("&Memo", QKeySequence(Qt::Key_F8), [this] { EditAttachMemo(ActiveViewer(true)); });
  memo->setObjectName(QStringLiteral("AEditAttachMemo"));
  QAction* addition = add("A&ddition", QKeySequence(Qt::CTRL | Qt::Key_F8),
                          [this] { EditAttachTape(ActiveViewer(true), kAdditionCaption); });
  addition->setObjectName(QStringLiteral("AEditAttachTape"));
  for (QAction* action : {memo, addition}) action->setCheckable(true);
  commandActions_.emplace_back(TMainCommand::Memo, memo);
  commandActions_.emplace_back(TMainCommand::Addition, addition);
  QAction* additional = add("Enter additional &information", QKeySequence(),
                            [this] { EnterAdditionalInformation(this, ActiveViewer()); });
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
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  features_->PlaceIn(kHelpMenu, *help);
  help->addSeparator();
  QAction* about = help->addAction(QStringLiteral("About..."));
  about->setObjectName(QStringLiteral("AHelpAbout"));
  about->setStatusTip(QStringLiteral("Show program information"));
  QObject::connect(about, &QAction::triggered, this, [this] { RunCommand([this] { ShowAboutBox(); }); });
}
