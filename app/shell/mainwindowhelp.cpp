// The main window's help: the help handler, the help and hypertext links
// of its viewers, the Help menu, the tip of the day and the update program.
#include "app/shell/mainwindow.h"

#include <QMenuBar>

#include "app/fields/qt/fieldcommands.h"
#include "base/appkey.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

void TFrmFiscora2003Main::CreateHelp() {
  help_ = std::make_unique<TShellHelp>(*this, *manager_, *services_.Get(), programFolder_, AppRegistryKey(), [this] {
    const bool open = commands_ && commands_->OpenFile();
    return open ? com::ComPtr<IKBFormSet>(commands_->OpenFile()->GetFormSet()) : com::ComPtr<IKBFormSet>();
  });
  tabHost_->OnHelpLink = [this](const TXRefAndFlags& link) { return help_->BrowserHyperLink(link); };
  tabHost_->OnHyperText = [this](const std::string& text) { help_->BrowserHyperText(text); };
  help_->AdditionalInformation = [this] { EnterAdditionalInformation(this, ActiveViewer()); };
  help_->ShowAbout = [this] { ShowAboutBox(); };
  help_->Start();
}

void TFrmFiscora2003Main::StartHelp() {
  help_->BuildHelpMenu(*menuBar());
  help_->WindowShown();
  help_->StartMessage();
}
