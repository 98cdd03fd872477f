#include "app/interview/qt/interviewpane.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "app/host/openflags.h"
#include "app/interview/qt/guidepostwizard.h"
#include "app/lib/controls/qt/foldingcaption.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/style/qt/dialogbuttons.h"
#include "app/lib/style/qt/wraplabel.h"
#include "app/lib/text/clientname.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/frameviewer.h"
#include "app/viewer/view/kbviewer.h"
#include "app/viewer/view/links.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/windowmessages.h"
#include "framework/moduledef/resourcelists.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/tutorialdata.h"

namespace {

// The help text: once a layout gave it a width, its size hint is that width. Each
// box around it works its hint's height out at its hint's width, which then
// leaves the text the width it already has: the text is measured at the
// width it shows at, never at widths of hints it never takes.
class THelpLabel : public TWrapLabel {
 public:
  using TWrapLabel::TWrapLabel;
  QSize sizeHint() const override {
    if (!testAttribute(Qt::WA_Resized) || width() <= 0) return TWrapLabel::sizeHint();
    return {width(), heightForWidth(width())};
  }
};

constexpr int kNavigatorWidth = 279;
constexpr int kMinimumPageWidth = 400;
constexpr int kMinimumNavigatorWidth = 150;
constexpr int kButtonWidth = 90;
constexpr int kButtonPanelHeight = 43;
constexpr int kTitleFontHeight = 21;
// The page title's face: an installed family (the metric twin of the face the
// module's pages name), which the font database finds at once; a face that is
// not installed costs the first paint fontconfig's search for a substitute.
constexpr char kTitleFontFamily[] = "Liberation Sans";
constexpr int kTitleBarHeight = 26;
constexpr int kPageScaleMargin = 26;
// The interview browser's view options.
constexpr std::uint32_t kInterviewViewOptions = voAutomaticOverride | voFlyOverWindows | voAllowDragAndDrop |
                                                voDoubleClickOpensLinks | voShowCents | voShowHyperTextLinks |
                                                voShowPageBreaks | voShowPassiveAuditor | voShowStatusIndicators |
                                                voShowReviewMarks | voInstantUpdate | voAllowDisabledText;
constexpr char kMoreHelpCaption[] = "More help...";
// Followed by the other client's name.
constexpr char kSwitchClientCaption[] = "Switch to ";
// The help link of the page's help button: the target is a help context.
constexpr std::int16_t kHelpButtonLinkFlags = 1;
// The help link of a reference in the help text.
constexpr std::int16_t kHelpTextLinkFlags = 0;
constexpr char kHelpTextSeparator[] = "<br>";
// The pop-up's page is scaled to its width less the margins, the scroll
// bar and this much more.
constexpr int kPopupScaleMargin = 6;

// The node a tree item stands for: its section, copy and row.
constexpr int kLocationRole = Qt::UserRole;

// A small square in the state's colour, with a red corner for the overlay.
QIcon DrawStateIcon(std::int32_t state, bool overlay) {
  static const QColor colours[] = {
      Qt::lightGray,           Qt::white, QColor(0xF0, 0xC0, 0x00), QColor(0x60, 0x90, 0xE0), QColor(0xE0, 0x40, 0x40),
      QColor(0x40, 0xB0, 0x40)};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  painter.setBrush(colours[state]);
  painter.drawRect(2, 2, 11, 11);
  if (overlay) {
    painter.setBrush(Qt::red);
    painter.drawEllipse(9, 9, 6, 6);
  }
  return QIcon(pixmap);
}

QWidget* GroupCaption(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

constexpr int kTaskListBorder = 4;

// A list of links, each underlined under the mouse.
TTaskListWidget* NewLinkList(QWidget* parent, const char* name, int border) {
  auto* list = new TTaskListWidget(parent);
  list->setObjectName(ScreenText(name));
  list->Model().Border = border;
  list->Model().HotStyles = kTaskFontUnderline;
  return list;
}

void AddOneLink(TTaskListWidget& list, const char* caption, std::function<void()> click) {
  TTaskItem link;
  link.Caption = caption;
  link.OnClick = [click = std::move(click)](TTaskItem&) { click(); };
  list.Model().Tasks.push_back(link);
  list.Relayout();
}

// A list of links sizes itself to its links: the column beside the page
// keeps that height for it, so every link shows whole above the next list
// (and the window's status bar); a list without a link shown takes no room.
void FitLinkList(TTaskListWidget& list) {
  // Free of the height kept before, so the list takes its links' height.
  list.setMinimumHeight(0);
  list.setMaximumHeight(QWIDGETSIZE_MAX);
  list.Relayout();
  const auto& tasks = list.Model().Tasks;
  const bool any = std::any_of(tasks.begin(), tasks.end(), [](const TTaskItem& task) { return task.Visible; });
  if (any) list.setFixedHeight(list.height());
  list.setVisible(any);
}

// A section's tip: its whole name, which a narrow tree cuts, then the
// hint of its state when it has one.
QString TreeTip(const QString& name, const TSectionNode& node) {
  const QString hint = ScreenText(TSectionTree::Hint(node));
  return hint.isEmpty() ? name : name + QLatin1Char('\n') + hint;
}

}  // namespace

TNewTutorial::TNewTutorial(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TutorialPanel"));
  BuildLayout();
  BuildTasks();
  session_.OnChanged = [this] { ShowSessionPage(); };
  session_.OnPageShown = [this](bool moved) {
    if (OnPageShown && session_.Page() != nullptr) OnPageShown(moved, *session_.Page());
    FocusShownPage();
  };
  session_.OnFinish = [this] {
    if (OnFinish) OnFinish();
    else CloseButtonClick();
  };
  session_.OnPageAction = [this](std::uint8_t kind, bool& proceed) {
    if (OnPageAction) OnPageAction(formSet_, proceed, kind);
  };
  // F1 anywhere in the pane, the page's boxes included, is the help of the
  // current section: an action of the pane, so the page leaves the key to it.
  auto* help = new QAction(this);
  help->setObjectName(QStringLiteral("AGuideHelp"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(help, &QAction::triggered, this, [this] { HelpButtonClick(); });
  addAction(help);
  session_.ValidateEntries = [this] { return ValidateEntries(); };
  session_.PostPendingEdit = [this] { browser_->KBViewer().PostFieldEdit(); };
  session_.ShowInformation = [this](const std::string& text) {
    if (ShowInformation) ShowInformation(ScreenText(text));
    else QMessageBox::information(this, windowTitle(), ScreenText(text));
  };
  session_.OnLocationChanged = [this] {
    if (OnLocationChanged) OnLocationChanged();
  };
  RebindSource();
}

TNewTutorial::~TNewTutorial() { browser_->SetHTMLData(nullptr); }

void TNewTutorial::BuildLayout() {
  splitter_ = new QSplitter(Qt::Horizontal, this);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(splitter_);

  auto* pagePane = new QWidget(splitter_);
  pagePane->setMinimumWidth(kMinimumPageWidth);
  auto* pageLayout = new QVBoxLayout(pagePane);
  pageLayout_ = pageLayout;
  pageCaption_ = new QWidget(pagePane);
  pageCaption_->setFixedHeight(kTitleBarHeight);
  auto* captionLayout = new QHBoxLayout(pageCaption_);
  captionLayout->setContentsMargins(4, 0, 4, 0);
  title_ = new QLabel(pageCaption_);
  title_->setObjectName(QStringLiteral("ebgTutorial"));
  QFont titleFont(ScreenText(kTitleFontFamily));
  titleFont.setBold(true);
  titleFont.setPixelSize(kTitleFontHeight);
  title_->setFont(titleFont);
  captionLayout->addWidget(title_);
  pageLayout->addWidget(pageCaption_);

  browser_ = new THTMLBrowser(pagePane);
  browser_->setObjectName(QStringLiteral("Browser"));
  browser_->installEventFilter(this);
  browser_->SetDialogMode(true);
  browser_->SetViewOptions(kInterviewViewOptions);
  // A page wider than the pane shrinks to it, as the forms do: its boxes
  // show whole without scrolling sideways at any window size.
  browser_->SetFitToWidth(true);
  browser_->OnHyperLink = [this](THTMLBrowser&, const TXRefAndFlags& link, std::int16_t copy, std::int16_t row,
                                 bool& handled) { BrowserHyperLink(link, copy, row, handled); };
  browser_->OnHyperText = [this](THTMLBrowser&, const std::string& text, std::uint8_t flags, bool& handled) {
    handled = true;
    if (OnOuterHyperText) OnOuterHyperText(text, flags);
  };
  browser_->OnFocusChange = [this] { BrowserFocusChange(); };
  pageLayout->addWidget(browser_, 1);

  auto* buttons = new QWidget(pagePane);
  buttons->setObjectName(QStringLiteral("pnlButtons"));
  buttons->setFixedHeight(kButtonPanelHeight);
  auto* buttonLayout = new QHBoxLayout(buttons);
  buttonLayout->setSpacing(kDialogButtonGap);
  btnPrevious_ = new QPushButton(QStringLiteral("Previous"), buttons);
  btnPrevious_->setObjectName(QStringLiteral("btnPrevious"));
  btnNext_ = new QPushButton(ScreenText(kNextCaption), buttons);
  btnNext_->setObjectName(QStringLiteral("btnNext"));
  for (QPushButton* button : {btnPrevious_, btnNext_}) button->setFixedSize(kButtonWidth, kDialogButtonHeight);
  buttonLayout->addStretch();
  buttonLayout->addWidget(btnPrevious_);
  buttonLayout->addWidget(btnNext_);
  buttonLayout->addStretch();
  btnPrevious_->setEnabled(false);
  connect(btnNext_, &QPushButton::clicked, this, [this] { NextButtonClick(); });
  connect(btnPrevious_, &QPushButton::clicked, this, [this] { PreviousButtonClick(); });

  helpGroup_ = new QWidget(pagePane);
  helpGroup_->setObjectName(QStringLiteral("ebgHelp"));
  auto* helpLayout = new QVBoxLayout(helpGroup_);
  helpBody_ = new QWidget(helpGroup_);
  auto* helpBodyLayout = new QVBoxLayout(helpBody_);
  helpBodyLayout->setContentsMargins(0, 0, 0, 0);
  helpCaption_ = NewFoldingCaption(QStringLiteral("Help"), helpBody_, helpGroup_);
  QFont captionFont = helpCaption_->font();
  captionFont.setBold(true);
  helpCaption_->setFont(captionFont);
  helpLayout->addWidget(helpCaption_);
  helpLayout->addWidget(helpBody_);
  // Only the user's click is reported: a layout folding the group is not a
  // choice to remember.
  connect(helpCaption_, &QToolButton::clicked, this, [this](bool open) {
    if (OnHelpGroupFolded) OnHelpGroupFolded(!open);
  });
  lblHelp_ = new THelpLabel(helpBody_);
  lblHelp_->setObjectName(QStringLiteral("lblHelp"));
  lblHelp_->setTextFormat(Qt::RichText);
  lblHelp_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  lblHelp_->setOpenExternalLinks(false);
  connect(lblHelp_, &QLabel::linkActivated, this,
          [this](const QString& reference) { HelpLinkClick(Cp1252Text(reference)); });
  helpBodyLayout->addWidget(lblHelp_);
  // Measures the help texts of the step, never shown: the same text the
  // same width gives the same height as the label shown.
  helpMeasure_ = new THelpLabel(helpBody_);
  helpMeasure_->setTextFormat(Qt::RichText);
  helpMeasure_->hide();
  moreHelp_ = NewLinkList(helpBody_, "tslHelp", 0);
  AddOneLink(*moreHelp_, kMoreHelpCaption, [this] { HelpButtonClick(); });
  // The layout keeps the room the link takes, and the wrapped lines of the
  // help text above it.
  moreHelp_->setMinimumHeight(moreHelp_->height());
  helpBodyLayout->addWidget(moreHelp_);
  pageLayout->addWidget(helpGroup_);
  // Previous and Next at the foot of the column, below the help: the help
  // of each step takes its own height, and the buttons stay where the
  // user's mouse is from step to step.
  pageLayout->addWidget(buttons);

  navigatorBar_ = new QWidget(splitter_);
  navigatorBar_->setObjectName(QStringLiteral("exbNavigator"));
  navigatorBar_->setMinimumWidth(kMinimumNavigatorWidth);
  auto* navigatorLayout = new QVBoxLayout(navigatorBar_);
  navigatorLayout->addWidget(GroupCaption(QStringLiteral("Guideposts"), navigatorBar_));
  sectionTree_ = new QTreeWidget(navigatorBar_);
  sectionTree_->setObjectName(QStringLiteral("SectionTree"));
  sectionTree_->setHeaderHidden(true);
  // Every row is one line of the tree's font beside a state icon of one
  // size: the tree measures one row for all, not each row it lays out.
  sectionTree_->setUniformRowHeights(true);
  // A name too long for the tree is cut in its middle: the end that tells
  // two businesses, or two steps of one question, apart still shows (the
  // tip reads it whole).
  sectionTree_->setTextElideMode(Qt::ElideMiddle);
  sectionTree_->setEnabled(false);
  sectionTree_->viewport()->installEventFilter(this);
  connect(sectionTree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem*) { TreeItemFocused(item); });
  connect(sectionTree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    FillPendingChildren(item);
    TreeItemExpanded(item, true);
  });
  connect(sectionTree_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { TreeItemExpanded(item, false); });
  navigatorLayout->addWidget(sectionTree_, 1);
  navigatorLayout->addWidget(GroupCaption(QStringLiteral("Tasks"), navigatorBar_));
  tasks_ = NewLinkList(navigatorBar_, "tslTasks", kTaskListBorder);
  // The side's lists show on the side's own background, whatever width
  // their links take.
  tasks_->Model().Transparent = true;
  navigatorLayout->addWidget(tasks_);
  // Hidden until the pane shows a couple's return; the client's own name
  // may hold an "&".
  clients_ = NewLinkList(navigatorBar_, "tslClients", kTaskListBorder);
  clients_->Model().ShowAccelChar = false;
  clients_->Model().Transparent = true;
  AddOneLink(*clients_, "", [this] { SwitchClient(); });
  clients_->hide();
  navigatorLayout->addWidget(clients_);

  splitter_->addWidget(pagePane);
  splitter_->addWidget(navigatorBar_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setSizes({kMinimumPageWidth * 2, kNavigatorWidth});
  // Only the user's drag is reported: a layout sizing the tree is not a
  // choice to remember.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    if (OnGuidepostsResized) OnGuidepostsResized(navigatorBar_->width());
  });
}

