// The navigator's "Tasks" group (tslForms): a task list with one link per
// task on the focused field or the form in front, shown and captioned as
// the idle update says; a click, or Enter on the focused link, runs the
// task. The item under the mouse is underlined; the links stand on the
// pane's own background. A caption longer than the pane is wide shows cut
// at its end ("Delete Self-employment: Mary's Ca..."), never on both
// sides, and its tool tip reads it whole. The group can be folded away;
// open, it keeps one height whichever tasks show.
#pragma once

#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "app/shell/commands/maincommands.h"

class TTaskListWidget;

class TNavigatorTasks : public QWidget {
 public:
  // run: carries out a task; the tasks this list carries are those of the
  // table in tasklist.cpp.
  TNavigatorTasks(std::function<void(TNavigatorTask)> run, QWidget* parent = nullptr);

  // Shows the tasks the update shows, with their captions.
  void Apply(const std::vector<TTaskUi>& tasks);
  // Whether the list carries the task and shows it now.
  bool Shown(TNavigatorTask task) const;
  // The task's whole caption (empty for a task the list does not carry),
  // and the caption as the list draws it.
  QString Caption(TNavigatorTask task) const;
  QString ShownCaption(TNavigatorTask task) const;
  // Where the task's link is in List(); empty when it does not show.
  QRect TaskRect(TNavigatorTask task) const;
  TTaskListWidget& List() { return *list_; }

  bool Minimized() const;
  // Folds the group as a layout asks (not reported as the user's).
  void SetMinimized(bool minimized);
  // The user folded (true) or unfolded the group.
  std::function<void(bool minimized)> OnFolded;

 private:
  // The task's index in the list; -1 for a task the list does not carry.
  int IndexOf(TNavigatorTask task) const;

  QToolButton* title_;
  QWidget* body_;
  TTaskListWidget* list_;
};
