#include "app/interview/qt/interviewfeature.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "app/host/featurenames.h"
#include "app/host/fielddialogs.h"
#include "app/host/forminfront.h"
#include "app/host/importcommands.h"
#include "app/host/openreturn.h"
#include "app/host/printing.h"
#include "app/interview/pageshown.h"
#include "app/interview/qt/interviewpane.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/moduledef/xref.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

// The caption of the interview's last Next: the "Check" page follows.
constexpr char kInterviewFinishCaption[] = "Check";  // own fact: a button, not the pane
// An interview page's form comes forward; it takes the keyboard focus only
// when the guide is not on screen, so the user typing in the guide's boxes
// keeps typing there while the form beside them follows.
constexpr std::int32_t kInterviewFormOpenFlags = kOpenToFront;
// The pane opens the focused field's form with these flags when the forms
// layout takes over from the interview.
constexpr std::int32_t kFieldFormFromInterview = kOpenToFront | kOpenFocus;
// The page's form number is the low word of an interview location's page.
constexpr std::int32_t kLocationFormMask = 0xFFFF;

// A page action another feature carries out: True when it took effect.
using TFeatureAction = bool (*)(IFeatureHost& host);

bool RunAccountingImport(IFeatureHost& host) { return host.RunCommand(kAccountingImportCommand); }

bool PrintOpenReturn(IFeatureHost& host) {
  IPrinting* printing = host.Service<IPrinting>();
  return printing != nullptr && printing->PrintOpenReturn();
}

// The command each page action runs: the window's on the return, or
// another feature's; and whether the pane binds the return open after it.
struct TPageAction {
  std::uint8_t Kind;
  TReturnCommand Command;
  TFeatureAction FeatureAction;
  bool Rebinds;
};
constexpr TPageAction kPageActions[] = {
    {pakNeedFile, TReturnCommand::New, nullptr, true},
    {pakBringForward, TReturnCommand::BringForward, nullptr, true},
    {pakImport, TReturnCommand::Import, nullptr, false},
    {pakOpen, TReturnCommand::Open, nullptr, true},
    {pakNewReturn, TReturnCommand::New, nullptr, true},
    {pakSave, TReturnCommand::Save, nullptr, false},
    {pakAccountingImport, {}, RunAccountingImport, false},
    {pakPrint, {}, PrintOpenReturn, false},
};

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

TInterviewFeature::TInterviewFeature(IFeatureHost& host, QWidget& parent) : QWidget(&parent), host_(host) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pane_ = new TNewTutorial(this);
  layout->addWidget(pane_);
}

void TInterviewFeature::Join() {
  window_ = host_.Service<IInterviewWindow>();
  if (window_ == nullptr) return;
  JoinPane();
  JoinFieldTasks();
  AddTabMenu();
}

void TInterviewFeature::JoinPane() {
  TNewTutorial& pane = *pane_;
  pane.SetController(&window_->EntryController());
  pane.SetFinishCaption(kInterviewFinishCaption);
  pane.OnFinish = [this] { window_->ShowCheckPage(); };
  pane.OnPageAction = [this](IKBFormSet* formSet, bool& proceed, std::uint8_t kind) {
    proceed = RunPageAction(formSet, kind);
  };
  pane.OnPageShown = [this](bool moved, THTMLData& page) { PageShown(moved, page); };
  pane.OnFieldFocusChange = [this] { window_->RefreshMonitors(); };
  pane.OnGetMainViewer = [this] { return host_.FormInFront().BuiltViewer(); };
  // Help links go to help, form links to the tabs, as the forms' own links do.
  pane.OnOuterHyperLink = [this](const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
    host_.RunGuarded([&] { window_->FollowLink(link, copy, row); });
  };
  pane.OnOuterHyperText = [this](const std::string& text, std::uint8_t) {
    host_.RunGuarded([&] { window_->FollowHelpText(text); });
  };
  pane.OnPopupHelpContents = [this] { window_->ShowHelpContents(); };
  pane.OnShowFieldForm = [this](std::int32_t flags, const TQReference& field) { OpenFieldForm(flags, field); };
  pane.OnHelpGroupFolded = [this](bool minimized) { window_->HelpGroupFolded(minimized); };
  pane.OnGuidepostsResized = [this](std::int32_t width) { window_->GuidepostsResized(width); };
  pane.OnSwitchClient = [this] {
    host_.RunGuarded([this] { window_->RunReturnCommand(TReturnCommand::OtherClient, nullptr); });
  };
}

// The pane's field tasks and its pop-up's memo and addition open the field
// dialogs the fields feature offers; without them the tasks do nothing.
void TInterviewFeature::JoinFieldTasks() {
  IFieldDialogs* dialogs = host_.Service<IFieldDialogs>();
  if (dialogs == nullptr) return;
  TNewTutorial& pane = *pane_;
  const auto memo = [dialogs](THTMLBrowser& browser) { dialogs->EditMemo(browser.KBViewer()); };
  pane.OnAttachMemo = memo;
  pane.OnAttachTape = [dialogs](THTMLBrowser& browser) { dialogs->EditTape(browser.KBViewer(), ""); };
  pane.OnAdditionalInformation = [dialogs](THTMLBrowser& browser) {
    dialogs->EnterAdditionalInformation(browser.KBViewer());
  };
  pane.OnPopupAttachMemo = memo;
  pane.OnPopupAttachTape = [dialogs](THTMLBrowser& browser) {
    dialogs->EditTape(browser.KBViewer(), kAdditionCaption);
  };
}

