// The navigator's "Tasks" group (tslForms): one link per task on the
// focused field or the form in front, shown and captioned as the idle
// update says; a click runs the task. The group can be folded away; open,
// it keeps one height whichever tasks show.
#pragma once

#include <QWidget>
#include <functional>
#include <map>

#include "app/shell/maincommands.h"

class QToolButton;
class QVBoxLayout;

class TNavigatorTasks : public QWidget {
 public:
  // run: carries out a task; the tasks this list carries are those of the
  // table in tasklist.cpp.
  TNavigatorTasks(std::function<void(TTaskItem)> run, QWidget* parent = nullptr);

  // Shows the tasks the update shows, with their captions.
  void Apply(const std::vector<TTaskUi>& tasks);
  // The task's link; null for a task this list does not carry.
  QToolButton* Task(TTaskItem item) const;
  bool Minimized() const;
  // Folds the group as a layout asks (not reported as the user's).
  void SetMinimized(bool minimized);
  // The user folded (true) or unfolded the group.
  std::function<void(bool minimized)> OnFolded;

 private:
  QToolButton* title_;
  QWidget* body_;
  std::map<TTaskItem, QToolButton*> tasks_;
};
