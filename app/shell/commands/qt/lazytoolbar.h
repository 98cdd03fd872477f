// A tool bar that builds an action's button the first time the action
// shows. A hidden action keeps its place among the bar's actions, but the
// bar makes, polishes and lays out no button for it until then: a window
// whose layout hides a group of buttons builds none of them.
#pragma once

#include <QSet>
#include <QToolBar>

class QAction;
class QActionEvent;

class TLazyToolBar : public QToolBar {
 public:
  explicit TLazyToolBar(const QString& title, QWidget* parent = nullptr);

 protected:
  void actionEvent(QActionEvent* event) override;

 private:
  // Builds the action's button in its place among the built ones.
  void Build(QAction* action);
  // The first action after this one whose button is built; null at the end.
  QAction* BuiltAfter(QAction* action) const;

  QSet<QAction*> unbuilt_;
};
