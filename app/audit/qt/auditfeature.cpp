#include "app/audit/qt/auditfeature.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSplitter>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/audit/auditpopup.h"
#include "app/audit/auditselection.h"
#include "app/audit/audittarget.h"
#include "app/audit/qt/auditfields.h"
#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/audit/qt/outstandinglist.h"
#include "app/host/auditcommands.h"
#include "app/host/featurenames.h"
#include "app/host/forminfront.h"
#include "app/host/openreturn.h"
#include "app/host/printing.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/fieldflyover.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/flyover/flyover.h"
#include "framework/auditfilter.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/messagerecords.h"
#include "framework/pageformat/pagetypes.h"

namespace {

// The panel's height when it is first shown.
constexpr int kAuditPanelHeight = 150;

// An audit fly-over of the client shows its field's audit text as it now
// is, and goes when the field has none left.
void RefreshAuditFlyOver(IKBClient* client) {
  auto* flyOver = dynamic_cast<TAuditFlyOverWindow*>(FlyOverModel().Current());
  if (client == nullptr || flyOver == nullptr || flyOver->Client != client) return;
  const std::string text = client->GetFieldAuditText(flyOver->FieldRef);
  if (text.empty()) {
    CloseFlyOver();
  } else {
    flyOver->SetText(ScreenText(text));
  }
}

}  // namespace

TAuditFeature::TAuditFeature(IFeatureHost& host, IAuditWindow& window) : host_(host), window_(window) {}

// The host keeps the feature and outlives it: it forgets the entries.
TAuditFeature::~TAuditFeature() { window_.SetAuditEntries(nullptr); }

// The list follows the return in front as it is shown, closed,
// recalculated or shows its other client.
void TAuditFeature::ReturnChanged(TReturnChange change) {
  if (change != TReturnChange::FileChanged) RefreshAudit(change == TReturnChange::ClientShown);
}

void TAuditFeature::Register() {
  const auto auditor = [this](const TFeatureState& state) { return AuditorEnabled(state); };
  const auto walk = [this](const TFeatureState& state) { return WalkEnabled(state); };
  const auto formCommand = [](const char* name, const char* caption, QKeySequence key, std::function<void()> run,
                              std::function<bool(const TFeatureState&)> enabled) {
    return TFeatureCommand{kFormMenu, name, caption, {}, key, false, std::move(run), std::move(enabled), 0, {}};
  };
  auditShow_ = &host_.AddCommand(formCommand(
      kAuditShowCommand, "&Auditor", QKeySequence(Qt::CTRL | Qt::Key_F9), [this] { ShowAuditor(!PanelShown()); },
      auditor));
  auditShow_->setCheckable(true);
  host_.AddCommand(formCommand(
      kAuditNextMessageCommand, "Next a&udit message", QKeySequence(Qt::Key_F9), [this] { WalkMessages(true); }, walk));
  host_.AddCommand(formCommand(
      kAuditPreviousMessageCommand, "Previous audi&t message", QKeySequence(Qt::SHIFT | Qt::Key_F9),
      [this] { WalkMessages(false); }, walk));
  host_.AddPane(kAuditorPane, [this](QWidget& parent) { return BuildPanel(parent); });
  host_.AddPane(kCheckPane, [this](QWidget& parent) { return BuildWalkPane(parent); });
  window_.SetAuditEntries(this);
}

// The auditor is offered while the interview's pages are hidden; the walk
// keys also while the "Check" page shows its walk.
bool TAuditFeature::AuditorEnabled(const TFeatureState& state) {
  return state.Commands.Has(command_element::kAuditor) && !window_.InterviewPagesShown();
}

bool TAuditFeature::WalkEnabled(const TFeatureState& state) {
  return AuditorEnabled(state) || (state.FileOpen && walk_ != nullptr && walk_->isVisibleTo(&host_.Window()));
}

TAuditPanel& TAuditFeature::Panel() {
  if (panel_ == nullptr) window_.AuditorPane();  // built through BuildPanel
  return *panel_;
}

bool TAuditFeature::PanelShown() const { return panel_ != nullptr && panel_->isVisible(); }