// The "Prepare" tab's menu: the section's help, and "&Print" for the
// interview's form, a command of its own.
void TInterviewFeature::AddTabMenu() {
  QMenu& menu = window_->PrepareTabMenu();
  QAction* help = menu.addAction(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("Help1"));
  connect(help, &QAction::triggered, this, [this] { pane_->HelpButtonClick(); });
  TFeatureCommand print;
  print.Name = "mnuPrintGuidepost";
  print.Caption = "&Print";
  print.Run = [this] { PrintLocationForm(); };
  menu.addAction(&host_.AddCommand(std::move(print)));
}

void TInterviewFeature::PrintLocationForm() {
  const TInterviewLocation at = pane_->Session().Location();
  if (at.Page < 0) return;
  TPagePosition location;
  location.FormNo = static_cast<std::int16_t>(at.Page & kLocationFormMask);
  location.Slip = static_cast<std::uint16_t>(at.Copy);
  location.Row = static_cast<std::uint16_t>(at.Row);
  if (IPrinting* printing = host_.Service<IPrinting>()) printing->PrintLocationForm(location, HeldPrintKeys());
}

THTMLBrowser& TInterviewFeature::Browser() { return pane_->Browser(); }

void TInterviewFeature::Bind(IKBFormSet* formSet, IKBFile* file) {
  pane_->SetFormSet(formSet);
  // The guide works on the client the window shows.
  pane_->SetInterviewFile(file, file != nullptr ? host_.Return().CurrentClient() : nullptr);
}

void TInterviewFeature::Unbind() { pane_->SetInterviewFile(nullptr); }

void TInterviewFeature::ShowStep(IKBClient& client, bool focus) {
  const TTopic at = client.GetTopicStack()->CurrentTopic;
  if (at.FormNo < 0) {
    ShowFirstSection(focus);
    return;
  }
  TInterviewSession& session = pane_->Session();
  // The page shown already (bound while the pane was off the screen) is
  // not shown again, but takes the keyboard as a page shown anew does.
  if (session.Page() != nullptr && session.Location() == TInterviewLocation{at.FormNo, at.CopyNo, at.Position}) {
    if (focus) pane_->FocusShownPage();
    return;
  }
  pane_->ShowPage(kLinkInterviewPage, at.FormNo, at.CopyNo, focus, THistoryMode::Keep, session.Language(), at.Position);
}

void TInterviewFeature::ShowFirstSection(bool focus) { pane_->Session().InterviewFirstSection(focus); }

// The interview page that asks for the focused field is shown, without
// taking the focus; a pane left on a form page goes back to the
// interview's first section; else the section the form names, when it
// names one.
void TInterviewFeature::FollowForm(IKBFile& file, const TFollowedForm& form, bool focusFirstSection) {
  IKBFormSet& forms = *file.GetFormSet();
  TFieldDictionaryItem* item = form.Field.Form >= 0 ? forms.FindFieldInfo(form.Field) : nullptr;
  if (item == nullptr) return;
  const std::int16_t copy = form.Copy;
  const std::int16_t row = form.FirstRow;
  std::int32_t section = InterviewSectionOfField(forms, *item);
  TInterviewSession& session = pane_->Session();
  if (section < 0 && session.Page() != nullptr && session.TutorialPage() == nullptr) {
    ShowFirstSection(focusFirstSection);
    return;
  }
  if (section < 0) section = InterviewSectionOfFormInFront(forms, form.FormNo);
  // A page already shown stays as it is (with what the user did on it).
  if (section < 0 ||
      (session.TutorialPage() != nullptr && session.Location() == TInterviewLocation{section, copy, row}))
    return;
  pane_->ShowPage(kLinkInterviewPage, section, copy, false, THistoryMode::Record, session.Language(), row);
}

void TInterviewFeature::HoldDisplay(bool hold) { pane_->HoldDisplay(hold); }

void TInterviewFeature::SetFollowFocusedField(bool follow) { pane_->FollowFocusedField = follow; }

void TInterviewFeature::SetHelpGroupMinimized(bool minimized) { pane_->SetHelpGroupMinimized(minimized); }

void TInterviewFeature::SetGuidepostsWidth(std::int32_t width) { pane_->SetGuidepostsWidth(width); }

void TInterviewFeature::ShowFocusedFieldForm() { pane_->ShowFieldFormInMain(kFieldFormFromInterview); }

void TInterviewFeature::Refresh() { pane_->RefreshWhenShown(); }

