// The navigator's "Tasks" group (tslForms): one link per task on the
// focused field or the form in front, shown and captioned as the idle
// update says; a click runs the task. The group can be folded away; open,
// it keeps one height whichever tasks show.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "app/shell/maincommands.h"

class QVBoxLayout;

// A task's link: a caption longer than the link's width shows cut at its
// end ("Delete Self-employment: Mary's Ca..."), never on both sides; its
// text and tool tip keep the whole caption.
class TTaskLink : public QToolButton {
 public:
  explicit TTaskLink(QWidget* parent) : QToolButton(parent) {}
  void SetCaption(const QString& caption);
  // The caption as the link's width shows it.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TNavigatorTasks : public QWidget {
 public:
  // run: carries out a task; the tasks this list carries are those of the
  // table in tasklist.cpp.
  TNavigatorTasks(std::function<void(TTaskItem)> run, QWidget* parent = nullptr);

  // Shows the tasks the update shows, with their captions.
  void Apply(const std::vector<TTaskUi>& tasks);
  // The task's link; null for a task this list does not carry.
  TTaskLink* Task(TTaskItem item) const;
  bool Minimized() const;
  // Folds the group as a layout asks (not reported as the user's).
  void SetMinimized(bool minimized);
  // The user folded (true) or unfolded the group.
  std::function<void(bool minimized)> OnFolded;

 private:
  QToolButton* title_;
  QWidget* body_;
  std::map<TTaskItem, TTaskLink*> tasks_;
};
