// The main window's tool bar split into buttons that always show (New,
// Open, Save) and the editing buttons that show only in the layouts with
// forms. A button for a menu command is an action of its own that runs
// the command and takes its state, so hiding the button never hides the
// menu item. The editing buttons join the bar hidden, so that the bar
// builds each when it first shows (lazytoolbar.h).
#pragma once

#include <QPointer>
#include <vector>

class QAction;
class QToolBar;

class TToolButtons {
 public:
  explicit TToolButtons(QToolBar& bar) : bar_(bar) {}

  // A button that always shows: the command itself.
  void AddFixed(QAction* command);
  // An editing button that runs the menu command and mirrors it.
  QAction* AddMirror(QAction* command);
  // An editing button of the tool bar's own; the window sets its state.
  void AddOwn(QAction* button);
  void AddSeparator();
  // The button drops down its action's menu beside running it, from when
  // the bar builds it.
  void DropDown(QAction* button);
  // Each mirror takes its command's state; the editing buttons and their
  // separators show only when shown (a mirror also needs its command shown).
  void Apply(bool shown);

 private:
  struct TButton {
    QAction* Button;
    QPointer<QAction> Command;  // null for the bar's own buttons and separators
  };
  // Gives the built buttons of those waiting their drop-down.
  void SetDropDowns();

  QToolBar& bar_;
  std::vector<TButton> editing_;
  std::vector<QPointer<QAction>> dropDowns_;
};
