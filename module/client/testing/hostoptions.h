// The program-wide options of a host that has them: the preparer text and
// the invoice numbers; every other option answers its default.
#pragma once

#include <string>

#include "framework/module/hostinterfaces.h"
#include "framework/module/testing/recordingservices.h"

namespace clienttest {

class HostOptions : public IKBGlobalOptions {
 public:
  HRESULT QueryInterface(const GUID&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  void ClientHistoryChanged(IKBClient*, const std::string&, const std::string&, int32_t) override {}
  bool GetHistoryLogEnabled() override { return false; }
  std::string GetHistoryLogFileName() override { return {}; }
  int32_t GetHistoryLogNumber() override { return 0; }
  Variant GetOptionValue(int32_t) override { return {}; }
  std::string GetOptionText(int32_t index) override { return index == kPreparerOptionText ? preparer : std::string(); }
  int32_t GetFileEncryption() override { return 0; }
  bool GetMakeBackups() override { return false; }
  bool GetVerifySaves() override { return false; }
  int32_t GetAutoSaveMinutes() override { return 0; }
  std::string GetNextInvoiceNumber() override { return next; }
  bool GetRaiseInvoiceNumber() override { return raise; }
  void SetNextInvoiceNumber(const std::string& value) override { next = value; }

  std::string preparer = "A. Preparer";
  std::string next = "INV-0099";
  bool raise = true;
};

// Services that hand out the options once the test sets them.
class OptionsServices : public RecordingServices {
 public:
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override {
    return options ? com::ComPtr<IKBGlobalOptions>(options) : nullptr;
  }
  IKBGlobalOptions* options = nullptr;
};

}  // namespace clienttest
