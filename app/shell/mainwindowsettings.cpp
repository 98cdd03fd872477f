// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is created and written as it closes.
#include <QAction>
#include <QMenu>
#include <QStyle>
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

// The image of each tool-bar command, from the style's standard images.
struct TToolImage {
  const char* Action;
  QStyle::StandardPixmap Image;
};
constexpr TToolImage kToolImages[] = {
    {"FileNewItem", QStyle::SP_FileIcon},
    {"AFileOpen", QStyle::SP_DialogOpenButton},
    {"AFileOpenButton", QStyle::SP_DialogOpenButton},
    {"AFileSave", QStyle::SP_DialogSaveButton},
    {"FormBackTrackButton", QStyle::SP_ArrowBack},
    {"FormJumpButton", QStyle::SP_ArrowDown},
    {"AEditOverride", QStyle::SP_BrowserReload},
    {"AFormNew", QStyle::SP_FileDialogNewFolder},
    {"AGotoFormExplorer", QStyle::SP_FileDialogContentsView},
    {"NavigatorButton", QStyle::SP_FileDialogContentsView},
    {"AEditAttachMemo", QStyle::SP_FileDialogInfoView},
    {"AEditAttachTape", QStyle::SP_FileDialogListView},
    {"AFormPrint", QStyle::SP_DriveHDIcon},
    {"AAuditShow", QStyle::SP_MessageBoxWarning},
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
      action->setIcon(style()->standardIcon(image.Image));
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
