#include "app/shell/navigator/qt/tasklist.h"

#include <QVBoxLayout>
#include <iterator>

#include "app/lib/controls/qt/foldingcaption.h"
#include "app/lib/controls/qt/pixelrect.h"
#include "app/lib/controls/qt/tasklistwidget.h"
#include "app/lib/text/qt/screentext.h"

namespace {

struct TTaskEntry {
  TNavigatorTask Task;
  const char* Caption;  // the caption of a task the update does not caption
};

// The tasks in their order; a task's index in the list is its place here.
constexpr TTaskEntry kTasks[] = {
    {TNavigatorTask::AddRow, "Add row"},
    {TNavigatorTask::InsertRow, "Insert row"},
    {TNavigatorTask::DeleteRow, "Delete row"},
    {TNavigatorTask::InsertColumn, "Insert column"},
    {TNavigatorTask::DeleteColumn, "Delete column"},
    {TNavigatorTask::NewForm, "New form"},
    {TNavigatorTask::DeleteForm, "Delete form"},
    {TNavigatorTask::Override, "Override"},
    {TNavigatorTask::MarkProvisional, "Mark as provisional"},
    {TNavigatorTask::RemoveMarking, "Remove marking"},
    {TNavigatorTask::CloseForm, "Close form"},
};

constexpr int kListBorder = 4;
constexpr int kListIndent = 12;  // with the border, the links' indent under the group's caption

}  // namespace

TNavigatorTasks::TNavigatorTasks(std::function<void(TNavigatorTask)> run, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ebgTasks"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  body_ = new QWidget(this);
  title_ = NewFoldingCaption(QStringLiteral("Tasks"), body_, this);
  layout->addWidget(title_);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(kListIndent, 0, 0, 0);
  list_ = new TTaskListWidget(body_);
  list_->setObjectName(QStringLiteral("tslForms"));
  TTaskList& model = list_->Model();
  model.Border = kListBorder;
  model.HotStyles = kTaskFontUnderline;
  model.Transparent = true;
  // The list takes the pane's width: a long caption ("Delete
  // Self-employment: Acme Plumbing") does not widen the navigator, it is
  // cut in its middle, keeping the name at its end that tells one copy
  // from another, and its tip reads it whole.
  model.AutoSize = false;
  list_->Ellipsis = Qt::ElideMiddle;
  // Captions carry the user's own names ("Smith & Sons"): an "&" is shown.
  model.ShowAccelChar = false;
  for (const TTaskEntry& entry : kTasks) {
    TTaskItem item;
    item.Caption = entry.Caption;
    item.Hint = entry.Caption;
    item.OnClick = [run, task = entry.Task](TTaskItem&) { run(task); };
    model.Tasks.push_back(item);
  }
  list_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  list_->setMinimumWidth(1);
  list_->Relayout();
  // The group keeps the height of all its tasks whichever show, so the
  // navigator above it never moves under the pointer as the tasks follow
  // the focused field.
  list_->setFixedHeight(model.GetContentSize().height);
  bodyLayout->addWidget(list_);
  body_->setFixedHeight(bodyLayout->sizeHint().height());
  layout->addWidget(body_);
  QObject::connect(title_, &QToolButton::clicked, this, [this](bool open) {
    if (OnFolded) OnFolded(!open);
  });
}

void TNavigatorTasks::Apply(const std::vector<TTaskUi>& tasks) {
  bool changed = false;
  for (const TTaskUi& task : tasks) {
    const int index = IndexOf(task.Item);
    if (index < 0) continue;
    TTaskItem& item = list_->Model().Tasks[static_cast<std::size_t>(index)];
    if (item.Visible != task.Shown) {
      item.Visible = task.Shown;
      changed = true;
    }
    if (task.Caption.empty() || task.Caption == item.Caption) continue;
    item.Caption = item.Hint = task.Caption;
    changed = true;
  }
  // The idle update applies the tasks each time: the list is laid out only
  // when what it shows changed.
  if (changed) list_->Relayout();
}

int TNavigatorTasks::IndexOf(TNavigatorTask task) const {
  for (std::size_t i = 0; i < std::size(kTasks); ++i)
    if (kTasks[i].Task == task) return static_cast<int>(i);
  return -1;
}

bool TNavigatorTasks::Shown(TNavigatorTask task) const {
  const int index = IndexOf(task);
  return index >= 0 && list_->Model().Tasks[static_cast<std::size_t>(index)].Visible;
}

QString TNavigatorTasks::Caption(TNavigatorTask task) const {
  const int index = IndexOf(task);
  return index >= 0 ? ScreenText(list_->Model().Tasks[static_cast<std::size_t>(index)].Caption) : QString();
}

QString TNavigatorTasks::ShownCaption(TNavigatorTask task) const {
  const int index = IndexOf(task);
  return index >= 0 ? list_->ShownCaption(index) : QString();
}

QRect TNavigatorTasks::TaskRect(TNavigatorTask task) const {
  if (!Shown(task)) return {};
  return ToQRect(list_->Model().Tasks[static_cast<std::size_t>(IndexOf(task))].Bounds);
}

bool TNavigatorTasks::Minimized() const { return !title_->isChecked(); }

void TNavigatorTasks::SetMinimized(bool minimized) { title_->setChecked(!minimized); }
