#include "app/shell/layouts/qt/interviewhost.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/layouts/dualdivision.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "base/regini.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace {

constexpr const char* kPageCaptions[] = {"Start", "Prepare", "Check", "Finish"};
constexpr const char* kLayoutCaptions[kLayoutCount] = {"&Guidepost", "&Forms", "&Dual"};
constexpr const char* kLayoutActionNames[kLayoutCount] = {"AOptionsGuidepost", "AOptionsForms", "AOptionsSplitScreen"};

// The splitter between the guide and the forms, which says when it has been
// resized and has laid its panes out for the new size.
class TDualSplitter : public QSplitter {
 public:
  TDualSplitter(std::function<void()> resized, QWidget* parent)
      : QSplitter(Qt::Vertical, parent), resized_(std::move(resized)) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QSplitter::resizeEvent(event);
    resized_();
  }

 private:
  std::function<void()> resized_;
};

}  // namespace

TInterviewHost::TInterviewHost(QWidget* startPage, QWidget* formsPanel, TCalls calls, QWidget* parent)
    : QWidget(parent), calls_(std::move(calls)), forms_(formsPanel) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new TDualSplitter([this] { DivideDualLayout(layouts_.Table()[kLayoutDual].GuidepostHeight); }, this);
  splitter_->setObjectName(QStringLiteral("splGuidepost"));
  splitter_->setChildrenCollapsible(false);
  layout->addWidget(splitter_);
  pages_ = new QTabWidget(splitter_);
  pages_->setObjectName(QStringLiteral("pgcGuidepost"));
  // A couple's long names may make the tabs wider than the window: the
  // bar scrolls them, every tab reachable and named whole.
  pages_->tabBar()->setUsesScrollButtons(true);
  pages_->tabBar()->setElideMode(Qt::ElideNone);
  pages_->addTab(startPage, ScreenText(kPageCaptions[0]));
  pages_->addTab(new QWidget, ScreenText(kPageCaptions[1]));
  pages_->addTab(new QWidget, ScreenText(kPageCaptions[2]));
  pages_->addTab(new QWidget, ScreenText(kPageCaptions[3]));
  splitter_->addWidget(pages_);
  splitter_->addWidget(forms_);
  // The forms take what the splitter gains or loses (the window resized, the
  // menu and tool bars taking their height once the layout is arranged): the
  // interview keeps the height it was given or the user dragged it to, as
  // far as the forms keep their room (DivideDualLayout).
  splitter_->setStretchFactor(1, 1);
  forms_->setObjectName(QStringLiteral("pnlForms"));
  forms_->hide();
  connect(pages_, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  // A drag that would leave the forms less than their room stops there;
  // the height the guide then has is the one kept.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    if (layouts_.LayoutIndex() != kLayoutDual) return;
    DivideDualLayout(pages_->height());
    layouts_.InterviewResized(pages_->height());
  });

  // The "Prepare" tab's pop-up menu; the interview pane puts its commands in it.
  prepareMenu_ = new QMenu(this);
  prepareMenu_->setObjectName(QStringLiteral("pumPrepareTab"));
  pages_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(pages_->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    if (pages_->tabBar()->tabAt(point) == static_cast<int>(TInterviewPage::Prepare) && !prepareMenu_->isEmpty())
      prepareMenu_->popup(pages_->tabBar()->mapToGlobal(point));
  });

  auto* group = new QActionGroup(this);
  for (std::int32_t mode = 0; mode < kLayoutCount; ++mode) {
    auto* action = new QAction(ScreenText(kLayoutCaptions[mode]), this);
    action->setObjectName(ScreenText(kLayoutActionNames[mode]));
    action->setCheckable(true);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, mode] { Guarded([this, mode] { SetLayoutMode(mode); }); });
    actions_[static_cast<std::size_t>(mode)] = action;
  }
}

TInterviewPage TInterviewHost::PageInFront() const { return static_cast<TInterviewPage>(pages_->currentIndex()); }

void TInterviewHost::ShowInterviewPage(TInterviewPage page) { pages_->setCurrentIndex(static_cast<int>(page)); }

void TInterviewHost::EnablePages(bool enabled) {
  // A tab set as it is still repaints and lays out the page control, and
  // the window around it: a tab is set only when its state changes.
  for (const TInterviewPage page : {TInterviewPage::Prepare, TInterviewPage::Check, TInterviewPage::Finish})
    if (pages_->isTabEnabled(static_cast<int>(page)) != enabled) pages_->setTabEnabled(static_cast<int>(page), enabled);
}

void TInterviewHost::PlaceInPage(TInterviewPage page, QWidget* content) {
  QWidget* host = pages_->widget(static_cast<int>(page));
  if (host->layout() == nullptr) new QVBoxLayout(host);
  host->layout()->setContentsMargins(0, 0, 0, 0);
  host->layout()->addWidget(content);
}

