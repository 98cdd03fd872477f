/*
 * Answers the requests that modules make of the program's user interface. Window messages are
 * handed to the message bus, sounds to the shared player, and questions about the active module or
 * the focused field to callbacks given at construction. MessageDlg translates the module's button
 * bits and dialog type into a Qt message box, and MessageDlgAnswer turns the clicked button back
 * into the module's answer code. Both directions read the same table, so a button needs one row
 * there to work.
 */
#include "app/shell/modules/qt/fiscoraservices.h"

#include <QApplication>
#include <QMessageBox>

#include "app/lib/events/qt/messagebus.h"
#include "app/lib/sound/qt/soundplayer.h"
#include "app/lib/text/qt/screentext.h"

namespace {

// One row ties together the bit a module asks with, the Qt button shown for it and the code
// returned when it is clicked.
struct ButtonMap {
  uint32_t dlgButton;
  QMessageBox::StandardButton button;
  uint16_t answer;
};

constexpr ButtonMap kButtons[] = {
    {kDlgButtonYes, QMessageBox::Yes, kDlgAnswerYes},
    {kDlgButtonNo, QMessageBox::No, kDlgAnswerNo},
    {kDlgButtonOK, QMessageBox::Ok, kDlgAnswerOK},
    {kDlgButtonCancel, QMessageBox::Cancel, kDlgAnswerCancel},
    {kDlgButtonAbort, QMessageBox::Abort, kDlgAnswerAbort},
    {kDlgButtonRetry, QMessageBox::Retry, kDlgAnswerRetry},
    {kDlgButtonIgnore, QMessageBox::Ignore, kDlgAnswerIgnore},
};

QMessageBox::Icon IconOf(int32_t dlgType) {
  switch (dlgType) {
    case kDlgWarning: return QMessageBox::Warning;
    case kDlgError: return QMessageBox::Critical;
    case kDlgInformation: return QMessageBox::Information;
    case kDlgConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

uint16_t MessageDlgAnswer(int standardButton) {
  for (const ButtonMap& map : kButtons)
    if (map.button == standardButton) return map.answer;
  return kDlgAnswerCancel;  // the box was closed without a button
}

TKBFiscoraServices::TKBFiscoraServices(TModuleManager& manager, TLiveObjects& liveObjects, QWidget* mainWindow,
                                       std::function<com::ComPtr<IKBFormSet>()> activeModule,
                                       std::function<std::string(uint8_t)> focusedFieldText)
    : TKBServices(manager, liveObjects),
      mainWindow_(mainWindow),
      activeModule_(std::move(activeModule)),
      focusedFieldText_(std::move(focusedFieldText)) {}

std::string TKBFiscoraServices::GetFocusedFieldText(uint8_t kind) {
  return focusedFieldText_ ? focusedFieldText_(kind) : std::string();
}

// An unset callback counts as no open return and gives nil.
com::ComPtr<IKBFormSet> TKBFiscoraServices::GetActiveModule() { return activeModule_ ? activeModule_() : nullptr; }

int32_t TKBFiscoraServices::BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  return messagebus::BroadcastToForms(msg, wParam, lParam);
}

int32_t TKBFiscoraServices::SendToFormsUntilHandled(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  return static_cast<int32_t>(messagebus::SendToFormsUntilHandled(msg, wParam, lParam));
}

int32_t TKBFiscoraServices::SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) {
  // The QPointer turns null once the window is destroyed, so a late message is answered with 0
  // instead of reaching a dead widget.
  return mainWindow_ ? static_cast<int32_t>(messagebus::Send(mainWindow_, msg, wParam, lParam)) : 0;
}

// The help context is ignored. The call blocks in the box's own event loop until the user answers.
uint16_t TKBFiscoraServices::MessageDlg(const std::string& msg, int32_t dlgType, uint32_t buttons, int32_t) {
  QMessageBox::StandardButtons standard;
  // Bits without a row in the table are dropped: a request for Yes, No and an unknown bit shows
  // Yes and No.
  for (const ButtonMap& map : kButtons)
    if (buttons & map.dlgButton) standard |= map.button;
  // With no known bit left, the box still gets an OK button.
  if (!standard) standard = QMessageBox::Ok;
  QMessageBox box(IconOf(dlgType), QApplication::applicationDisplayName(), ScreenText(msg), standard, mainWindow_);
  box.setTextFormat(Qt::PlainText);  // the module's text is never markup
  return MessageDlgAnswer(box.exec());
}

bool TKBFiscoraServices::PlaySound(const std::string& name) { return sounds::PlaySound(name); }
