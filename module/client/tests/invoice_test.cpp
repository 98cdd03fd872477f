// Invoice numbers given to a client from the host's options.
#include <gtest/gtest.h>

#include "framework/module/hostinterfaces.h"
#include "framework/module/testing/recordingservices.h"
#include "module/client/invoicenumber.h"
#include "module/client/testing/clientfixture.h"
#include "platform/cp1252.h"

using namespace clienttest;

namespace {

TEST(InvoiceNumber, TheLastRunOfDigitsIsRaisedByOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"INV-0099", "INV-0100"}, {"99/A", "100/A"}, {"7", "8"}, {"2003-019", "2003-020"}, {"A9B", "A10B"},
      {"NONE", "NONE"},         {"", ""},
  };
  for (const auto& [text, raised] : cases) EXPECT_EQ(RaiseInvoiceNumber(text), raised) << text;
}

// Options of a host that numbers its invoices.
class InvoiceOptions : public IKBGlobalOptions {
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
  std::string GetOptionText(int32_t) override { return {}; }
  int32_t GetFileEncryption() override { return 0; }
  bool GetMakeBackups() override { return false; }
  bool GetVerifySaves() override { return false; }
  int32_t GetAutoSaveMinutes() override { return 0; }
  std::string GetNextInvoiceNumber() override { return next; }
  bool GetRaiseInvoiceNumber() override { return raise; }
  void SetNextInvoiceNumber(const std::string& value) override { next = value; }

  std::string next = "INV-0099";
  bool raise = true;
};

class OptionsServices : public RecordingServices {
 public:
  com::ComPtr<IKBGlobalOptions> GetGlobalOptions() override {
    return options ? com::ComPtr<IKBGlobalOptions>(options) : nullptr;
  }
  IKBGlobalOptions* options = nullptr;
};

class InvoiceTest : public ::testing::Test {
 protected:
  InvoiceTest() { client.SetHost({nullptr, &services, nullptr}); }
  std::string Invoice() { return platform::cp1252::FromUtf16(client.Interface().Get_InvoiceNumber()); }

  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
  OptionsServices services;
  InvoiceOptions options;
};

TEST_F(InvoiceTest, TheOptionsNextNumberIsGivenAndRaisedWhenTheyAskForIt) {
  client.Interface().AssignInvoiceNumber();
  EXPECT_EQ(Invoice(), "") << "a host without options gives no number";

  services.options = &options;
  client.Interface().AssignInvoiceNumber();
  EXPECT_EQ(Invoice(), "INV-0099");
  EXPECT_EQ(options.next, "INV-0100");

  options.raise = false;
  client.Interface().AssignInvoiceNumber();
  EXPECT_EQ(Invoice(), "INV-0100");
  EXPECT_EQ(options.next, "INV-0100") << "kept when the options do not ask";
}

}  // namespace
