// The main window's feature folders: its feature host made over the
// window's parts, their commands in the File and Form menus, their panes
// in the layouts when first shown. The window knows none of the features'
// classes.
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>

#include "app/host/auditwindow.h"
#include "app/host/interviewpane.h"
#include "app/host/listpicker.h"
#include "app/host/printcommands.h"
#include "app/host/printing.h"
#include "app/lib/controls/qt/exttabbar.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/features/featureorder.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/features/qt/windowfeaturehost.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/forms/qt/formtabhost.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/layouts/qt/paneplaces.h"
#include "app/shell/modules/qt/fiscoraservices.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/window/qt/returnevents.h"
#include "base/regini.h"

// The tool bar is there before the settings are read; the menus and the
// tool bar's buttons come with the start message, once the features have
// added their commands.
void TFrmFiscora2003Main::CreateCommandBar() {
  const auto guard = [this](const std::function<void()>& run) { RunGuarded(run); };
  features_ = std::make_unique<TFeatureRegistry>(*this, guard);
  bar_ = std::make_unique<TCommandBar>(*this, *features_, guard);
}

// The host reads the window through its parts.
void TFrmFiscora2003Main::RegisterFeatures(const std::vector<TFeatureRegistration>& features) {
  TWindowParts parts;
  parts.Window = this;
  parts.Features = features_.get();
  parts.TabHost = tabHost_.get();
  parts.Tabs = tabs_.get();
  parts.FormInFront = formInFront_.get();
  parts.Manager = manager_.get();
  parts.ModuleImages = managerImages_.get();
  parts.Services = services_.Get();
  parts.Interview = interview_;
  parts.ProgramFolder = programFolder_;
  parts.EntryController = controller_.get();
  parts.HostWindow = this;
  featureHost_ = std::make_unique<TWindowFeatureHost>(std::move(parts));
  services_->FindListPickerWith([this] { return featureHost_ ? featureHost_->Service<IListPicker>() : nullptr; });
  AddPanePlaces(featureHost_->Places());
  std::vector<TFeatureNeeds> needs;
  for (const TFeatureRegistration& feature : features) needs.push_back(feature.Feature);
  for (const std::size_t next : StartOrder(needs)) features[next].Registration(*featureHost_);
  tabHost_->OnPrintForm = [this] {
    if (QAction* print = features_->Find(kFormPrintCommand)) print->trigger();
  };
  tabHost_->OnHelpLink = [this](const TXRefAndFlags& link) { return featureHost_->FollowHelpLink(link); };
  tabHost_->OnHyperText = [this](const std::string& text) { featureHost_->FollowHyperText(text); };
}

// The position in front with the schedule view flag inverted, in a tab of
// its own (or the one that shows it already).
void TFrmFiscora2003Main::SwitchFormView() {
  IFormTabView* front = formInFront_->View();
  if (front == nullptr) return;
  front->LeaveField();
  TPagePosition position = front->GetPosition();
  position.ViewFlags ^= kScheduleViewFlag;
  tabs_->OpenForm(position, kOpenAtEnd | kOpenToFront | kOpenFocus);
}

// The interview's pages take the Check and Finish panes; the auditor goes
// below the form tabs, hidden, its height kept as the user drags it.
void TFrmFiscora2003Main::AddPanePlaces(TPanePlaces& places) {
  const auto page = [this](void (TInterviewHost::*set)(QWidget*)) {
    return [this, set](QWidget& pane) {
      (interview_->*set)(&pane);
      pane.show();
    };
  };
  places.AddPlace(kInterviewPane, interview_->PageControl(), [](QWidget&) {});
  places.AddPlace(kCheckPane, interview_->PageControl(), page(&TInterviewHost::SetCheckPane));
  places.AddPlace(kFinishPane, interview_->PageControl(), page(&TInterviewHost::SetFinishPane));
  // The splitter the form tabs were put in as the navigator was made.
  auto& forms = *qobject_cast<QSplitter*>(pgcForms_->parentWidget());
  places.AddPlace(kAuditorPane, forms, [&forms](QWidget& pane) {
    pane.hide();
    forms.addWidget(&pane);
    forms.setCollapsible(forms.indexOf(&pane), false);
  });
}

QWidget* TFrmFiscora2003Main::FinishPage() { return featureHost_ ? featureHost_->Places().Pane(kFinishPane) : nullptr; }
QWidget* TFrmFiscora2003Main::CheckPage() { return featureHost_ ? featureHost_->Places().Pane(kCheckPane) : nullptr; }

// Another program asks for a form printed.
void TFrmFiscora2003Main::PrintForm(const TPagePosition& position, std::uint8_t fieldCodeOption) {
  RunGuarded([&] {
    if (IPrinting* printing = featureHost_->Service<IPrinting>()) printing->PrintAskedForm(position, fieldCodeOption);
  });
}

void TFrmFiscora2003Main::ReturnRecalculated() { returnEvents_->Publish(TReturnChange::Recalculated); }
