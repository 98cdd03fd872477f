// The host services with the window side recorded: messages to the forms
// and the main window, dialogs, sounds and the form windows asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/modules/hostservices.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"

namespace shelltest {

class TestServices : public TKBServices {
 public:
  using TKBServices::TKBServices;

  std::string GetFocusedFieldText(uint8_t) override { return {}; }
  com::ComPtr<IKBFormSet> GetActiveModule() override { return {}; }
  int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t) override {
    broadcasts.push_back({msg, wParam});
    return 0;
  }
  int32_t SendToFormsUntilHandled(uint32_t, intptr_t, intptr_t) override { return 0; }
  uint16_t MessageDlg(const std::string&, int32_t, uint32_t, int32_t) override { return 0; }
  bool PickFromList(TStringList&, std::string&) override { return false; }
  bool PlaySound(const std::string&) override { return false; }
  int32_t SendMainWindowMessage(uint32_t, intptr_t, intptr_t) override { return 0; }
  int32_t OpenFormWindows(IKBClient*, TWindowFormListAbstract& list, int32_t) override {
    for (int32_t i = 0; i < list.Count(); ++i) formWindows.push_back(*list.FormAt(i));
    return 0;
  }

  std::vector<std::pair<uint32_t, intptr_t>> broadcasts;
  std::vector<TFormRef> formWindows;
};

}  // namespace shelltest
