/*
 * Asks whether output may go on while audit messages are outstanding. CheckAuditBeforeOutput
 * gathers the findings and runs the dialog only when there are some. The first show event builds
 * the tabs, and from then on tab changes, F5 and width changes all lead to ShowClient, which sets
 * the tab, the shown client and the list together. The files and clients are held as plain
 * pointers, so they must outlive the dialog.
 */
#include "app/print/prefile/qt/dlgprefilewarning.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

#include "app/host/auditlists.h"
#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/style/qt/dialogbuttons.h"
#include "app/lib/text/clientname.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/prefile/prefilecheck.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "framework/module/ikbclient.h"
#include "qtshared/formplacement.h"

namespace {

constexpr int kDesignWidth = 537;
constexpr int kDesignHeight = 312;
constexpr int kWarningMinWidth = 450;
constexpr int kWarningMinHeight = 250;
constexpr int kTopPanelHeight = 60;
constexpr int kBottomPanelHeight = 34;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kListFontPixels = 13;

QString ClientName(IKBClient* client) { return ScreenText(ClientNameForUser(*client)); }

}  // namespace

TDlgPreFileWarning::TDlgPreFileWarning(QWidget* owner, TFamilyFileList files, std::int32_t categories,
                                       std::int32_t signOff, IAuditLists* lists)
    : QDialog(owner), files_(std::move(files)), categories_(categories), signOff_(signOff) {
  // Fetched before BuildControls, which puts this list's widget in the layout or a blank one when
  // it is null.
  if (lists != nullptr) auditList_ = &lists->OutstandingList(*this);
  setWindowTitle(kPreFileWarningCaption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kWarningMinWidth, kWarningMinHeight);
  resize(kDesignWidth, kDesignHeight);
  // The designed size and centred position are the fallback; the placement restored at the end of
  // the constructor comes last so that a stored one wins.
  CentreOnScreen(this);
  BuildControls();
  TRegIniFile settings(AppRegistryKey());
  RestoreFormPlacement(this, settings, kPreFileWarningSection, false);
}

TDlgPreFileWarning::~TDlgPreFileWarning() {
  // Saving here covers every way of closing, since Ok, Cancel and the close box all end with the
  // dialog's destruction.
  TRegIniFile settings(AppRegistryKey());
  SaveFormPlacement(this, settings, kPreFileWarningSection);
}