void TNewTutorial::BuildTasks() {
  for (std::int32_t task = 0; task < kInterviewTaskCount; ++task) {
    TTaskItem item;
    item.Caption = InitialTaskCaption(task);
    item.Visible = false;
    item.Tag = task == itMarkProvisional ? kReviewMarkProvisional : orvNoMarking;
    if (task == itNoFieldMarking) item.Hint = "Remove any field marking";
    item.OnClick = [this, task](TTaskItem&) { TaskClicked(task); };
    tasks_->Model().Tasks.push_back(item);
  }
  FitLinkList(*tasks_);
}

void TNewTutorial::SetController(TKBController* controller) {
  controller_ = controller;
  browser_->SetController(controller);
}

void TNewTutorial::RebindSource() {
  source_ = std::make_unique<TClientInterviewSource>(formSet_, file_, session_.Language(), client_);
  session_.SetSource(formSet_ != nullptr ? source_.get() : nullptr);
}

void TNewTutorial::SetFormSet(IKBFormSet* formSet) {
  formSet_ = formSet;
  RebindSource();
}

void TNewTutorial::SetInterviewFile(IKBFile* file, IKBClient* client) {
  if (client == nullptr && file != nullptr) client = file->GetClient();
  SetFileAndStack(file, client != nullptr ? client->GetTopicStack() : nullptr, client);
}

