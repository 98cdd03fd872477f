// The host services as the program's windows give them: messages go
// through the message bus to the forms and the main window, message boxes
// show plain text, sounds play through the shared player, and the module
// of the open return is the active one.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/shell/modules/hostservices.h"

class IListPicker;

class TKBFiscoraServices : public TKBServices {
 public:
  // mainWindow: the form that takes the main window's messages;
  // activeModule: the form set of the return open in it (nil for none);
  // focusedFieldText: the text of the kind of the field with the focus in
  // the main window's viewers (empty without a viewer; unset: always empty).
  TKBFiscoraServices(TModuleManager& manager, TLiveObjects& liveObjects, QWidget* mainWindow,
                     std::function<com::ComPtr<IKBFormSet>()> activeModule,
                     std::function<std::string(uint8_t kind)> focusedFieldText = {});

  std::string GetFocusedFieldText(uint8_t kind) override;
  com::ComPtr<IKBFormSet> GetActiveModule() override;
  int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) override;
  int32_t SendToFormsUntilHandled(uint32_t msg, intptr_t wParam, intptr_t lParam) override;
  uint16_t MessageDlg(const std::string& msg, int32_t dlgType, uint32_t buttons, int32_t helpContext) override;
  // The selection dialog over Items the list picker offers; False without one.
  bool PickFromList(TStringList& items, std::string& code) override;
  // Where the selection dialog is found, at each use: the features register
  // after the services are made.
  void FindListPickerWith(std::function<IListPicker*()> find) { listPicker_ = std::move(find); }
  bool PlaySound(const std::string& name) override;
  int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) override;

 private:
  QPointer<QWidget> mainWindow_;
  std::function<com::ComPtr<IKBFormSet>()> activeModule_;
  std::function<std::string(uint8_t)> focusedFieldText_;
  std::function<IListPicker*()> listPicker_;
};

// The message box's answer for the buttons asked for, as MessageDlg answers it.
uint16_t MessageDlgAnswer(int standardButton);
