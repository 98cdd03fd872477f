// The pop-up menu of a schedule page in a form tab: "Print" prints the
// page's form; "Close Form" (Esc) asks the tab's window to close the tab,
// as Esc in the page itself does, and prints nothing.
#pragma once

#include <QMenu>
#include <functional>

class TRSIPopUpMenu : public QMenu {
 public:
  // Page: the page view in its tab; PrintForm prints the page's form.
  TRSIPopUpMenu(QWidget* page, std::function<void()> printForm);

  QAction& PrintItem() { return *print_; }
  QAction& CloseItem() { return *close_; }

 private:
  void CloseClick();

  QWidget* page_;
  QAction* print_ = nullptr;
  QAction* close_ = nullptr;
};