void TNewTutorial::SetFileAndStack(IKBFile* file, TTopicStackAbstract* stack, IKBClient* client) {
  if (file == nullptr) client = nullptr;
  else if (client == nullptr) client = file->GetClient();
  if (file == file_ && client == client_ && (stack == nullptr || &session_.Stack() == stack)) return;
  if (file != file_ || client != client_) {
    // The page's fields belong to the file or client that goes (the main
    // window has closed the file already): the page is dropped without
    // posting into it.
    browser_->SetHTMLData(nullptr);
    DropHeldPage();
    session_.ResetInterview();
  }
  file_ = file;
  client_ = client;
  sectionTree_->setEnabled(file != nullptr);
  browser_->Viewer().SetClient(client_);
  RebindSource();
  session_.SetFileAndStack(file != nullptr, stack);
  FillTree();
  UpdateClientLink();
}

void TNewTutorial::UpdateClientLink() {
  IKBClient* other = client_ != nullptr && OnSwitchClient ? client_->GetSpouse() : nullptr;
  TTaskItem& link = clients_->Model().Tasks.front();
  const std::string caption = other != nullptr ? std::string(kSwitchClientCaption) + ClientNameForUser(*other) : "";
  if (clients_->isVisibleTo(navigatorBar_) == (other != nullptr) && link.Caption == caption) return;
  link.Caption = link.Hint = caption;
  link.Visible = other != nullptr;
  FitLinkList(*clients_);
}

