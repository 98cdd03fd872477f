#include "app/print/selection/qt/rsipopup.h"

#include "app/lib/entry/commands.h"
#include "app/lib/events/qt/messagebus.h"
#include "framework/module/messagerecords.h"

TRSIPopUpMenu::TRSIPopUpMenu(QWidget* page, std::function<void()> printForm) : QMenu(page), page_(page) {
  print_ = addAction("&Print");
  print_->setObjectName("RSIPopUpPrint");
  close_ = addAction("&Close Form");
  close_->setObjectName("RSIPopUpClose");
  close_->setShortcut(Qt::Key_Escape);
  connect(print_, &QAction::triggered, this, [printForm = std::move(printForm)] {
    if (printForm) printForm();
  });
  connect(close_, &QAction::triggered, this, [this] { CloseClick(); });
}

// The tab's window closes the tab on the movement command Esc, sent by the page.
void TRSIPopUpMenu::CloseClick() { messagebus::Post(page_->window(), msg::TMovementCommand{cmd::kEscape}); }
