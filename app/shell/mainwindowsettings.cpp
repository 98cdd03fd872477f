// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is created and written as it closes.
#include <QAction>
#include <QToolBar>

#include "app/lib/qt/formplacement.h"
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
constexpr char kMainWindowSection[] = "MainWindow";
constexpr char kToolBarSection[] = "MainWindow\\ToolBars\\ShortCuts";

}  // namespace

// The tool bar exists before the settings are read; its buttons come with
// the menus.
void TFrmFiscora2003Main::CreateToolBar() {
  tbrShortCuts_ = addToolBar(QStringLiteral("Short cuts"));
  tbrShortCuts_->setObjectName(QStringLiteral("tbrShortCuts"));
  tbrShortCuts_->setMovable(false);
  tbrShortCuts_->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