void TInterviewHost::NameClients() {
  const QString shown = ScreenText(calls_.ShownClientName());
  const auto caption = [](TInterviewPage page, const QString& client) {
    const QString plain = ScreenText(kPageCaptions[static_cast<int>(page)]);
    return client.isEmpty() ? plain : plain + QStringLiteral(" - ") + client;
  };
  // Set as the idle update names them: only a new name lays the tabs out again.
  QTabBar* bar = pages_->tabBar();
  std::vector<std::pair<int, QString>> renamed;
  for (const TInterviewPage page : {TInterviewPage::Prepare, TInterviewPage::Check, TInterviewPage::Finish}) {
    const QString text = caption(page, shown);
    if (bar->tabText(static_cast<int>(page)) != text) renamed.emplace_back(static_cast<int>(page), text);
  }
  if (renamed.empty()) return;
  // A shown tab bar lays its tabs out again at each new text: hidden while
  // they change, it lays them out once as it shows again, and the page
  // control places it at once, as a text set through the control is. A bar
  // with the focus keeps it.
  if (!bar->isVisible() || bar->hasFocus()) {
    for (const auto& [index, text] : renamed) pages_->setTabText(index, text);
    return;
  }
  bar->hide();
  for (const auto& [index, text] : renamed) bar->setTabText(index, text);
  bar->show();
  QCoreApplication::sendPostedEvents(pages_, QEvent::LayoutRequest);
}

void TInterviewHost::SetPane(IInterviewPane& pane) {
  pane_ = &pane;
  PlaceInPage(TInterviewPage::Prepare, &pane.Widget());
}

THTMLBrowser* TInterviewHost::Browser() { return pane_ != nullptr ? &pane_->Browser() : nullptr; }

bool TInterviewHost::BrowserFocused() {
  THTMLBrowser* browser = Browser();
  if (browser == nullptr) return false;
  QWidget* focus = window()->focusWidget();
  if (qobject_cast<QMenuBar*>(focus) != nullptr) return browser->MenuBarHoldsKeys();
  return focus != nullptr && (focus == browser || browser->isAncestorOf(focus));
}

void TInterviewHost::SetCheckPane(QWidget* pane) { PlaceInPage(TInterviewPage::Check, pane); }
void TInterviewHost::SetFinishPane(QWidget* pane) { PlaceInPage(TInterviewPage::Finish, pane); }

void TInterviewHost::SetLayoutMode(std::int32_t mode) { layouts_.ApplyLayout(mode, PageInFront()); }

void TInterviewHost::FileChanged() { layouts_.Rearrange(PageInFront()); }

// The pane binds the client now shown where it is in use; the forms layout
// binds it when the pane next shows.
void TInterviewHost::ClientShown() {
  if (layouts_.LayoutIndex() == kLayoutForms || layouts_.LayoutIndex() < 0) return;
  BindInterview();
  if (PageInFront() == TInterviewPage::Prepare) InterviewShowStep();
}

void TInterviewHost::FileClosing() {
  closing_ = true;
  if (pane_ != nullptr) pane_->Unbind();
  ShowInterviewPage(TInterviewPage::Start);
  layouts_.Rearrange(PageInFront());
  closing_ = false;
}

IKBFile* TInterviewHost::OpenFile() const { return closing_ ? nullptr : calls_.OpenFile(); }

void TInterviewHost::PageChanged() {
  Guarded([this] {
    layouts_.ApplyLayout(layouts_.LayoutMode(), PageInFront());
    if (PageInFront() != TInterviewPage::Prepare) return;
    InterviewShowStep();
    // "Prepare" came to the front while the window arranges itself for a
    // return the start page opened: the guide may show another page before
    // that is done, so the step takes the keyboard once it is.
    if (layouts_.Busy())
      QMetaObject::invokeMethod(
          this, [this] { Guarded([this] { InterviewShowStep(); }); }, Qt::QueuedConnection);
  });
}

// An event of the control: an error of the module is shown, never passed on.
void TInterviewHost::Guarded(const std::function<void()>& work) {
  RunGuarded(work, [this](const QString& message) { QMessageBox::critical(this, window()->windowTitle(), message); });
}

void TInterviewHost::InterviewShowStep() {
  IKBFile* file = OpenFile();
  IKBClient* client = file != nullptr && calls_.ShownClient ? calls_.ShownClient() : nullptr;
  if (client == nullptr || pane_ == nullptr) return;
  pane_->ShowStep(*client, layouts_.LayoutMode() != kLayoutForms);
}

void TInterviewHost::InterviewFirstSection() {
  if (pane_ != nullptr) pane_->ShowFirstSection(layouts_.LayoutMode() != kLayoutForms);
}

void TInterviewHost::ReadSettings(TRegIniFile& settings) {
  ReadLayoutTable(settings, layouts_.Table());
  SetLayoutMode(ReadLayoutMode(settings));
}

