// The main window's audit panel below the form tabs, the audit walk pane it
// keeps for the interview's "Check" page, and the audit commands: the list
// follows each recalculation, choosing a message opens its form with its
// fields highlighted, F9 and Shift+F9 walk the messages, and the list's
// pop-up offers the forms, review marks and the auditor.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSplitter>
#include <exception>

#include "app/audit/auditpopup.h"
#include "app/audit/auditselection.h"
#include "app/audit/audittarget.h"
#include "app/audit/qt/auditfields.h"
#include "app/audit/qt/auditlistbox.h"
#include "app/audit/qt/auditpanel.h"
#include "app/lib/qt/screentext.h"
#include "app/audit/qt/auditwalkpane.h"
#include "app/lib/qt/messagebus.h"
#include "app/shell/mainwindow.h"
#include "app/shell/window/browsertabview.h"
#include "app/viewer/browser/fieldflyover.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/flyover/flyover.h"
#include "framework/auditfilter.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/windowmessages.h"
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

// The panel goes below the form tabs, in a splitter that takes the tabs'
// place beside the navigator (the interview control stays the window's
// centre); hidden until the Auditor command shows it. The walk pane is
// built when the "Check" page first shows it.
void TFrmFiscora2003Main::CreateAuditPanel() {
  auditPanel_ = new TAuditPanel(this);
  auditPanel_->hide();
  auto* formsSplitter = qobject_cast<QSplitter*>(pgcForms_->parentWidget());
  const int tabsIndex = formsSplitter->indexOf(pgcForms_);
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(QStringLiteral("AuditSplitter"));
  formsSplitter->replaceWidget(tabsIndex, splitter);
  formsSplitter->setStretchFactor(tabsIndex, 1);
  splitter->addWidget(pgcForms_);
  splitter->addWidget(auditPanel_);
  splitter->setStretchFactor(0, 1);
  splitter->setCollapsible(1, false);

  TAuditListBox& box = auditPanel_->AuditBox();
  box.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&box, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& point) { RunCommand([this, point] { AuditPopUp(point); }); });
  QObject::connect(&box, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    RunCommand([this, index] {
      TAuditListBox& list = auditPanel_->AuditBox();
      if (index.row() < list.Model().Count()) SelectAuditEntry(list.Model().Entries().Entry(index.row()), kFirstApplyingLink);
    });
  });
  box.OnWidthChanged = [this] {
    if (auditPanel_->AuditBox().width() != auditListWidth_) RunCommand([this] { RefreshAuditList(); });
  };
  auditPanel_->OnClose = [this] { RunCommand([this] { ShowAuditor(false); }); };
}

TFrameAudit& TFrmFiscora2003Main::AuditFrame() {
  if (auditFrame_ != nullptr) return *auditFrame_;
  auditFrame_ = new TFrameAudit(this);
  auditFrame_->OnShowAuditMessage = [this](const TAuditRef& entry) { SelectAuditEntry(entry, kFirstApplyingLink); };
  auditFrame_->OnClearMarks = [this](IKBClient*) { BroadcastClearMarks(); };
  auditFrame_->OnAuditFinish = [this] { interview_->ShowInterviewPage(TInterviewPage::Finish); };
  interview_->SetCheckPane(auditFrame_);
  LoadAuditWalk();
  auditFrame_->show();
  return *auditFrame_;
}

// The walk pane, once built, follows the current client's messages.
void TFrmFiscora2003Main::LoadAuditWalk() {
  if (auditFrame_ == nullptr) return;
  auditFrame_->SetClient(commands_ ? commands_->CurrentClient() : nullptr);
  auditFrame_->LoadAuditMessages(kWindowSignOffSet, kWindowAuditKinds, 1, kWindowRedKinds);
}

void TFrmFiscora2003Main::AddAuditCommands(QMenu& menu) {
  menu.addSeparator();
  const auto add = [this, &menu](const char* caption, QKeySequence key, TMainCommand state,
                                 std::function<void()> command) {
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    action->setShortcut(key);
    commandActions_.emplace_back(state, action);
    QObject::connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
  };
  auditShow_ = add("Auditor", QKeySequence(Qt::CTRL | Qt::Key_F9), TMainCommand::ShowAuditor,
                   [this] { ShowAuditor(!auditPanel_->isVisible()); });
  auditShow_->setObjectName(QStringLiteral("AAuditShow"));
  auditShow_->setCheckable(true);
  add("Next audit message", QKeySequence(Qt::Key_F9), TMainCommand::NextAudit, [this] { WalkAuditMessages(true); })
      ->setObjectName(QStringLiteral("AAuditNextAuditMessage"));
  add("Previous audit message", QKeySequence(Qt::SHIFT | Qt::Key_F9), TMainCommand::PreviousAudit,
      [this] { WalkAuditMessages(false); })
      ->setObjectName(QStringLiteral("AAuditPreviousAuditMessage"));
}

// Hiding the panel in the forms layout clears the highlights it left.
void TFrmFiscora2003Main::ShowAuditor(bool visible) {
  if (interview_ != nullptr) interview_->Layouts().AuditorShown(visible);
  if (auditPanel_->isVisible() != visible) {
    auditPanel_->setVisible(visible);
    if (visible) {
      if (auto* splitter = qobject_cast<QSplitter*>(auditPanel_->parentWidget()))
        splitter->setSizes({std::max(0, splitter->height() - kAuditPanelHeight), kAuditPanelHeight});
      RefreshAuditList();
    } else {
      BroadcastClearMarks();
      if (IFormTabView* view = tabs_->FrontView()) view->Focus();
    }
  }
  if (auditShow_ != nullptr) auditShow_->setChecked(visible);
}

