/*
 * Builds a folding group of link buttons from a fixed table and keeps them in step with the
 * window's state. The constructor makes one link per table row and files it by task, so Apply can
 * later show, hide and recaption links without rebuilding anything. A click passes the link's task
 * to the callback given at construction. Links narrower than their caption paint a shortened copy.
 */
#include "app/shell/qt/tasklist.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include "app/lib/controls/qt/foldingcaption.h"
#include "app/lib/qt/screentext.h"

namespace {

struct TTaskEntry {
  TTaskItem Item;
  const char* Caption;  // the caption of a task the update does not caption
};

// The tasks in their order.
constexpr TTaskEntry kTasks[] = {
    {TTaskItem::AddRow, "Add row"},
    {TTaskItem::InsertRow, "Insert row"},
    {TTaskItem::DeleteRow, "Delete row"},
    {TTaskItem::InsertColumn, "Insert column"},
    {TTaskItem::DeleteColumn, "Delete column"},
    {TTaskItem::NewForm, "New form"},
    {TTaskItem::DeleteForm, "Delete form"},
    {TTaskItem::Override, "Override"},
    {TTaskItem::MarkProvisional, "Mark as provisional"},
    {TTaskItem::RemoveMarking, "Remove marking"},
    {TTaskItem::CloseForm, "Close form"},
};

}  // namespace

void TTaskLink::SetCaption(const QString& caption) {
  setText(caption);
  setToolTip(caption);
}

// What the style adds around the text is the size hint less the text's own width. With a hint of
// 200, a text of 180 and a width of 120, the margins are 20 and the caption is cut to 100.
QString TTaskLink::ShownText() const {
  if (width() >= sizeHint().width()) return text();
  const int margins = sizeHint().width() - fontMetrics().horizontalAdvance(text());
  return fontMetrics().elidedText(text(), Qt::ElideRight, width() - margins);
}

void TTaskLink::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // Only the painted option takes the cut text; text() stays whole, as the size hint is reckoned
  // from it.
  option.text = ShownText();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

TNavigatorTasks::TNavigatorTasks(std::function<void(TTaskItem)> run, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ebgTasks"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  body_ = new QWidget(this);
  title_ = NewFoldingCaption(QStringLiteral("Tasks"), body_, this);
  layout->addWidget(title_);
  body_->setObjectName(QStringLiteral("tslForms"));
  auto* list = new QVBoxLayout(body_);
  list->setContentsMargins(12, 0, 0, 4);
  list->setSpacing(0);
  for (const TTaskEntry& entry : kTasks) {
    auto* link = new TTaskLink(body_);
    link->SetCaption(ScreenText(entry.Caption));
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    // A long caption ("Delete Self-employment: Acme Plumbing") does not
    // widen the navigator; its tip reads it whole.
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // An explicit minimum overrides the button's minimum size hint, which would hold the link at
    // its caption's width; 0 would count as unset.
    link->setMinimumWidth(1);
    const TTaskItem item = entry.Item;
    QObject::connect(link, &QToolButton::clicked, this, [run, item] { run(item); });
    list->addWidget(link);
    tasks_[item] = link;
  }
  // The group keeps the height of all its tasks whichever show, so the
  // navigator above it never moves under the pointer as the tasks follow
  // the focused field.
  list->addStretch();
  // Measured before Apply can hide a link, since a layout leaves hidden widgets out of its size
  // hint.
  body_->setFixedHeight(list->sizeHint().height());
  layout->addWidget(body_);
  QObject::connect(title_, &QToolButton::clicked, this, [this](bool open) {
    if (OnFolded) OnFolded(!open);
  });
}

// A task not in the list keeps its link as it was, and an empty caption keeps the last one set.
void TNavigatorTasks::Apply(const std::vector<TTaskUi>& tasks) {
  for (const TTaskUi& task : tasks) {
    TTaskLink* link = Task(task.Item);
    if (link == nullptr) continue;
    link->setVisible(task.Shown);
    if (task.Caption.empty()) continue;
    link->SetCaption(ScreenText(task.Caption));
  }
}

TTaskLink* TNavigatorTasks::Task(TTaskItem item) const {
  const auto found = tasks_.find(item);
  return found != tasks_.end() ? found->second : nullptr;
}

bool TNavigatorTasks::Minimized() const { return !title_->isChecked(); }

// setChecked emits toggled but not clicked, so OnFolded stays silent here.
void TNavigatorTasks::SetMinimized(bool minimized) { title_->setChecked(!minimized); }
