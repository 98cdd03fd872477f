// The program-wide options of a host that has them, as the test sets them;
// the history changes reported to them are recorded.
#pragma once

#include <string>
#include <vector>

#include "framework/module/hostinterfaces.h"
#include "framework/module/testing/recordingservices.h"

namespace clienttest {

// Answers questions about a program's options from public fields that a test writes directly, or
// with a fixed off, zero or empty value, and keeps each reported history change as one line of
// text. HostOptionsServices passes such an object on through a raw pointer, so a test sets that
// pointer before the code under test asks for the options. Neither class owns the options object,
// which has to outlive its users.
class HostOptions final : public IKBGlobalOptions {
 public:
  HRESULT QueryInterface(const GUID&, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The count is constant and Release deletes nothing, so the test's own scope decides when the
  // object ends.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  void ClientHistoryChanged(IKBClient*, const std::string& fileName, const std::string& text, int32_t action) override {
    // Action 3 with the text Sent on file a.dat is kept as a.dat|Sent|3.
    changes.push_back(fileName + "|" + text + "|" + std::to_string(action));
  }
  bool GetHistoryLogEnabled() override { return false; }
  std::string GetHistoryLogFileName() override { return {}; }
  int32_t GetHistoryLogNumber() override { return 0; }
  Variant GetOptionValue(int32_t) override { return {}; }
  std::string GetOptionText(int32_t index) override {
    if (index == kPreparerOptionText) return preparer;
    return index == kPartnerOptionText ? partner : std::string();
  }
  int32_t GetFileEncryption() override { return fileEncryption; }
  bool GetMakeBackups() override { return false; }
  bool GetVerifySaves() override { return verifySaves; }
  int32_t GetAutoSaveMinutes() override { return autoSaveMinutes; }
  std::string GetNextInvoiceNumber() override { return next; }
  bool GetRaiseInvoiceNumber() override { return raise; }
  void SetNextInvoiceNumber(const std::string& value) override { next = value; }

  std::string preparer = "A. Preparer";
  std::string partner = "P. Partner";
  std::string next = "INV-0099";
  bool raise = true;
  int32_t fileEncryption = 0;
  bool verifySaves = false;
  int32_t autoSaveMinutes = 0;
  std::vector<std::string> changes;
};

// Services that hand out the options once the test sets them.
class HostOptionsServices : public RecordingServices {
 public:
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override {
    // Until a test sets the pointer, the caller gets null.
    return options ? com::ComPtr<IKBGlobalOptions>(options) : nullptr;
  }
  IKBGlobalOptions* options = nullptr;
};

}  // namespace clienttest