// The entry in progress is posted first: it belongs to the client shown.
void TNewTutorial::SwitchClient() {
  if (!ValidateEntries() || !OnSwitchClient) return;
  OnSwitchClient();
}

bool TNewTutorial::ShowPage(std::uint8_t linkKind, std::int32_t page, std::int16_t copy, bool focus,
                            THistoryMode history, std::int32_t language, std::int16_t row) {
  setVisible(true);
  if (language != session_.Language()) {
    source_ = std::make_unique<TClientInterviewSource>(formSet_, file_, language, client_);
    session_.SetSource(formSet_ != nullptr ? source_.get() : nullptr);
  }
  pageCaption_->setVisible(linkKind == kLinkInterviewPage && pageCaptionShown_);
  return session_.ShowPage(linkKind, page, copy, focus, history, language, row);
}

// The session shows a new page: the browser takes it, the tree and the
// captions follow.
void TNewTutorial::ShowSessionPage() {
  // A held page that asked for the focus and was replaced before it was
  // laid out gave the browser the focus with no field of its own: so it
  // does now, before the page that replaced it comes.
  if (focusWaiting_ != 0 && focusWaiting_ != session_.PageSerial()) DropHeldPage();
  const TInterviewLocation at = session_.Location();
  browser_->SetHTMLData(nullptr);
  ScalePageToBrowser();
  THTMLViewer& viewer = browser_->Viewer();
  viewer.SetFormSet(formSet_);
  viewer.SetClient(client_);
  viewer.SetFormNumber(static_cast<std::int16_t>(at.Page));
  viewer.SetSlip(at.Copy);
  browser_->KBViewer().SetRowOffset(at.Row);
  browser_->SetHTMLData(session_.Page());
  FillTree();
  UpdateCaptions();
  UpdateHelp();
  if (focusWaiting_ != 0) {
    focusWaiting_ = 0;
    FocusPage(true);
  }
}

// A held page goes unseen with the interview; the focus it asked for is
// the browser's still.
void TNewTutorial::DropHeldPage() {
  if (focusWaiting_ == 0) return;
  focusWaiting_ = 0;
  FocusPage(false);
}

// Only a page that asks the user something, shown on the screen, takes
// the keyboard; a page still held takes it once it is laid out.
void TNewTutorial::FocusShownPage() {
  auto* page = session_.TutorialPage();
  if (page == nullptr || page->NextPage != 0 || !page->Interactive || !session_.FileBound() || !isVisible()) return;
  if (session_.DisplayPending()) focusWaiting_ = session_.PageSerial();
  else FocusPage(true);
}

void TNewTutorial::FocusPage(bool pageField) {
  browser_->setFocus();
  if (pageField) browser_->KBViewer().FocusField();
}

void TNewTutorial::UpdateCaptions() {
  btnPrevious_->setEnabled(session_.CanGoBack());
  btnNext_->setText(ScreenText(session_.NextCaption()));
  title_->setText(ScreenText(session_.Title()));
}

// The focused field's help, then the page's, a line apart, sized and laid
// out as it is set: the paint that shows the page shows its help whole.
void TNewTutorial::UpdateHelp() {
  const auto* field = dynamic_cast<const TBasicFieldFrame*>(browser_->Viewer().FocusedFrame);
  const std::string fieldHelp = field != nullptr ? field->Field().HelpText : std::string();
  const std::string pageHelp = session_.Page() != nullptr ? session_.Page()->HelpText : std::string();
  const char* between = !fieldHelp.empty() && !pageHelp.empty() ? kHelpTextSeparator : "";
  lblHelp_->setText(ScreenText(fieldHelp + between + pageHelp));
  FitHelpText();
  std::int32_t context = 0;
  if (TTutorialData* page = session_.TutorialPage()) context = page->HelpContext;
  if (context <= 0) context = browser_->HelpLink(false).Target;
  moreHelp_->Model().Tasks.front().Enabled = context > 0;
  moreHelp_->update();
}

