// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is created and written as it closes.
#include <QAction>
#include <QMenu>
#include <QIcon>
#include <QToolBar>

#include "app/interview/engine/layouttable.h"
#include "qtshared/formplacement.h"
#include "app/shell/mainwindow.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "platform/identifiers.h"

namespace {

constexpr char kLaunchHistory[] = "LaunchHistory";
constexpr char kLaunchVersion[] = "Version";
constexpr char kLaunchPath[] = "Path";
constexpr char kLaunchInterfaceVersion[] = "InterfaceVersion";
// The main window's section (kMainWindowSection) is the layouts' too.
constexpr char kToolBarSection[] = "MainWindow\\ToolBars\\ShortCuts";

// The tool bar's caption modes, as the pop-up offers them.
struct TCaptionMode {
  const char* Caption;
  int Mode;
};
constexpr TCaptionMode kCaptionModes[] = {{"Captions off", 0}, {"Captions right", 1}, {"Captions below", 2}};
constexpr int kDefaultCaptionMode = 1;

// The image of each tool-bar command, from the program's own resources
// (toolimages/): never looked up through the desktop's icon theme, which
// costs the start a search of the theme's folders.
struct TToolImage {
  const char* Action;
  const char* Image;
};
constexpr TToolImage kToolImages[] = {
    {"FileNewItem", ":/toolimages/newfile.png"},
    {"AFileOpen", ":/toolimages/open.png"},
    {"AFileOpenButton", ":/toolimages/open.png"},
    {"AFileSave", ":/toolimages/save.png"},
    {"FormBackTrackButton", ":/toolimages/back.png"},
    {"FormJumpButton", ":/toolimages/jump.png"},
    {"AEditOverride", ":/toolimages/override.png"},
    {"AFormNew", ":/toolimages/newform.png"},
    {"AGotoFormExplorer", ":/toolimages/explorer.png"},
    {"NavigatorButton", ":/toolimages/explorer.png"},
    {"AEditAttachMemo", ":/toolimages/memo.png"},
    {"AEditAttachTape", ":/toolimages/tape.png"},
    {"AFormPrint", ":/toolimages/print.png"},
    {"AAuditShow", ":/toolimages/audit.png"},
};

}  // namespace

// The tool bar exists before the settings are read; its buttons come with
// the menus.
void TFrmFiscora2003Main::CreateToolBar() {
  tbrShortCuts_ = addToolBar(QStringLiteral("Short cuts"));
  tbrShortCuts_->setObjectName(QStringLiteral("tbrShortCuts"));
  tbrShortCuts_->setMovable(false);
  SetToolBarCaptionMode(tbrShortCuts_, kDefaultCaptionMode);
  tbrShortCuts_->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(tbrShortCuts_, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& point) { ToolBarMenu(point); });
}

void TFrmFiscora2003Main::SetToolBarImages() {
  for (const TToolImage& image : kToolImages)
    if (auto* action = findChild<QAction*>(QString::fromLatin1(image.Action)))
      action->setIcon(QIcon(QString::fromLatin1(image.Image)));
}

void TFrmFiscora2003Main::ToolBarMenu(const QPoint& point) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pumShortCuts"));
  const int current = GetToolBarCaptionMode(tbrShortCuts_);
  for (const TCaptionMode& mode : kCaptionModes) {
    QAction* item = menu.addAction(QString::fromLatin1(mode.Caption));
    item->setCheckable(true);
    item->setChecked(mode.Mode == current);
    item->setData(mode.Mode);
  }
  if (QAction* chosen = menu.exec(tbrShortCuts_->mapToGlobal(point)))
    SetToolBarCaptionMode(tbrShortCuts_, chosen->data().toInt());
}

void TFrmFiscora2003Main::ReadWindowSettings(TRegIniFile& settings) {
  const std::string program = ProgramFileName();
  settings.WriteString(kLaunchHistory, kLaunchVersion, FileVersionText(program));
  settings.WriteString(kLaunchHistory, kLaunchPath, program);
  settings.WriteInteger(kLaunchHistory, kLaunchInterfaceVersion, ids::kModuleDataVersion);
  RestoreFormPlacement(this, settings, kMainWindowSection, true);
  RestoreToolBar(tbrShortCuts_, settings, kToolBarSection);
}

void TFrmFiscora2003Main::WriteWindowSettings(TRegIniFile& settings) {
  SaveFormPlacement(this, settings, kMainWindowSection);
  SaveToolBar(tbrShortCuts_, settings, kToolBarSection);
}
