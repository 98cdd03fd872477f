// The main window's interview control and layouts: the interview pane's
// events, the page actions it hands over, and the forms that follow it.
#include <QMenu>
#include <algorithm>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

#include "app/interview/window/newtutorial.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/browsertabview.h"
#include "app/shell/window/interviewhost.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "base/regini.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/moduledef/xref.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

// The caption of the interview's last Next: the "Check" page follows.
constexpr char kInterviewFinishCaption[] = "Check";
// The forms an interview page names lie between these.
constexpr std::int32_t kLastNamedForm = 0xFFFE;
// The current module for files.
constexpr std::uint8_t kModuleForNewFiles = 0;

}  // namespace

// The interview control takes the start page and the forms panel in and
// becomes the window's centre.
void TFrmFiscora2003Main::CreateInterviewPanel(QWidget* formsPanel) {
  TInterviewHost::TCalls calls;
  calls.OpenFile = [this]() -> IKBFile* { return commands_ ? commands_->OpenFile().Get() : nullptr; };
  calls.CurrentFormSet = [this]() -> IKBFormSet* {
    return dynamic_cast<IKBFormSet*>(manager_->GetCurrentModule(kModuleForNewFiles).Get());
  };
  // The navigator comes and goes with the Tasks group below it.
  QWidget* navigatorBar = navigator_->parentWidget();
  calls.ShowNavigator = [navigatorBar](bool visible, std::int32_t width) {
    navigatorBar->setVisible(visible);
    if (auto* splitter = qobject_cast<QSplitter*>(navigatorBar->parentWidget()); splitter != nullptr && visible)
      splitter->setSizes({width, std::max(splitter->width() - width, 1)});
  };
  calls.FocusViewer = [this] {
    if (IKBViewer* viewer = ActiveViewer()) viewer->FocusField();
  };
  calls.InterviewFollowForm = [this] { InterviewFollowForm(); };
  interview_ = new TInterviewHost(startPage_, formsPanel, std::move(calls), this);
  setCentralWidget(interview_);
  // The layout in use keeps the navigator's width the user gives it.
  if (auto* splitter = qobject_cast<QSplitter*>(navigatorBar->parentWidget())) {
    QObject::connect(splitter, &QSplitter::splitterMoved, this, [this] {
      interview_->Layouts().NavigatorResized(navigator_->width());
    });
  }

  TNewTutorial& pane = interview_->Pane();
  pane.SetController(&controller_);
  pane.SetFinishCaption(kInterviewFinishCaption);
  pane.OnFinish = [this] { interview_->ShowInterviewPage(TInterviewPage::Check); };
  pane.OnPageAction = [this](IKBFormSet* formSet, bool& proceed, std::uint8_t kind) {
    proceed = InterviewPageAction(formSet, kind);
  };
  pane.OnPageShown = [this](bool moved, THTMLData& page) { InterviewPageShown(moved, page); };
  pane.OnFieldFocusChange = [this] { RefreshMonitors(false); };
  pane.OnGetMainViewer = [this] { return ActiveViewer(); };
  pane.OnOuterHyperLink = [this](const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
    if (tabs_) tabs_->FollowFormLink(link, copy, row);
  };
  pane.OnShowFieldForm = [this](std::int32_t flags, const TQReference& field) { OpenFieldForm(flags, field); };
  WithProgramSettings([this](TRegIniFile& settings) { interview_->ReadSettings(settings); });
}

void TFrmFiscora2003Main::SaveLayouts() {
  WithProgramSettings([this](TRegIniFile& settings) { interview_->WriteSettings(settings); });
}

void TFrmFiscora2003Main::RefreshInterview() {
  RefreshFinishPage();
  if (interview_ != nullptr && interview_->Pane().isVisible()) interview_->Pane().RefreshInterview();
}

std::int64_t TFrmFiscora2003Main::InterviewPlaceReached(const TPageLocation& place) {
  if (interview_ == nullptr || !interview_->Pane().isVisible()) return 0;
  return interview_->Pane().AdvanceAtStop(place);
}

void TFrmFiscora2003Main::InterviewCopyDeleted(const TOpenFormInfo& info) {
  if (interview_ != nullptr) interview_->Pane().FormCopyDeleted(info);
}