// The help text keeps the height that the longest help of the step takes
// at the label's width (the page's help with that of any of its boxes), so
// the page above it keeps its room as the focus goes from box to box, or
// leaves a box for Next; a shorter step takes less room again.
void TNewTutorial::FitHelpText() {
  const int width = lblHelp_->width() > 0 ? lblHelp_->width() : lblHelp_->sizeHint().width();
  const int shown = lblHelp_->text().isEmpty() ? 0 : lblHelp_->TextHeightForWidth(width);
  const int height = std::max(shown, StepHelpHeight(width));
  if (height == lblHelp_->minimumHeight()) return;
  lblHelp_->setMinimumHeight(height);
  // The page's column is laid out again at once, so the text never shows
  // under the link below it.
  for (QWidget* w = lblHelp_->parentWidget(); w != nullptr && w != this; w = w->parentWidget())
    if (w->layout() != nullptr) w->layout()->invalidate();
  pageLayout_->activate();
}

int TNewTutorial::StepHelpHeight(int width) {
  const THTMLData* page = session_.Page();
  if (page == nullptr || width <= 0) return 0;
  if (stepHelp_.Serial == session_.PageSerial() && stepHelp_.Width == width) return stepHelp_.Height;
  const std::string& pageHelp = page->HelpText;
  std::set<std::string> texts;
  if (!pageHelp.empty()) texts.insert(pageHelp);
  for (std::int32_t index = 0; index < page->Count(); ++index) {
    const auto* field = dynamic_cast<const THTMLField*>(page->Object(index));
    if (field == nullptr || field->HelpText.empty()) continue;
    texts.insert(field->HelpText + (pageHelp.empty() ? "" : kHelpTextSeparator) + pageHelp);
  }
  int height = 0;
  for (const std::string& text : texts) {
    helpMeasure_->setText(ScreenText(text));
    height = std::max(height, helpMeasure_->TextHeightForWidth(width));
  }
  stepHelp_ = {session_.PageSerial(), width, height};
  return height;
}

void TNewTutorial::ScalePageToBrowser() {
  if (!browser_->isVisible()) return;
  browser_->SetScaleToWidth(browser_->width() - browser_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                            kPageScaleMargin);
}

bool TNewTutorial::eventFilter(QObject* watched, QEvent* event) {
  if (watched == browser_ && event->type() == QEvent::Resize) ScalePageToBrowser();
  // The tree gives way to the tasks a step shows: the step stays in sight,
  // once the tree has taken its new height and scroll range.
  if (sectionTree_ != nullptr && watched == sectionTree_->viewport() && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (QTreeWidgetItem* current = sectionTree_->currentItem()) sectionTree_->scrollToItem(current);
        },
        Qt::QueuedConnection);
  return QWidget::eventFilter(watched, event);
}

void TNewTutorial::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitHelpText();
  // A layout that gives the pane another size keeps the step in sight.
  if (QTreeWidgetItem* current = sectionTree_->currentItem()) sectionTree_->scrollToItem(current);
}

void TNewTutorial::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!refreshWaiting_) return;
  refreshWaiting_ = false;
  RefreshInterview();
}

void TNewTutorial::ResetInterview() {
  browser_->SetHTMLData(nullptr);
  browser_->Viewer().SetFormNumber(-1);
  DropHeldPage();
  session_.ResetInterview();
  FillTree();
}

void TNewTutorial::HoldDisplay(bool hold) {
  if (hold) session_.HoldDisplay();
  else session_.ReleaseDisplay();
}

void TNewTutorial::RefreshWhenShown() {
  if (isVisible()) RefreshInterview();
  else refreshWaiting_ = true;
}

void TNewTutorial::RefreshInterview() {
  browser_->Refresh();
  UpdateClientLink();  // a name typed in is the link's at once
  UpdateCaptions();
  session_.RebuildTree();
  FillTree();
}

bool TNewTutorial::ValidateEntries() {
  browser_->KBViewer().PostFieldEdit();
  if (browser_->KBViewer().ValidateField(1) == 0) return false;
  IKBViewer* owner = file_ != nullptr && OnGetMainViewer ? OnGetMainViewer() : nullptr;
  return owner == nullptr || owner->ValidateField(1) != 0;
}

// A move of the user: an error of the module or of a page read on the way
// is shown and leaves the pane as far as it got.
void TNewTutorial::Guarded(const std::function<void()>& move) {
  RunGuarded(move, [this](const QString& message) {
    if (ShowError) ShowError(message);
    else QMessageBox::critical(this, windowTitle(), message);
  });
  UpdateCaptions();
}

void TNewTutorial::NextButtonClick() {
  Guarded([this] { session_.NextButtonClick(); });
}

void TNewTutorial::PreviousButtonClick() {
  Guarded([this] { session_.PreviousButtonClick(); });
}

