// The main window's interview control and layouts: the interview pane's
// events, the page actions it hands over, and the forms that follow it.
#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

#include "app/help/engine/helpcommand.h"
#include "app/host/auditwindow.h"
#include "app/interview/engine/pageshown.h"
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
// The current module for files.
constexpr std::uint8_t kModuleForNewFiles = 0;
// An interview page's form comes forward; it takes the keyboard focus only
// when the guide is not on screen, so the user typing in the guide's boxes
// keeps typing there while the form beside them follows.
constexpr std::int32_t kInterviewFormOpenFlags = kOpenToFront;

// The interview section a field is asked on: a place of the field on a
// page that is an interview section's; -1 for none.
std::int32_t InterviewSectionOfField(IKBFormSet& forms, const TFieldDictionaryItem& item) {
  for (const TXRef& link : item.Links) {
    if (dynamic_cast<TTutorialSection*>(forms.GetFormInfo(link.Form, -1)) != nullptr) return link.Form;
  }
  return -1;
}

// The interview section a form's definition names; -1 for none.
std::int32_t InterviewSectionOfFormInFront(IKBFormSet& forms, std::int16_t form) {
  TFormInformationAbstract* definition = forms.GetFormInfo(form, -1);
  const std::int32_t section = definition != nullptr ? InterviewSectionOfForm(*definition) : -1;
  if (section < 0 || dynamic_cast<TTutorialSection*>(forms.GetFormInfo(section, -1)) == nullptr) return -1;
  return section;
}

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
  calls.ShowNavigator = [this, navigatorBar](bool visible, std::int32_t width) {
    interview_->Layouts().NavigatorShown(visible);
    navigatorBar->setVisible(visible);
    if (auto* splitter = qobject_cast<QSplitter*>(navigatorBar->parentWidget()); splitter != nullptr && visible) {
      const int shown = NavigatorWidthToShow(width);
      splitter->setSizes({shown, std::max(splitter->width() - shown, 1)});
    }
  };
  calls.FocusViewer = [this] {
    if (IKBViewer* viewer = ActiveViewer()) viewer->FocusField();
  };
  calls.InterviewFollowForm = [this] { InterviewFollowForm(); };
  // The audit feature registers after the interview is made; the stored
  // layout is applied once it is there.
  calls.ShowAuditor = [this](bool visible) {
    if (audit_ != nullptr) audit_->ShowAuditor(visible);
  };
  calls.MinimizeNavigatorTasks = [this](bool minimized) { taskList_->SetMinimized(minimized); };
  taskList_->OnFolded = [this](bool minimized) { interview_->Layouts().NavigatorTasksFolded(minimized); };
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
  // Help links go to help, form links to the tabs, as the forms' own links do.
  pane.OnOuterHyperLink = [this](const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
    RunCommand([&] { tabHost_->FollowLink(link, copy, row); });
  };
  pane.OnOuterHyperText = [this](const std::string& text, std::uint8_t) {
    RunCommand([&] { help_->BrowserHyperText(text); });
  };
  pane.OnPopupHelpContents = [this] { help_->HandleHelpCommand(help::kHelpContents, 0); };
  pane.OnShowFieldForm = [this](std::int32_t flags, const TQReference& field) { OpenFieldForm(flags, field); };
}

void TFrmFiscora2003Main::ReadLayouts() {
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
      case pakAccountingImport: proceed = RunAccountingImport(); break;
      case pakPrint: proceed = PrintOpenReturn(); break;
      default: break;
    }
  });
  if (kind == pakNeedFile || kind == pakBringForward || kind == pakOpen || kind == pakNewReturn) {
    interview_->Pane().SetInterviewFile(commands_->OpenFile().Get());
  }
  return proceed;
}

// The form an interview page names (or the form of its first field to
// mark) comes forward; on it, or on the interview's own page, the page's
// fields are marked and its stopping place set.
void TFrmFiscora2003Main::InterviewPageShown(bool moved, THTMLData& page) {
  auto* tutorial = dynamic_cast<TTutorialData*>(&page);
  if (tutorial == nullptr || !tabs_ || commands_->CurrentClient() == nullptr) return;
  const TPageShownPlan plan = PlanPageShown(*tutorial);
  IKBViewer* viewer = nullptr;
  if (plan.Viewer == TPageShownViewer::Interview) {
    viewer = &interview_->Pane().Browser().KBViewer();
  } else if (plan.Viewer == TPageShownViewer::Form) {
    TPagePosition position;
    position.FormNo = plan.Form;
    position.Slip = static_cast<std::uint16_t>(interview_->Pane().Session().Location().Copy);
    const bool guideShown = interview_->Pane().isVisible();
    if (tabs_->OpenForm(position, guideShown ? kInterviewFormOpenFlags : kInterviewFormOpenFlags | kOpenFocus))
      viewer = ActiveViewer();
  }
  if (viewer == nullptr || !moved) return;
  if (plan.Highlights.empty()) viewer->ClearHighlighter();
  else viewer->HighlightFields(plan.Highlights.data(), static_cast<std::int16_t>(plan.Highlights.size()),
                               plan.HighlightStyle);
  viewer->SetTutorialStop(TutorialStopFor(*tutorial, viewer->GetFormNumber()));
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
// a form page goes back to the interview's first section; else the section
// the form names, when it names one.
void TFrmFiscora2003Main::InterviewFollowForm() {
  if (interview_ == nullptr || interview_->PageInFront() != TInterviewPage::Prepare) return;
  IKBFile* file = commands_->OpenFile().Get();
  IKBViewer* viewer = ActiveViewer();
  if (file == nullptr || viewer == nullptr) return;
  IKBFormSet& forms = *file->GetFormSet();
  TQReference field = NoQReference();
  viewer->GetFocusedFieldRef(field);
  TFieldDictionaryItem* item = field.Form >= 0 ? forms.FindFieldInfo(field) : nullptr;
  if (item == nullptr) return;
  const auto copy = static_cast<std::int16_t>(viewer->GetSlipNumber());
  const std::int16_t row = viewer->GetFirstTableRow();
  std::int32_t section = InterviewSectionOfField(forms, *item);
  TInterviewSession& session = interview_->Pane().Session();
  if (section < 0 && session.Page() != nullptr && session.TutorialPage() == nullptr) {
    interview_->InterviewFirstSection();
    return;
  }
  if (section < 0) section = InterviewSectionOfFormInFront(forms, viewer->GetFormNumber());
  // A page already shown stays as it is (with what the user did on it).
  if (section < 0 || (session.TutorialPage() != nullptr && session.Location() == TInterviewLocation{section, copy, row}))
    return;
  interview_->Pane().ShowPage(kLinkInterviewPage, section, copy, false, THistoryMode::Record, session.Language(), row);
}

// A tab the user brought forward, a form opened for the interview, or a
// field focused on a form: in the interview and dual layouts with a return
// open the interview follows, unless the user is working in the interview.
void TFrmFiscora2003Main::InterviewFollowFormInFront() {
  if (interview_ == nullptr || !interview_->Layouts().InterviewFollowsForms() || !commands_ ||
      !commands_->OpenFile())
    return;
  if (interview_->Pane().isAncestorOf(QApplication::focusWidget())) return;
  RunCommand([this] { InterviewFollowForm(); });
}

// The interview pane's tasks follow its focused field (from the idle update).
void TFrmFiscora2003Main::UpdateInterviewTasks() {
  if (interview_ != nullptr) interview_->Pane().UpdateTasks();
}