void TDlgPreFileWarning::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QWidget(this);
  top->setObjectName("Panel2");
  top->setFixedHeight(kTopPanelHeight);
  auto* image = new QLabel(top);
  image->setObjectName("Image1");
  image->setGeometry(8, 8, kIconSize, kIconSize);
  image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSize, kIconSize));
  label_ = new QLabel(top);
  label_->setObjectName("Label1");
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* topLayout = new QHBoxLayout(top);
  // The bottom margin is 60 - 10 - 39 = 11, which leaves the label 39 pixels of height; the left
  // margin of 48 clears the icon, which ends at 8 + 32 = 40.
  topLayout->setContentsMargins(48, 10, 8, kTopPanelHeight - 10 - 39);
  topLayout->addWidget(label_);
  layout->addWidget(top);

  clientTabs_ = new TExtTabBar(this);
  clientTabs_->setObjectName("ClientTabs");
  clientTabs_->setFocusPolicy(Qt::StrongFocus);
  clientTabs_->setExpanding(false);
  layout->addWidget(clientTabs_);
  auditBox_ = auditList_ != nullptr ? &auditList_->Widget() : new QWidget(this);
  auditBox_->setObjectName("AuditBox");
  QFont listFont = auditBox_->font();
  listFont.setPixelSize(kListFontPixels);
  auditBox_->setFont(listFont);
  layout->addWidget(auditBox_, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName("Panel1");
  bottom->setFixedHeight(kBottomPanelHeight);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(8, 4, 8, 5);
  buttons->addStretch();
  auto* ok = new QPushButton("Ok", bottom);
  ok->setObjectName("Button1");
  // As the default button, Ok also answers Enter pressed in a control that does not use the key
  // itself.
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", bottom);
  cancel->setObjectName("Button2");
  for (QPushButton* button : {ok, cancel}) {
    button->setFixedSize(kButtonWidth, kDialogButtonHeight);
    buttons->addWidget(button);
  }
  layout->addWidget(bottom);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(clientTabs_, &QTabBar::currentChanged, this, [this] { ClientTabsChange(); });

  // The form sees keys before its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TDlgPreFileWarning::SetMessage(const std::string& text) { label_->setText(ScreenText(text)); }

IKBClient* TDlgPreFileWarning::TabClient(int index) const {
  return index >= 0 && index < static_cast<int>(tabClients_.size()) ? tabClients_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

void TDlgPreFileWarning::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get more than one show event; without this check a later one would add every tab
  // a second time.
  if (filled_) return;
  filled_ = true;
  AddClientTabs();
  layout()->activate();  // the tab bar takes its height now that it has tabs
  ShowClient(TabClient(0));
}

void TDlgPreFileWarning::AddClientTabs() {
  for (IKBClient* client : FamilyClients(files_)) {
    // The same test that FindOutstandingAudit applies, with the categories already resolved, so
    // the tabs match the clients counted in the message as long as the audit lists have not
    // changed in between.
    if (!HasOutstandingAudit(*client, categories_)) continue;
    const QString caption = QString("&%1. %2").arg(clientTabs_->count() + 1).arg(ClientName(client));
    // The client and its tab are added together, so a tab's index is also its client's index in
    // tabClients_. TabClient relies on this.
    tabClients_.push_back(client);
    // Adding the first tab makes it current, and the signal would fill the list before the
    // remaining tabs exist. showEvent does that once afterwards.
    const QSignalBlocker quiet(clientTabs_);
    clientTabs_->AddTab(caption);
  }
}

void TDlgPreFileWarning::ShowClient(IKBClient* client) {
  if (client != nullptr) {
    // Searches from the last tab down and ends at -1 when the client has no tab. The current tab
    // then stays as it was, but the list still changes to that client, as F5 needs.
    int tab = static_cast<int>(tabClients_.size()) - 1;
    while (tab >= 0 && tabClients_[static_cast<std::size_t>(tab)] != client) --tab;
    // Without the blocker, setCurrentIndex would emit currentChanged and call ShowClient again
    // from within itself.
    const QSignalBlocker quiet(clientTabs_);
    if (tab >= 0) clientTabs_->setCurrentIndex(tab);
  }
  shown_ = client;
  if (auditList_ != nullptr) auditList_->ShowOutstanding(client, categories_, signOff_);
  // Remembered so that resizeEvent can tell a change of width from one of height alone, which
  // needs no refill.
  listWidth_ = auditBox_->width();
}

void TDlgPreFileWarning::SelectNextTab(bool forward) {
  TExtTabs& tabs = clientTabs_->Model();
  // The tab model keeps its own active page, so it is brought up to date with the bar before it is
  // asked for the next page. Setting the index afterwards is left unblocked on purpose: its signal
  // lists the new client's messages.
  tabs.SetActivePage(clientTabs_->currentIndex());
  if (tabs.GotoNextPage(forward)) clientTabs_->setCurrentIndex(tabs.PageToTabIndex(tabs.ActivePage()));
}

void TDlgPreFileWarning::ClientTabsChange() { ShowClient(TabClient(clientTabs_->currentIndex())); }

void TDlgPreFileWarning::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The lines wrap to the list's width: a new width lists them again.
  if (filled_ && auditBox_->width() != listWidth_) ShowClient(shown_);
}

// Called for the children that existed when BuildControls ended; a control added later needs the
// filter installed too. Returning true keeps the key from the control and from the dialog behind
// it.
bool TDlgPreFileWarning::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (FormKeyDown(key->key(), key->modifiers())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TDlgPreFileWarning::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0, alt = (modifiers & Qt::AltModifier) != 0;
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && ctrl && !alt) {
    // Qt usually reports Shift+Tab as Key_Backtab, but a plain Tab with Shift held counts as
    // backward too.
    const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) != 0;
    SelectNextTab(!back);
    return true;
  }
  if (key == Qt::Key_F5) {
    // From a spouse this leads back to the first client if GetSpouse is mutual. Without another
    // client the key does nothing, yet it is still consumed.
    if (IKBClient* other = shown_ != nullptr ? shown_->GetSpouse() : nullptr) ShowClient(other);
    return true;
  }
  return false;
}

bool CheckAuditBeforeOutput(IKBClient* client, std::int32_t categories, QWidget* owner, IAuditLists* lists) {
  const std::optional<TPreFileFindings> findings = FindOutstandingAudit(client, categories);
  // No findings means nothing to ask, so output goes on without a dialog being created.
  if (!findings) return true;
  auto dialog =
      std::make_unique<TDlgPreFileWarning>(owner, findings->Files, findings->Categories, findings->SignOff, lists);
  dialog->SetMessage(PreFileWarningText(findings->Outstanding.size()));
  return dialog->exec() == QDialog::Accepted;
}
