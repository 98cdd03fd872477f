// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is created; they, the recent files, the known returns and the
// layouts are written as they change and again as the window closes.
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <map>
#include <string_view>

#include "app/lib/qt/fileicon.h"
#include "app/lib/qt/handlerguard.h"
#include "app/lib/qt/mrulist.h"
#include "app/lib/qt/screentext.h"
#include "app/shell/engine/layouts.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/interviewhost.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "base/stringlist.h"
#include "framework/variantstream.h"
#include "platform/identifiers.h"
#include "qtshared/formplacement.h"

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
    {"FileNewItem", ":/toolimages/newfile.png"},        {"AFileOpen", ":/toolimages/open.png"},
    {"AFileOpenButton", ":/toolimages/open.png"},       {"AFileSave", ":/toolimages/save.png"},
    {"FormBackTrackButton", ":/toolimages/back.png"},   {"FormJumpButton", ":/toolimages/jump.png"},
    {"AEditOverride", ":/toolimages/override.png"},     {"AFormNew", ":/toolimages/newform.png"},
    {"AGotoFormExplorer", ":/toolimages/explorer.png"}, {"NavigatorButton", ":/toolimages/explorer.png"},
    {"AEditAttachMemo", ":/toolimages/memo.png"},       {"AEditAttachTape", ":/toolimages/tape.png"},
    {"AFormPrint", ":/toolimages/print.png"},           {"AAuditShow", ":/toolimages/audit.png"},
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

// An image that two commands show is read once, when first drawn: most
// show only in menus and in the tool-bar buttons of the layouts with forms.
void TFrmFiscora2003Main::SetToolBarImages() {
  std::map<std::string_view, QIcon> icons;
  for (const TToolImage& image : kToolImages)
    if (auto* action = findChild<QAction*>(ScreenText(image.Action))) {
      const auto [icon, made] = icons.try_emplace(image.Image);
      if (made) icon->second = FileIconReadWhenDrawn(ScreenText(image.Image));
      action->setIcon(icon->second);
    }
}

void TFrmFiscora2003Main::ToolBarMenu(const QPoint& point) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("pumShortCuts"));
  const int current = GetToolBarCaptionMode(tbrShortCuts_);
  for (const TCaptionMode& mode : kCaptionModes) {
    QAction* item = menu.addAction(ScreenText(mode.Caption));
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
  // Placed, not shown: the window shows once, built (ShowAsPlaced).
  placementStored_ = ApplyFormPlacement(this, settings, kMainWindowSection);
  RestoreToolBar(tbrShortCuts_, settings, kToolBarSection);
}

void TFrmFiscora2003Main::ShowAsPlaced() {
  if (placementStored_) {
    show();
  } else {
    showMaximized();
  }
}

void TFrmFiscora2003Main::WriteWindowSettings(TRegIniFile& settings) {
  SaveFormPlacement(this, settings, kMainWindowSection);
  SaveToolBar(tbrShortCuts_, settings, kToolBarSection);
}

// Made once the settings have been read, so the window's start does not
// count as a change.
void TFrmFiscora2003Main::KeepSettings() {
  settingsKeeper_ = new TSettingsKeeper(
      *this, [this] { return SettingsSignature(); }, [this] { WriteChangedSettings(); });
}

// Everything WriteChangedSettings writes, as one text.
std::string TFrmFiscora2003Main::SettingsSignature() {
  std::string text;
  const auto add = [&text](const std::string& part) {
    text += part;
    text += '\n';
  };
  const auto rect = [](const QRect& r) {
    return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ',' + std::to_string(r.width()) + ',' +
           std::to_string(r.height());
  };
  add(rect(geometry()) + ' ' + rect(normalGeometry()) + ' ' + std::to_string(windowState().toInt()) +
      (isVisible() ? " shown" : " hidden"));
  if (tbrShortCuts_ != nullptr)
    add(std::to_string(GetToolBarCaptionMode(tbrShortCuts_)) + (tbrShortCuts_->isHidden() ? " hidden" : " shown"));
  for (std::uint8_t purpose = 0; purpose < 2; ++purpose)
    add(ModuleProductName(manager_->GetCurrentModule(purpose).Get()));
  if (mruList1_ != nullptr)
    for (const TMRUEntries::Entry& entry : mruList1_->Entries().List()) add(entry.name);
  for (int i = 0; i < manager_->Directories().Count(); ++i) {
    IKBFileDirectory* directory = manager_->Directories().At(i);
    add(WideToUtf8(directory->GetFileDirectory(kWordFalse)) + '|' + WideToUtf8(directory->GetFileDirectory(kWordTrue)));
    if (TStringList* files = directory->GetFiles())
      for (int n = 0; n < files->Count(); ++n) add(files->Strings(n));
  }
  if (interview_ != nullptr) {
    add(std::to_string(interview_->Layouts().LayoutMode()));
    for (const TLayoutEntry& entry : interview_->Layouts().Table())
      add(std::to_string(entry.NavigatorWidth) + ',' + std::to_string(entry.NavigatorVisible) + ',' +
          std::to_string(entry.NavigatorTasksMinimized) + ',' + std::to_string(entry.AuditorVisible) + ',' +
          std::to_string(entry.GuidepostHeight) + ',' + std::to_string(entry.GuidepostHelpMinimized));
  }
  return text;
}

// The form sets' own settings (printers and the like) wait for the exit.
void TFrmFiscora2003Main::WriteChangedSettings() {
  TRegistryBatch batch;  // every change in one write of the settings file
  WithProgramSettings([this](TRegIniFile& settings) {
    manager_->WriteModuleManagerSettings(settings);
    WriteWindowSettings(settings);
    if (mruList1_ != nullptr) mruList1_->Save();
    for (int i = 0; i < manager_->Directories().Count(); ++i) manager_->Directories().At(i)->SaveSettings("");
  });
  if (interview_ != nullptr) SaveLayouts();
  RunGuarded([&] { batch.Commit(); }, ErrorShower());
}
