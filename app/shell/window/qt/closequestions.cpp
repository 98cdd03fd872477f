/*
 * Asks the open return's own close questions first and then whether to end while live objects
 * remain; a refusal of either keeps the window. Ask does the asking, and MayClose skips it once
 * Agree has had a yes.
 */
#include "app/shell/window/qt/closequestions.h"

#include <QMessageBox>
#include <exception>

#include "app/lib/start/comserver.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/modules/liveobjects.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/window/qt/hostwindow.h"

namespace {

// Task-modal, without an owner: Yes and No, No the default.
bool AskCloseWithActiveObjects() {
  QMessageBox box(QMessageBox::Warning, ScreenText(kComServerWarningCaption), ScreenText(kComServerWarningText),
                  QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

TCloseQuestions::TCloseQuestions(IHostWindow& host, TLiveObjects& liveObjects)
    : host_(host), liveObjects_(liveObjects) {}

bool TCloseQuestions::MayClose() {
  closing_ = true;
  // closing_ is already set while Ask runs, so Closing answers True during the questions and turns
  // False again on a refusal.
  if (!agreed_ && !Ask()) closing_ = false;
  return closing_;
}

bool TCloseQuestions::Agree() {
  closing_ = true;
  agreed_ = Ask();
  closing_ = agreed_;
  return agreed_;
}

// The open return closes first, with its questions: a refusal keeps the
// window.
bool TCloseQuestions::Ask() {
  try {
    if (TReturnCommands* commands = host_.ReturnCommands(); commands != nullptr && !commands->CloseOpenFile())
      return false;
  } catch (const std::exception& e) {
    host_.ShowError(ExceptionText(e));
    return false;
  }
  try {
    return liveObjects_.ConfirmCloseWithLiveObjects(AskCloseWithActiveObjects);
  } catch (const std::exception& e) {
    // Unlike a failure to close the return, a failure of this check is shown and the close goes
    // on.
    host_.ShowError(ExceptionText(e));
    return true;
  }
}