void TInterviewHost::WriteSettings(TRegIniFile& settings) {
  WriteLayoutMode(settings, layouts_.LayoutMode() < 0 ? kLayoutInterview : layouts_.LayoutMode());
  WriteLayoutTable(settings, layouts_.Table());
}

bool TInterviewHost::FileOpen() { return OpenFile() != nullptr; }

void TInterviewHost::ShowInterviewTabs(bool visible) { pages_->tabBar()->setVisible(visible); }

void TInterviewHost::SetFollowFocusedField(bool follow) {
  if (pane_ != nullptr) pane_->SetFollowFocusedField(follow);
}

void TInterviewHost::ArrangePanels(std::int32_t index, std::int32_t height) {
  pages_->setVisible(index != kLayoutForms);
  forms_->setVisible(index != kLayoutInterview);
  if (index == kLayoutDual) DivideDualLayout(height);
  // The panels take their new geometry now, so what follows in this event
  // (a form opened, a tree item found) sees where they are.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The guide takes the height wanted as far as the forms keep their room
// for a page and the guide its own least height (a smaller window, or one
// opened smaller than the height stored allows, takes from the guide).
void TInterviewHost::DivideDualLayout(std::int32_t guideWanted) {
  if (layouts_.LayoutIndex() != kLayoutDual || pages_->isHidden() || forms_->isHidden()) return;
  const std::int32_t height = splitter_->height() - splitter_->handleWidth();
  if (height <= 0) return;
  const TDualDivision division =
      DivideDual({height, guideWanted, pages_->minimumSizeHint().height(), forms_->minimumSizeHint().height()});
  const QList<int> sizes{division.Guide, division.Forms};
  if (splitter_->sizes() != sizes) splitter_->setSizes(sizes);
}

void TInterviewHost::BindInterview() {
  IKBFile* file = OpenFile();
  if (pane_ != nullptr) pane_->Bind(file != nullptr ? file->GetFormSet() : calls_.CurrentFormSet(), file);
  if (file != nullptr && PageInFront() == TInterviewPage::Start) ShowInterviewPage(TInterviewPage::Prepare);
  if (file == nullptr) ShowInterviewPage(TInterviewPage::Start);
}

// The interview follows the form in front while its "Prepare" page is.
void TInterviewHost::InterviewFollowForm() {
  if (PageInFront() != TInterviewPage::Prepare) return;
  IKBFile* file = calls_.OpenFile();
  if (pane_ == nullptr || file == nullptr) return;
  if (const std::optional<TFollowedForm> form = calls_.FollowedForm())
    pane_->FollowForm(*file, *form, layouts_.LayoutMode() != kLayoutForms);
}

void TInterviewHost::FollowFormInFront() {
  if (!layouts_.InterviewFollowsForms() || calls_.OpenFile() == nullptr) return;
  if (pane_ != nullptr && pane_->Widget().isAncestorOf(QApplication::focusWidget())) return;
  calls_.Guard([this] { InterviewFollowForm(); });
}

void TInterviewHost::UpdateTasks() {
  if (pane_ != nullptr) pane_->UpdateTasks();
}

std::int64_t TInterviewHost::PlaceReached(const TPageLocation& place) {
  return pane_ != nullptr ? pane_->PlaceReached(place) : 0;
}

void TInterviewHost::CopyDeleted(const TOpenFormInfo& info) {
  if (pane_ != nullptr) pane_->CopyDeleted(info);
}

void TInterviewHost::HoldInterviewDisplay(bool hold) {
  if (pane_ != nullptr) pane_->HoldDisplay(hold);
}

void TInterviewHost::ShowFocusedFieldForm() {
  if (pane_ != nullptr) pane_->ShowFocusedFieldForm();
}

void TInterviewHost::ShowAuditor(bool visible) {
  if (calls_.ShowAuditor) calls_.ShowAuditor(visible);
}

void TInterviewHost::ShowNavigator(bool visible, std::int32_t width) {
  if (calls_.ShowNavigator) calls_.ShowNavigator(visible, width);
}

void TInterviewHost::CheckLayoutCommand(std::int32_t mode) {
  actions_[static_cast<std::size_t>(mode)]->setChecked(true);
}

void TInterviewHost::FocusViewer() {
  if (calls_.FocusViewer) calls_.FocusViewer();
}

void TInterviewHost::MinimizeGroups(bool navigatorTasks, bool interviewHelp) {
  if (calls_.MinimizeNavigatorTasks) calls_.MinimizeNavigatorTasks(navigatorTasks);
  if (pane_ != nullptr) pane_->SetHelpGroupMinimized(interviewHelp);
}

void TInterviewHost::SizeGuideposts(std::int32_t width) {
  if (pane_ != nullptr) pane_->SetGuidepostsWidth(width);
}