std::int64_t TInterviewFeature::PlaceReached(const TPageLocation& place) {
  return pane_->isVisible() ? pane_->AdvanceAtStop(place) : 0;
}

void TInterviewFeature::CopyDeleted(const TOpenFormInfo& info) { pane_->FormCopyDeleted(info); }

void TInterviewFeature::UpdateTasks() { pane_->UpdateTasks(); }

// Carries out a page's action; true when the interview may go on. A page
// that needs a file goes on with the one open, else with a new return.
bool TInterviewFeature::RunPageAction(IKBFormSet* formSet, std::uint8_t kind) {
  const auto action = std::find_if(std::begin(kPageActions), std::end(kPageActions),
                                   [kind](const TPageAction& known) { return known.Kind == kind; });
  if (action == std::end(kPageActions)) return false;
  IKBModule* module = formSet;
  bool proceed = false;
  host_.RunGuarded([&] {
    if (kind == pakNeedFile && host_.Return().OpenFile() != nullptr) proceed = true;
    else if (action->FeatureAction != nullptr) proceed = action->FeatureAction(host_);
    else proceed = window_->RunReturnCommand(action->Command, module);
  });
  if (action->Rebinds) pane_->SetInterviewFile(host_.Return().OpenFile(), host_.Return().CurrentClient());
  return proceed;
}

// The form an interview page names (or the form of its first field to
// mark) comes forward; on it, or on the interview's own page, the page's
// fields are marked and its stopping place set.
void TInterviewFeature::PageShown(bool moved, THTMLData& page) {
  auto* tutorial = dynamic_cast<TTutorialData*>(&page);
  if (tutorial == nullptr || window_ == nullptr || host_.Return().CurrentClient() == nullptr) return;
  const TPageShownPlan plan = PlanPageShown(*tutorial);
  // A page whose window is held waits unless what follows needs it laid
  // out: only clearing the marks on the pane's own page does not.
  if (plan.Viewer != TPageShownViewer::Interview || !plan.Highlights.empty()) pane_->ShowPendingPage();
  if (plan.Viewer == TPageShownViewer::Interview) {
    // The pane's viewer takes the page's number when the page is laid out.
    const auto pageForm = static_cast<std::int16_t>(pane_->Session().Location().Page);
    if (moved) MarkPage(pane_->Browser().KBViewer(), plan, TutorialStopFor(*tutorial, pageForm));
  } else if (plan.Viewer == TPageShownViewer::Form) {
    TPagePosition position;
    position.FormNo = plan.Form;
    position.Slip = static_cast<std::uint16_t>(pane_->Session().Location().Copy);
    const bool guideShown = pane_->isVisible();
    if (!window_->OpenForm(position, guideShown ? kInterviewFormOpenFlags : kInterviewFormOpenFlags | kOpenFocus) ||
        !moved)
      return;
    // The form's tab in front shows the form the page names.
    const TPageLocation stop = TutorialStopFor(*tutorial, plan.Form);
    host_.FormInFront().Mark([plan, stop](IKBViewer& viewer) { MarkPage(viewer, plan, stop); });
  }
}

void TInterviewFeature::MarkPage(IKBViewer& viewer, const TPageShownPlan& plan, const TPageLocation& stop) {
  if (plan.Highlights.empty()) viewer.ClearHighlighter();
  else
    viewer.HighlightFields(plan.Highlights.data(), static_cast<std::int16_t>(plan.Highlights.size()),
                           plan.HighlightStyle);
  viewer.SetTutorialStop(stop);
}

// The form that shows the field (its main place) opens in the window.
void TInterviewFeature::OpenFieldForm(std::int32_t flags, const TQReference& field) {
  IKBFile* file = host_.Return().OpenFile();
  TFieldDictionaryItem* item = file != nullptr ? file->GetFormSet()->FindFieldInfo(field) : nullptr;
  if (item == nullptr || window_ == nullptr) return;
  for (const TXRef& link : item->Links) {
    if (link.Kind != kXRefMainPlace) continue;
    TPagePosition position;
    position.FormNo = link.Form;
    position.Slip = static_cast<std::uint16_t>(field.Copy);
    window_->OpenForm(position, flags);
    return;
  }
}

namespace {

// The interview as a kept feature: the pane, once built, follows each
// change of a return's file.
class TInterviewFollower : public IFeature {
 public:
  void ReturnChanged(TReturnChange change) override {
    if (change == TReturnChange::FileChanged && pane != nullptr) pane->Refresh();
  }

  QPointer<TInterviewFeature> pane;
};

}  // namespace

void RegisterInterviewFeature(IFeatureHost& host) {
  auto follower = std::make_unique<TInterviewFollower>();
  TInterviewFollower* follows = follower.get();
  host.Keep(std::move(follower));
  host.AddPane(kInterviewPane, [&host, follows](QWidget& parent) -> QWidget* {
    auto* pane = new TInterviewFeature(host, parent);
    follows->pane = pane;
    return pane;
  });
}

TFeatureRegistration InterviewFeature() { return {{kInterviewFeature, {kFieldsFeature}}, RegisterInterviewFeature}; }
