// F1 in a dialog of the main window whose controls carry help contexts
// shows the help context of the focused control through the window's help;
// F1 in one of the window's menus shows the highlighted item's context.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace help {

class TDialogHelp : public QObject {
 public:
  // Window: the owner of the dialogs; Show: the window's help of a context.
  TDialogHelp(QWidget& window, std::function<void(int)> show);
  ~TDialogHelp() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void(int)> show_;
};

}  // namespace help