void TNewTutorial::HelpButtonClick() {
  std::int32_t context = 0;
  if (TTutorialData* page = session_.TutorialPage()) context = page->HelpContext;
  if (context <= 0) context = browser_->HelpLink(false).Target;
  if (context <= 0 || !OnOuterHyperLink) return;
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  link.Target = context;
  link.Flags = kHelpButtonLinkFlags;
  OnOuterHyperLink(link, 0, 0);
}

void TNewTutorial::HelpLinkClick(const std::string& reference) {
  TContextIDMapper* contexts = formSet_ != nullptr ? formSet_->GetHelpContexts() : nullptr;
  const std::int32_t context = contexts != nullptr ? contexts->GetContextId(reference) : -1;
  if (context < 0 || !OnOuterHyperLink) return;
  TXRefAndFlags link;
  link.Kind = kLinkHelpContext;
  link.Target = context;
  link.Flags = kHelpTextLinkFlags;
  OnOuterHyperLink(link, 0, 0);
}

bool TNewTutorial::HelpGroupMinimized() const { return !helpCaption_->isChecked(); }

void TNewTutorial::SetHelpGroupMinimized(bool minimized) { helpCaption_->setChecked(!minimized); }

int TNewTutorial::GuidepostsWidth() const { return navigatorBar_->width(); }

void TNewTutorial::SetGuidepostsWidth(std::int32_t width) {
  const int wanted = width > 0 ? width : kNavigatorWidth;
  const QList<int> sizes = splitter_->sizes();
  if (sizes.value(1) == wanted) return;
  const int total = sizes.value(0) + sizes.value(1);
  // Before the pane is first laid out the page takes what the window gives
  // beyond the tree: it alone stretches.
  splitter_->setSizes({total > wanted ? total - wanted : kMinimumPageWidth * 2, wanted});
}

int TNewTutorial::PageMargin() const { return pageLayout_->contentsMargins().left(); }

void TNewTutorial::CloseButtonClick() {
  if (OnCloseRequest) {
    OnCloseRequest();
    return;
  }
  if (file_ != nullptr && OnLocationChanged) OnLocationChanged();
  SetFileAndStack(nullptr, nullptr);
  hide();
}

std::int64_t TNewTutorial::AdvanceAtStop(const TPageLocation& stop) {
  const std::int64_t answer = session_.AdvanceAtStop(stop.Page, stop.Assigned);
  UpdateCaptions();
  return answer;
}

void TNewTutorial::FormCopyDeleted(const TOpenFormInfo& info) {
  IKBClient* client = client_;
  if (info.FormNo < 0 || client == nullptr || info.Client != client) return;
  session_.FormCopyDeleted(static_cast<std::int16_t>(info.Group), info.Slip, client->GetCopyCount(info.Group));
  UpdateCaptions();
}

void TNewTutorial::SetFinishCaption(const std::string& caption) {
  session_.FinishCaption = caption;
  UpdateCaptions();
}

void TNewTutorial::ShowNavigatorBar(bool visible) { navigatorBar_->setVisible(visible); }

void TNewTutorial::ShowPageCaption(bool visible) {
  pageCaptionShown_ = visible;
  pageCaption_->setVisible(visible);
}

// Only the items the tree shows are made: a collapsed node's children wait
// for its first expansion (by mouse or keyboard), since most of a return's
// sections stay folded and each caption is an evaluation.
void TNewTutorial::FillTree() {
  fillingTree_ = true;
  sectionTree_->clear();
  for (const auto& node : session_.Tree().Nodes()) AddTreeItem(nullptr, *node);
  std::vector<TSectionNode*> path = ShownPathTo(session_.Location());
  QTreeWidgetItem* current = nullptr;
  for (const TSectionNode* node : path) {
    if (current != nullptr) FillPendingChildren(current);
    current = ItemOfShownNode(current, *node);
  }
  if (current != nullptr) {
    // Revealing the node expands its ancestors, as the user would.
    path.pop_back();
    QTreeWidgetItem* up = current->parent();
    for (auto node = path.rbegin(); node != path.rend() && up != nullptr; ++node, up = up->parent()) {
      up->setExpanded(true);
      TSectionNode& ancestor = **node;
      session_.Tree().SetExpanded(source_.get(), ancestor, true);
      up->setIcon(0, StateIcon(ancestor.State, TSectionTree::ShowsErrorOverlay(ancestor)));
      up->setToolTip(0, TreeTip(up->text(0), ancestor));
    }
    sectionTree_->setCurrentItem(current);
    sectionTree_->scrollToItem(current);
  }
  fillingTree_ = false;
}