QWidget* TAuditFeature::BuildPanel(QWidget& parent) {
  panel_ = new TAuditPanel(&parent);
  TAuditListBox& box = panel_->AuditBox();
  box.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&box, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& point) { host_.RunGuarded([this, point] { PopUp(point); }); });
  QObject::connect(&box, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    host_.RunGuarded([this, index] {
      TAuditListBox& list = panel_->AuditBox();
      if (index.row() < list.Model().Count())
        SelectEntry(list.Model().Entries().Entry(index.row()), kFirstApplyingLink);
    });
  });
  box.OnWidthChanged = [this] {
    if (panel_->AuditBox().width() != listWidth_) host_.RunGuarded([this] { RefreshList(); });
  };
  panel_->OnClose = [this] { host_.RunGuarded([this] { ShowAuditor(false); }); };
  return panel_;
}

QWidget* TAuditFeature::BuildWalkPane(QWidget& parent) {
  walk_ = new TFrameAudit(&parent);
  walk_->OnShowAuditMessage = [this](const TAuditRef& entry) { SelectEntry(entry, kFirstApplyingLink); };
  walk_->OnClearMarks = [this](IKBClient*) { BroadcastClearMarks(); };
  walk_->OnAuditFinish = [this] { window_.ShowFinishPage(); };
  LoadWalk();
  return walk_;
}

void TAuditFeature::CheckPageShown() {
  if (walk_ != nullptr) walk_->ShowCurrentMessage();
}

void TAuditFeature::LoadWalk() {
  if (walk_ == nullptr) return;
  walk_->SetClient(host_.Return().CurrentClient());
  walk_->LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, 1, kWindowRedKinds);
}

// Hiding the panel in the forms layout clears the highlights it left. The
// panel goes below the form tabs, built when first shown.
void TAuditFeature::ShowAuditor(bool visible) {
  window_.RecordAuditorShown(visible);
  if (visible || panel_ != nullptr) {
    TAuditPanel& panel = Panel();
    if (panel.isVisible() != visible) {
      panel.setVisible(visible);
      if (visible) {
        if (auto* splitter = qobject_cast<QSplitter*>(panel.parentWidget()))
          splitter->setSizes({std::max(0, splitter->height() - kAuditPanelHeight), kAuditPanelHeight});
        RefreshList();
      } else {
        BroadcastClearMarks();
        host_.FormInFront().Focus();
      }
    }
  }
  auditShow_->setChecked(visible);
}

void TAuditFeature::RefreshAudit(bool clientChanged) {
  if (clientChanged) selected_.reset();  // a message of the other client
  RefreshList();
}

// After a recalculation, a file shown, the panel shown and the list's
// width changed: the walk pane, the list and an audit fly-over reload; the
// chosen message stays selected while the list shows it.
void TAuditFeature::RefreshList() {
  IKBClient* client = host_.Return().CurrentClient();
  RefreshAuditFlyOver(client);
  if (client == nullptr) selected_.reset();
  LoadWalk();
  if (panel_ == nullptr) return;
  TAuditListBox& box = panel_->AuditBox();
  listWidth_ = box.width();
  box.SetClient(client);
  // Without a return the rows go even while hidden: they name its client.
  if (client == nullptr) box.LoadAuditList(WindowAuditFilter(kAllAuditDivisions));
  if (!panel_->isVisible() || client == nullptr) return;
  box.LoadAuditList(WindowAuditFilter(client->GetAuditCategories()));
  const TAuditReselection reselection = ReselectAudit(box.Model(), selected_);
  if (reselection.ClearMarks) BroadcastClearMarks();
  box.SelectRow(reselection.Row);
}

// The message's link is followed; on the form then in front its fields are
// highlighted, else the highlighter is cleared.
void TAuditFeature::SelectEntry(const TAuditRef& entry, std::int32_t linkIndex) {
  selected_ = entry;
  IKBClient* client = host_.Return().CurrentClient();
  if (client == nullptr) return;
  const TAuditTarget target = AuditTarget(*client, entry, linkIndex);
  // The circles of the message before go, on whichever form they are.
  BroadcastClearMarks();
  // A help link opens help; a form link its form.
  const bool followed = target.Link && window_.FollowLink(*target.Link, target.Copy, target.Row);
  THTMLBrowser* browser = host_.FormInFront().Browser();
  if (browser == nullptr) return;
  IKBViewer& viewer = browser->KBViewer();
  const std::vector<TPagePosition> places =
      followed ? AuditFieldPositions(browser->Viewer(), target.Highlight) : std::vector<TPagePosition>{};
  if (places.empty()) {
    viewer.ClearHighlighter();
    return;
  }
  // The keyboard goes to the first circled box, so the user can correct it
  // at once; the circle then brings the whole mark into view.
  browser->TakeKeyboardFocus();
  viewer.SelectField(places.front().Field, static_cast<std::int16_t>(places.front().Row), true, 0);
  viewer.HighlightFields(places.data(), static_cast<std::int16_t>(places.size()), kFieldHighlightStyle);
}

