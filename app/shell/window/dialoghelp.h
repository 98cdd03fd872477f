// F1 in a dialog of the main window whose controls carry help contexts
// shows the help context of the focused control through the window's help.
#pragma once

#include <QObject>

class QWidget;
class TShellHelp;

class TDialogHelp : public QObject {
 public:
  // Window: the owner of the dialogs; Help: the window's help.
  TDialogHelp(QWidget& window, TShellHelp& help);
  ~TDialogHelp() override;

  // A help context of a dialog, through the window's help handler.
  void ShowHelp(int context);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  TShellHelp& help_;
};
