// Host services for tests: every call that a module makes is recorded
// (sounds played, main-window messages, forms opened or printed); the host
// gives no global options, no file database and no documents, as this
// system's host does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbmodule.h"
#include "framework/stream.h"

class RecordingServices : public IKBServices {
 public:
  struct Message {
    std::uint32_t Msg;
    std::intptr_t WParam;
    std::intptr_t LParam;
  };

  virtual ~RecordingServices() = default;

  HRESULT QueryInterface(const GUID&, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  void AddObjectReference(IUnknown*) override { ++objectReferences; }
  void ReleaseObjectReference(IUnknown*) override { --objectReferences; }
  com::ComPtr<IKBModule> FindModuleByClassID(const GUID&) override { return nullptr; }
  com::ComPtr<IKBModule> FindModuleForFile(const std::u16string&, int32_t, int32_t) override { return nullptr; }
  int32_t BroadcastToForms(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    broadcasts.push_back({msg, wParam, lParam});
    return 0;
  }
  int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    mainWindowMessages.push_back({msg, wParam, lParam});
    return 0;
  }
  uint16_t MessageDlg(const std::string& msg, int32_t, uint32_t, int32_t) override {
    dialogs.push_back(msg);
    return dialogAnswer;
  }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }
  void OpenForm(IKBClient*, const std::u16string& formName) override { openedForms.push_back(formName); }
  void PrintForm(IKBClient*, const std::u16string& formName) override { printedForms.push_back(formName); }
  void ListOpenFiles(std::vector<com::ComPtr<IUnknown>>&) override {}
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override { return nullptr; }
  com::ComPtr<IKBFileDatabase> GetFileDatabase() override { return nullptr; }
  com::ComPtr<IKBWPDocument> CreateWPDocument(TStream&) override { return nullptr; }
  TMemoryStream* SaveWPDocument(IKBWPDocument*) override { return new TMemoryStream(); }

  int objectReferences = 0;
  uint16_t dialogAnswer = 6;
  std::vector<Message> broadcasts;
  std::vector<Message> mainWindowMessages;
  std::vector<std::string> dialogs;
  std::vector<std::string> sounds;
  std::vector<std::u16string> openedForms;
  std::vector<std::u16string> printedForms;
};