// While the "Check" page shows the walk pane, the keys walk the pane (the
// auditor stays hidden there), so the page and the form in front show the
// same message.
void TAuditFeature::WalkMessages(bool forward) {
  if (walk_ != nullptr && walk_->isVisible()) {
    if (IKBViewer* viewer = host_.FormInFront().BuiltViewer()) viewer->PostEdit();
    if (forward) walk_->Next();
    else walk_->Previous();
    return;
  }
  ShowAuditor(true);
  if (IKBViewer* viewer = host_.FormInFront().BuiltViewer()) viewer->PostEdit();
  TAuditListBox& box = Panel().AuditBox();
  const std::int32_t row = AuditWalkRow(box.Model().Entries(), selected_, box.SelectedRow(), forward);
  box.SelectRow(row);
  if (row < 0) return;
  box.scrollTo(box.model()->index(row, 0));
  const TAuditRef entry = box.Model().Entries().Entry(row);
  SelectEntry(entry, kFirstApplyingLink);
}

// Rebuilt each time: the selected message's forms, help, review marks, then
// the auditor itself.
void TAuditFeature::PopUp(const QPoint& point) {
  IKBClient* client = host_.Return().CurrentClient();
  if (client == nullptr) return;
  TAuditListBox& box = Panel().AuditBox();
  const int row = box.SelectedRow();
  std::optional<TAuditRef> entry;
  if (row >= 0) entry = box.Model().Entries().Entry(row);
  QMenu menu(&host_.Window());
  auto* marks = new QActionGroup(&menu);
  std::vector<std::pair<QAction*, TAuditMenuItem>> actions;
  for (const TAuditMenuItem& item : AuditPopupItems(*client, entry ? &*entry : nullptr)) {
    if (item.Kind == TAuditMenuKind::Separator) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(ScreenText(item.Caption));
    if (item.Kind == TAuditMenuKind::ReviewMark) marks->addAction(action);
    if (item.Kind == TAuditMenuKind::ReviewMark || item.Kind == TAuditMenuKind::ShowAuditor) {
      action->setCheckable(true);
      action->setChecked(item.Checked);
    }
    if (item.Kind == TAuditMenuKind::ShowAuditor) action->setStatusTip(ScreenText(kAuditMenuShowAuditorHint));
    if (item.Kind == TAuditMenuKind::Print) action->setStatusTip(ScreenText(kAuditMenuPrintHint));
    actions.emplace_back(action, item);
  }
  QAction* chosen = menu.exec(box.viewport()->mapToGlobal(point));
  for (const auto& choice : actions) {
    if (choice.first != chosen) continue;
    const TAuditMenuItem& item = choice.second;
    host_.RunGuarded([&] {
      switch (item.Kind) {
        case TAuditMenuKind::GoTo:
        case TAuditMenuKind::Help: SelectEntry(*entry, item.Tag); break;
        case TAuditMenuKind::ReviewMark: SetReviewMark(*entry, item.Mark); break;
        case TAuditMenuKind::ShowAuditor: ShowAuditor(!PanelShown()); break;
        case TAuditMenuKind::Print:
          if (IPrinting* printing = host_.Service<IPrinting>()) printing->PrintAuditForm();
          break;
        case TAuditMenuKind::Separator: break;
      }
    });
  }
}

// The mark goes on the message's first field; the recalculation that
// follows reloads the list.
void TAuditFeature::SetReviewMark(const TAuditRef& entry, std::uint8_t mark) {
  IKBClient* client = host_.Return().CurrentClient();
  if (client == nullptr) return;
  selected_ = entry;
  client->SetReviewMark(GetAuditFieldRef(&entry, 0), mark);
  client->GetFile()->Recalculate();
}

void TAuditFeature::BroadcastClearMarks() {
  IKBClient* client = host_.Return().CurrentClient();
  if (client != nullptr) messagebus::Broadcast(msg::TClearMarks{client});
}

void RegisterAuditFeature(IFeatureHost& host) {
  // The lists it lends keep no state: one serves every window.
  static TAuditLists lists;
  host.Offer<IAuditLists>(&lists);
  IAuditWindow* window = host.Service<IAuditWindow>();
  if (window == nullptr) return;
  auto feature = std::make_unique<TAuditFeature>(host, *window);
  feature->Register();
  host.Keep(std::move(feature));
}

TFeatureRegistration AuditFeature() { return {{kAuditFeature, {}}, RegisterAuditFeature}; }