void TNewTutorial::AddTreeItem(QTreeWidgetItem* parent, const TSectionNode& node) {
  if (!node.Visible) return;
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(sectionTree_);
  item->setText(0, ScreenText(TSectionTree::Text(source_.get(), node)));
  item->setData(0, kLocationRole, QList<QVariant>{node.Section->Number, node.Copy, node.Row});
  item->setIcon(0, StateIcon(node.State, TSectionTree::ShowsErrorOverlay(node)));
  item->setToolTip(0, TreeTip(item->text(0), node));
  if (node.Expanded) {
    for (const auto& child : node.Children) AddTreeItem(item, *child);
    item->setExpanded(true);
  } else if (std::any_of(node.Children.begin(), node.Children.end(),
                         [](const auto& child) { return child->Visible; })) {
    // The expander shows as it would over the children's items.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
}

void TNewTutorial::FillPendingChildren(QTreeWidgetItem* item) {
  if (item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator || item->childCount() > 0) return;
  item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  const TSectionNode* node = NodeOf(item);
  if (node == nullptr) return;
  const bool filling = fillingTree_;
  fillingTree_ = true;
  for (const auto& child : node->Children) AddTreeItem(item, *child);
  fillingTree_ = filling;
}

// The nodes from the top of the tree down to the last shown node (in the
// tree's order) at the location; empty when no shown node is there.
std::vector<TSectionNode*> TNewTutorial::ShownPathTo(const TInterviewLocation& at) {
  std::vector<TSectionNode*> path;
  std::vector<TSectionNode*> found;
  const std::function<void(TSectionNode&)> walk = [&](TSectionNode& node) {
    if (!node.Visible) return;
    path.push_back(&node);
    if (node.Location() == at) found = path;
    for (const auto& child : node.Children) walk(*child);
    path.pop_back();
  };
  for (const auto& node : session_.Tree().Nodes()) walk(*node);
  return found;
}

// The item of a shown node under parent (the top level for null): the
// items follow the shown nodes in order.
QTreeWidgetItem* TNewTutorial::ItemOfShownNode(QTreeWidgetItem* parent, const TSectionNode& node) {
  const auto& siblings = parent != nullptr ? node.Parent->Children : session_.Tree().Nodes();
  int index = 0;
  for (const auto& sibling : siblings) {
    if (sibling.get() == &node) break;
    if (sibling->Visible) ++index;
  }
  return parent != nullptr ? parent->child(index) : sectionTree_->topLevelItem(index);
}

// Each state's icon is drawn once, when first needed, and shared by every
// node in that state: the tree is filled again on each page shown.
const QIcon& TNewTutorial::StateIcon(std::int32_t state, bool overlay) {
  const std::int32_t shown = state >= 0 && state <= ssComplete ? state : 0;
  QIcon& icon = stateIcons_[static_cast<std::size_t>(shown * 2 + (overlay ? 1 : 0))];
  if (icon.isNull()) icon = DrawStateIcon(shown, overlay);
  return icon;
}

TSectionNode* TNewTutorial::NodeOf(QTreeWidgetItem* item) {
  if (item == nullptr) return nullptr;
  const QList<QVariant> key = item->data(0, kLocationRole).toList();
  if (key.size() != 3) return nullptr;
  return session_.Tree().Find(
      {key[0].toInt(), static_cast<std::int16_t>(key[1].toInt()), static_cast<std::int16_t>(key[2].toInt())});
}

void TNewTutorial::TreeItemFocused(QTreeWidgetItem* item) {
  if (fillingTree_ || session_.Busy()) return;
  TSectionNode* node = NodeOf(item);
  if (node == nullptr) return;
  // Shown once the tree's signal has returned: showing the page fills the
  // tree again, which must not delete the item that is signalling.
  const TInterviewLocation chosen = node->Location();
  QMetaObject::invokeMethod(
      this,
      [this, chosen] {
        Guarded([this, chosen] {
          if (TSectionNode* focused = session_.Tree().Find(chosen)) session_.NodeFocused(*focused);
        });
      },
      Qt::QueuedConnection);
}

void TNewTutorial::TreeItemExpanded(QTreeWidgetItem* item, bool expanded) {
  if (fillingTree_) return;
  if (TSectionNode* node = NodeOf(item)) {
    session_.Tree().SetExpanded(source_.get(), *node, expanded);
    item->setIcon(0, StateIcon(node->State, TSectionTree::ShowsErrorOverlay(*node)));
    item->setToolTip(0, ScreenText(TSectionTree::Hint(*node)));
  }
}

void TNewTutorial::BrowserHyperLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row, bool& handled) {
  handled = true;
  const bool popup = (link.Flags & kLinkPopup) != 0;
  if ((link.Kind != kLinkInterviewPage && !popup) || link.Target < 0) {
    if (OnOuterHyperLink) OnOuterHyperLink(link, copy, row);
    return;
  }
  if (popup) {
    Guarded([&] { OpenPopup(link, copy, row); });
    return;
  }
  Guarded([&] {
    session_.MarkSectionVisited();
    ShowPage(link.Kind, link.Target & 0xFFFF, copy, true, THistoryMode::Record, session_.Language(), row);
  });
}

void TNewTutorial::OpenPopup(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
  if (popup_ == nullptr) popup_ = new TDlgGuidepostWizard(this);
  TNewTutorial& frame = popup_->Frame();
  frame.SetController(controller_);
  frame.ResetInterview();
  frame.SetFormSet(formSet_);
  frame.SetFileAndStack(nullptr, nullptr);
  frame.SetFileAndStack(file_, nullptr, client_);
  const int scrollBar = frame.Browser().style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  frame.Browser().SetScaleToWidth(popup_->contentsRect().width() - 2 * frame.PageMargin() - scrollBar -
                                  kPopupScaleMargin);
  frame.Browser().SetViewOptions(frame.Browser().ViewOptions() & ~voShowPageBreaks);
  frame.ShowPage(link.Kind, link.Target & 0xFFFF, copy, true, THistoryMode::Keep, session_.Language(), row);
  frame.OnOuterHyperLink = OnOuterHyperLink;
  frame.OnOuterHyperText = OnOuterHyperText;
  frame.OnAttachMemo = OnPopupAttachMemo;
  frame.OnAttachTape = OnPopupAttachTape;
  popup_->OnHelpContents = OnPopupHelpContents;
  popup_->exec();
}

