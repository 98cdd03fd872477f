// TDlgOrvaneStatus ("Status"): "Opening" over a progress bar that moves to
// and fro on a main-thread timer while the accounting application opens.
#pragma once

#include <QDialog>
#include <QTimer>

#include "app/import/importsetup.h"

class TALProgressBar;

class TDlgOrvaneStatus : public QDialog {
 public:
  explicit TDlgOrvaneStatus(QWidget* parent);

  // One step of the bar.
  void Step();
  TALProgressBar& Bar() { return *bar_; }

 private:
  TALProgressBar* bar_ = nullptr;
  TBounce bounce_;
  QTimer timer_;
};
