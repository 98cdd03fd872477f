// The main window's finish commands joined to printing, the pre-file
// warning and the update program's control, with the help of the window.
#include "app/shell/mainwindow.h"

void TFrmFiscora2003Main::JoinFinishCommands() {
  joins_ = std::make_unique<TShellJoins>(*this, *help_);
  joins_->Join(FinishJoins);
}