void TNewTutorial::BrowserFocusChange() {
  UpdateHelp();
  TQReference field;
  browser_->KBViewer().GetFocusedFieldRef(field);
  // The focused field's form comes to the front while the pane follows it.
  if (field.Form >= 0 && FollowFocusedField) ShowFieldFormInMain(kOpenToFront);
  if (OnFieldFocusChange) OnFieldFocusChange();
}

void TNewTutorial::ShowFieldFormInMain(std::int32_t mode) {
  TQReference field;
  browser_->KBViewer().GetFocusedFieldRef(field);
  if (field.Form < 0 || file_ == nullptr || !OnShowFieldForm) return;
  OnShowFieldForm(mode, field);
}

void TNewTutorial::UpdateTasks() {
  if (!isVisible() || !navigatorBar_->isVisible()) return;
  TCommandState state;
  browser_->KBViewer().GetCommandState(0, state);
  namespace ce = command_element;
  TTaskInputs inputs;
  inputs.TableRows = state.Has(ce::kTableRows);
  inputs.TableColumns = state.Has(ce::kTableColumns);
  inputs.AddRow = state.Has(ce::kAddRow);
  inputs.RowsEditable = state.Has(ce::kRowsEditable);
  inputs.Override = state.Has(ce::kOverride);
  inputs.Memo = state.Has(ce::kMemo);
  inputs.Addition = state.Has(ce::kAddition);
  inputs.AdditionalInformation = state.Has(ce::kAdditionalInfo);
  inputs.ReviewMarks = state.Has(ce::kReviewMarks);
  const auto* field = dynamic_cast<const TBasicFieldFrame*>(browser_->Viewer().FocusedFrame);
  inputs.HasReviewMark = field != nullptr && field->ReviewMark() != 0;
  inputs.EntryKindCaption = session_.EntryKindCaption();
  inputs.EntryName = session_.EntryName();
  inputs.FormKindCaption = session_.FormKindCaption();
  inputs.Memo = inputs.Memo && OnAttachMemo;
  inputs.Addition = inputs.Addition && OnAttachTape;
  inputs.AdditionalInformation = inputs.AdditionalInformation && OnAdditionalInformation;
  const TTaskStates states = InterviewTaskStates(inputs);
  bool changed = false;
  for (std::int32_t task = 0; task < kInterviewTaskCount; ++task) {
    TTaskItem& item = tasks_->Model().Tasks[static_cast<std::size_t>(task)];
    const auto& wanted = states[static_cast<std::size_t>(task)];
    changed = changed || item.Visible != wanted.Visible || (!wanted.Caption.empty() && item.Caption != wanted.Caption);
    item.Visible = wanted.Visible;
    if (!wanted.Caption.empty()) item.Caption = wanted.Caption;
  }
  // The list laid out again moves and repaints the help group around it:
  // only when a task came, went or was renamed. The tree gives way to the
  // tasks shown.
  if (changed) FitLinkList(*tasks_);
}

void TNewTutorial::TaskClicked(std::int32_t task) {
  Guarded([this, task] { RunTask(task); });
}

void TNewTutorial::RunTask(std::int32_t task) {
  switch (task) {
    case itAddRow: browser_->AddRow(); break;
    case itInsertRow: browser_->InsertRow(); break;
    case itDeleteRow: browser_->DeleteRow(); break;
    case itAddEntry: session_.AddEntry(); break;
    case itDeleteEntry:
      if (AskToDelete(session_.DeleteEntryQuestion())) session_.DeleteEntry();
      break;
    case itNewForm: session_.NewFormCopy(); break;
    case itDeleteForm: DeleteFormCopy(); break;
    case itOverride: browser_->OverrideField(); break;
    case itMemo:
      if (OnAttachMemo) OnAttachMemo(*browser_);
      break;
    case itAddition:
      if (OnAttachTape) OnAttachTape(*browser_);
      break;
    case itAdditionalInformation:
      if (OnAdditionalInformation) OnAdditionalInformation(*browser_);
      break;
    case itMarkProvisional: browser_->KBViewer().SetReviewMark(kReviewMarkProvisional, false); break;
    case itNoFieldMarking: browser_->KBViewer().SetReviewMark(orvNoMarking, false); break;
    default: break;
  }
}

// The pane asks as the user chose the task; without a question (no entry
// or copy to name) nothing is deleted.
bool TNewTutorial::AskToDelete(const std::string& question) {
  if (question.empty()) return false;
  const QString text = ScreenText(question);
  return AskYesNo ? AskYesNo(text) : QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
}

void TNewTutorial::DeleteFormCopy() {
  TTutorialSection* section = session_.CurrentSection();
  IKBClient* client = client_;
  if (section == nullptr || client == nullptr || session_.FormKindCaption().empty()) return;
  if (AskToDelete(session_.DeleteFormQuestion()))
    client->DeleteFormCopy(section->GetGroupId(), session_.Location().Copy, true);
}
