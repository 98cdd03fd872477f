// The main window's own settings under the program's key: the start's
// launch history, the window's placement and the tool bar, read as the
// window is created; they, the recent files, the known returns and the
// layouts are written as they change and again as the window closes.

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/recent/qt/mrulist.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/layouts.h"
#include "app/shell/modulemanagerwithicons.h"
#include "app/shell/qt/commandbar.h"
#include "app/shell/qt/interviewhost.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/qt/settingskeeper.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "base/stringlist.h"
#include "framework/variantstream.h"
#include "platform/identifiers.h"
#include "qtshared/formplacement.h"

namespace {

constexpr char kLaunchVersion[] = "Version";
constexpr char kLaunchInterfaceVersion[] = "InterfaceVersion";

}  // namespace

void TFrmFiscora2003Main::ReadWindowSettings(TRegIniFile& settings) {
  const std::string program = ProgramFileName();
  settings.WriteString(ids::kLaunchHistorySection, kLaunchVersion, FileVersionText(program));
  settings.WriteString(ids::kLaunchHistorySection, ids::kLaunchPathValue, program);
  settings.WriteInteger(ids::kLaunchHistorySection, kLaunchInterfaceVersion, ids::kModuleDataVersion);
  // Placed, not shown: the window shows once, built (ShowAsPlaced).
  placementStored_ = ApplyFormPlacement(this, settings, kMainWindowSection);
  bar_->ReadSettings(settings);
}

// The window shown where its settings put it is no change of the user's: the
// settings are compared from there on, not written again for the showing.
void TFrmFiscora2003Main::ShowAsPlaced() {
  if (placementStored_) {
    show();
  } else {
    showMaximized();
  }
  if (settingsKeeper_ != nullptr) settingsKeeper_->Written();
}

void TFrmFiscora2003Main::WriteWindowSettings(TRegIniFile& settings) {
  SaveFormPlacement(this, settings, kMainWindowSection);
  bar_->WriteSettings(settings);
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
  add(bar_->Signature());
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
          std::to_string(entry.GuidepostHeight) + ',' + std::to_string(entry.GuidepostHelpMinimized) + ',' +
          std::to_string(entry.GuidepostTreeWidth));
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
  ::RunGuarded([&] { batch.Commit(); }, ErrorShower());
}