// After a recalculation, a file shown, the panel shown and the list's
// width changed: the walk pane, the list and an audit fly-over reload; the
// chosen message stays selected while the list shows it.
void TFrmFiscora2003Main::RefreshAuditList() {
  if (auditPanel_ == nullptr) return;
  IKBClient* client = commands_ ? commands_->CurrentClient() : nullptr;
  RefreshAuditFlyOver(client);
  if (client == nullptr) selectedAudit_.reset();
  LoadAuditWalk();
  TAuditListBox& box = auditPanel_->AuditBox();
  auditListWidth_ = box.width();
  box.SetClient(client);
  // Without a return the rows go even while hidden: they name its client.
  if (client == nullptr) box.LoadAuditList(WindowAuditFilter(kAllAuditDivisions));
  if (!auditPanel_->isVisible() || client == nullptr) return;
  box.LoadAuditList(WindowAuditFilter(client->GetAuditCategories()));
  const TAuditReselection reselection = ReselectAudit(box.Model(), selectedAudit_);
  if (reselection.ClearMarks) BroadcastClearMarks();
  box.SelectRow(reselection.Row);
}

// The message's link (a form link from the audit's definition, or the form
// of its field) is followed; on the form then in front its fields are
// highlighted, else the highlighter is cleared.
void TFrmFiscora2003Main::SelectAuditEntry(const TAuditRef& entry, std::int32_t linkIndex) {
  selectedAudit_ = entry;
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr) return;
  const TAuditTarget target = AuditTarget(*client, entry, linkIndex);
  // A help link opens help; a form link its form.
  const bool followed = target.Link && tabHost_->FollowLink(*target.Link, target.Copy, target.Row);
  auto* view = dynamic_cast<TBrowserTabView*>(tabs_->FrontView());
  if (view == nullptr) return;
  IKBViewer& viewer = view->Browser().KBViewer();
  const std::vector<TPagePosition> places =
      followed ? AuditFieldPositions(view->Browser().Viewer(), target.Highlight) : std::vector<TPagePosition>{};
  if (places.empty()) {
    viewer.ClearHighlighter();
    return;
  }
  viewer.HighlightFields(places.data(), static_cast<std::int16_t>(places.size()), kFieldHighlightStyle);
}

void TFrmFiscora2003Main::WalkAuditMessages(bool forward) {
  ShowAuditor(true);
  if (IKBViewer* viewer = ActiveViewer()) viewer->PostEdit();
  TAuditListBox& box = auditPanel_->AuditBox();
  const std::int32_t row = AuditWalkRow(box.Model().Entries(), selectedAudit_, box.SelectedRow(), forward);
  box.SelectRow(row);
  if (row < 0) return;
  box.scrollTo(box.model()->index(row, 0));
  const TAuditRef entry = box.Model().Entries().Entry(row);
  SelectAuditEntry(entry, kFirstApplyingLink);
}

// Rebuilt each time: the selected message's forms, help, review marks, then
// the auditor itself.
void TFrmFiscora2003Main::AuditPopUp(const QPoint& point) {
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr) return;
  TAuditListBox& box = auditPanel_->AuditBox();
  const int row = box.SelectedRow();
  std::optional<TAuditRef> entry;
  if (row >= 0) entry = box.Model().Entries().Entry(row);
  QMenu menu(this);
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
    if (item.Kind == TAuditMenuKind::ShowAuditor) action->setStatusTip(QString::fromLatin1(kAuditMenuShowAuditorHint));
    if (item.Kind == TAuditMenuKind::Print) action->setStatusTip(QString::fromLatin1(kAuditMenuPrintHint));
    actions.emplace_back(action, item);
  }
  QAction* chosen = menu.exec(box.viewport()->mapToGlobal(point));
  for (const auto& choice : actions) {
    if (choice.first != chosen) continue;
    const TAuditMenuItem& item = choice.second;
    RunCommand([&] {
      switch (item.Kind) {
        case TAuditMenuKind::GoTo:
        case TAuditMenuKind::Help: SelectAuditEntry(*entry, item.Tag); break;
        case TAuditMenuKind::ReviewMark: SetAuditReviewMark(*entry, item.Mark); break;
        case TAuditMenuKind::ShowAuditor: ShowAuditor(!auditPanel_->isVisible()); break;
        case TAuditMenuKind::Print: PrintAuditForm(); break;
        case TAuditMenuKind::Separator: break;
      }
    });
  }
}

// The mark goes on the message's first field; the recalculation that
// follows reloads the list.
void TFrmFiscora2003Main::SetAuditReviewMark(const TAuditRef& entry, std::uint8_t mark) {
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr) return;
  selectedAudit_ = entry;
  client->SetReviewMark(GetAuditFieldRef(&entry, 0), mark);
  client->GetFile()->Recalculate();
}

void TFrmFiscora2003Main::BroadcastClearMarks() {
  IKBClient* client = commands_ ? commands_->CurrentClient() : nullptr;
  if (client != nullptr) messagebus::BroadcastToForms(msg::kClearMarks, reinterpret_cast<std::intptr_t>(client), 0);
}
