/*
 * Reads the main window's settings at the start and writes them back, both while the user works
 * and at the close. Keep hands a TSettingsKeeper two functions: Signature, which puts the settings
 * into one text, and WriteChanged, which it calls after a delay when that text differs from the
 * last one written. WriteAtClose writes once more, with the form sets' settings added. Before Keep
 * is called, Check and Written do nothing, and before ReadLayouts the layouts are neither compared
 * nor written.
 */
#include "app/shell/window/qt/windowsettings.h"

#include <QMainWindow>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/recent/qt/mrulist.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/layouts/layouts.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/window/qt/hostwindow.h"
#include "app/shell/window/qt/settingskeeper.h"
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

// The text is x,y,width,height: a window at 10,20 of 800 by 600 gives "10,20,800,600".
std::string RectText(const QRect& r) {
  return std::to_string(r.x()) + ',' + std::to_string(r.y()) + ',' + std::to_string(r.width()) + ',' +
         std::to_string(r.height());
}

}  // namespace

TWindowSettings::TWindowSettings(QMainWindow& window, TCommandBar& bar, TModuleManagerWithIcons& manager,
                                 IHostWindow& host, TWritePrinterCallback writePrinter)
    : window_(window), bar_(bar), manager_(manager), host_(host), writePrinter_(std::move(writePrinter)) {}

// Defined here because the header only declares TSettingsKeeper, and unique_ptr needs the whole
// class to delete it.
TWindowSettings::~TWindowSettings() = default;

void TWindowSettings::Read() {
  host_.WithProgramSettings([this](TRegIniFile& settings) {
    const std::string program = ProgramFileName();
    settings.WriteString(ids::kLaunchHistorySection, kLaunchVersion, FileVersionText(program));
    settings.WriteString(ids::kLaunchHistorySection, ids::kLaunchPathValue, program);
    settings.WriteInteger(ids::kLaunchHistorySection, kLaunchInterfaceVersion, ids::kModuleDataVersion);
    // Placed, not shown: the window shows once, built (ShowAsPlaced).
    placementStored_ = ApplyFormPlacement(&window_, settings, kMainWindowSection);
    bar_.ReadSettings(settings);
  });
}

// The settings are compared from here on, not written again for the showing.
void TWindowSettings::ShowAsPlaced() {
  if (placementStored_) {
    window_.show();
  } else {
    window_.showMaximized();
  }
  // The signature holds "shown" or "hidden", so the showing alone alters it. Where Keep came
  // first, this takes the new text as written and stops the write that the show event may have
  // started.
  Written();
}

void TWindowSettings::ReadLayouts(TInterviewHost& interview) {
  // The panel is kept by pointer for Signature and WriteLayouts, so it must still exist at the
  // last write.
  interview_ = &interview;
  host_.WithProgramSettings([this](TRegIniFile& settings) { interview_->ReadSettings(settings); });
}

void TWindowSettings::WriteLayouts() {
  // Layouts that were never read are not written, so a close before ReadLayouts leaves the stored
  // ones alone.
  if (interview_ == nullptr) return;
  host_.WithProgramSettings([this](TRegIniFile& settings) { interview_->WriteSettings(settings); });
}

void TWindowSettings::WriteWindow(TRegIniFile& settings) {
  SaveFormPlacement(&window_, settings, kMainWindowSection);
  bar_.WriteSettings(settings);
}

void TWindowSettings::Keep() {
  // The keeper takes its first signature as it is made. A recent list or layouts joined later
  // lengthen the text, and the next Check sees that as a change unless Written comes first. The
  // keeper is also a child of the window, so this object must go before the window deletes its
  // children.
  keeper_ = std::make_unique<TSettingsKeeper>(
      window_, [this] { return Signature(); }, [this] { WriteChanged(); });
}

void TWindowSettings::Check() {
  if (keeper_) keeper_->Check();
}

void TWindowSettings::Written() {
  if (keeper_) keeper_->Written();
}

// The text is only compared with an earlier one and never parsed, so its format is free. Whatever
// WriteChanged writes has to appear here, or a change of it alone starts no write.
std::string TWindowSettings::Signature() {
  std::string text;
  const auto add = [&text](const std::string& part) {
    text += part;
    text += '\n';
  };
  // The normal geometry is added because a maximised window keeps the size it will return to apart
  // from the one it has now. A plain window might give "10,20,800,600 10,20,800,600 0 shown".
  add(RectText(window_.geometry()) + ' ' + RectText(window_.normalGeometry()) + ' ' +
      std::to_string(window_.windowState().toInt()) + (window_.isVisible() ? " shown" : " hidden"));
  add(bar_.Signature());
  for (std::uint8_t purpose = 0; purpose < 2; ++purpose)
    add(ModuleProductName(manager_.GetCurrentModule(purpose).Get()));
  if (recent_ != nullptr)
    for (const TMRUEntries::Entry& entry : recent_->Entries().List()) add(entry.name);
  for (int i = 0; i < manager_.Directories().Count(); ++i) {
    IKBFileDirectory* directory = manager_.Directories().At(i);
    add(WideToUtf8(directory->GetFileDirectory(kWordFalse)) + '|' + WideToUtf8(directory->GetFileDirectory(kWordTrue)));
    // A directory may have no file list; its two folders are compared all the same.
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

void TWindowSettings::WriteChanged() {
  TRegistryBatch batch;  // every change in one write of the settings file
  host_.WithProgramSettings([this](TRegIniFile& settings) {
    manager_.WriteModuleManagerSettings(settings);
    WriteWindow(settings);
    if (recent_ != nullptr) recent_->Save();
    for (int i = 0; i < manager_.Directories().Count(); ++i) manager_.Directories().At(i)->SaveSettings("");
  });
  // The layouts are written before the commit, so that they go out in the same batch; a commit
  // that fails is shown to the user.
  WriteLayouts();
  ::RunGuarded([&] { batch.Commit(); }, [this](const QString& text) { host_.ShowError(text); });
}

void TWindowSettings::WriteAtClose() {
  TRegistryBatch batch;  // the close writes the settings file once
  host_.WithProgramSettings([this](TRegIniFile& settings) {
    manager_.WriteModuleManagerSettings(settings);
    WriteWindow(settings);
    manager_.SaveModuleSettings("", writePrinter_, {});
  });
  WriteLayouts();
  ::RunGuarded([&] { batch.Commit(); }, [this](const QString& text) { host_.ShowError(text); });
  // Stops a delayed write still waiting, which would otherwise repeat this one.
  Written();
}