// Carries out a page's action; true when the interview may go on.
bool TFrmFiscora2003Main::InterviewPageAction(IKBFormSet* formSet, std::uint8_t kind) {
  IKBModule* module = formSet;
  bool proceed = false;
  RunCommand([&] {
    switch (kind) {
      case pakNeedFile: proceed = commands_->OpenFile() || commands_->NewReturn(module); break;
      case pakBringForward: proceed = commands_->BringForwardDialog(module); break;
      case pakImport: proceed = commands_->ImportIntoReturn(); break;
      case pakOpen: proceed = commands_->OpenReturnDialog(module) == kOpenShown; break;
      case pakNewReturn: proceed = commands_->NewReturn(module); break;
      case pakSave: proceed = commands_->SaveReturn(false); break;
      case pakAccountingImport: proceed = RunAccountingImport(kAccountingImportSource); break;
      case pakPrint: proceed = PrintOpenReturn(); break;
      default: break;
    }
  });
  if (kind == pakNeedFile || kind == pakBringForward || kind == pakOpen || kind == pakNewReturn) {
    interview_->Pane().SetInterviewFile(commands_->OpenFile().Get());
  }
  return proceed;
}

// The form an interview page names follows it; the page's stopping place
// goes to the form's viewer.
void TFrmFiscora2003Main::InterviewPageShown(bool moved, THTMLData& page) {
  auto* tutorial = dynamic_cast<TTutorialData*>(&page);
  if (tutorial == nullptr || !tabs_ || commands_->CurrentClient() == nullptr) return;
  const std::int32_t form = tutorial->FormNumber;
  if (form <= 0 || form >= kLastNamedForm) return;
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(form);
  position.Slip = static_cast<std::uint16_t>(interview_->Pane().Session().Location().Copy);
  if (!tabs_->OpenForm(position, kOpenToFront) || !moved) return;
  IKBViewer* viewer = ActiveViewer();
  if (viewer == nullptr) return;
  const bool stopHere = tutorial->Location.Page > 0 && (tutorial->Location.Page & 0xFFFF) == form;
  viewer->SetTutorialStop(stopHere ? tutorial->Location : TPageLocation{});
}

// The form that shows the field (its main place) opens in the window.
void TFrmFiscora2003Main::OpenFieldForm(std::int32_t flags, const TQReference& field) {
  IKBFile* file = commands_->OpenFile().Get();
  TFieldDictionaryItem* item = file != nullptr ? file->GetFormSet()->FindFieldInfo(field) : nullptr;
  if (item == nullptr || !tabs_) return;
  for (const TXRef& link : item->Links) {
    if (link.Kind != kXRefMainPlace) continue;
    TPagePosition position;
    position.FormNo = link.Form;
    position.Slip = static_cast<std::uint16_t>(field.Copy);
    tabs_->OpenForm(position, flags);
    return;
  }
}

// The interview follows the form in front: the interview page that asks
// for the focused field is shown, without taking the focus; a pane left on
// a form page goes back to the interview's first section.
void TFrmFiscora2003Main::InterviewFollowForm() {
  if (interview_ == nullptr || interview_->PageInFront() != TInterviewPage::Prepare) return;
  IKBFile* file = commands_->OpenFile().Get();
  IKBViewer* viewer = ActiveViewer();
  if (file == nullptr || viewer == nullptr) return;
  TQReference field = NoQReference();
  viewer->GetFocusedFieldRef(field);
  TFieldDictionaryItem* item = field.Form >= 0 ? file->GetFormSet()->FindFieldInfo(field) : nullptr;
  if (item == nullptr) return;
  TNewTutorial& pane = interview_->Pane();
  for (const TXRef& link : item->Links) {
    if (link.Kind != kXRefSecondaryPlace) continue;
    if (dynamic_cast<TTutorialSection*>(file->GetFormSet()->GetFormInfo(link.Form, -1)) == nullptr) continue;
    pane.ShowPage(kLinkInterviewPage, link.Form, static_cast<std::int16_t>(viewer->GetSlipNumber()), false,
                  THistoryMode::Record, pane.Session().Language(), viewer->GetFirstTableRow());
    return;
  }
  if (pane.Session().Page() != nullptr && pane.Session().TutorialPage() == nullptr) interview_->InterviewFirstSection();
}

// The interview pane's tasks follow its focused field (from the idle update).
void TFrmFiscora2003Main::UpdateInterviewTasks() {
  if (interview_ != nullptr) interview_->Pane().UpdateTasks();
}
