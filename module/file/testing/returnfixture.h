// A return file of the client tests' small module: signature, module data
// version 771, host services that answer the password prompt with the
// test's answer, and a count of the module's calculations.
#pragma once

#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "framework/module/testing/recordingservices.h"
#include "framework/module/windowmessages.h"
#include "module/client/testing/clientfixture.h"
#include "module/file/returnfile.h"

namespace filetest {

inline constexpr char kSignature[] = "DOVOZO\r\x1A";
inline constexpr std::int32_t kModuleDataVersion = 771;
// The oldest the test module takes, as the return module's.
inline constexpr std::int32_t kOldestModuleDataVersion = 769;
// An interview section the test module's data had up to version 770.
inline constexpr TRetiredSection kRetiredSteps[] = {{"STEP", 770}};

// Records what the file tells the host; the password prompt (0x2432) is
// answered with Answer, or cancelled without one; a prompt asked again
// takes the next of Retries, and is cancelled once they are used up.
class PromptingServices : public RecordingServices {
 public:
  int32_t SendMainWindowMessage(uint32_t msg, intptr_t wParam, intptr_t lParam) override {
    RecordingServices::SendMainWindowMessage(msg, wParam, lParam);
    if (msg != msg::kAskPassword) return 0;
    std::optional<std::string> typed = answer;
    if (prompts > 0) {
      typed = retries.empty() ? std::nullopt : std::optional<std::string>(retries.front());
      if (!retries.empty()) retries.pop_front();
    }
    ++prompts;
    if (!typed) return 0;
    std::strncpy(reinterpret_cast<char*>(lParam), typed->c_str(), kMaxFilePassword);
    return 1;
  }
  // The values of the notifications of that code, in order.
  std::vector<std::intptr_t> Notices(std::uint32_t code) const {
    std::vector<std::intptr_t> values;
    for (const Message& message : broadcasts) {
      if (message.Msg == code) values.push_back(message.LParam);
    }
    return values;
  }

  std::optional<std::string> answer;  // the password typed; none: cancelled
  std::deque<std::string> retries;    // typed when asked again
  int prompts = 0;
};

class TestReturnFile : public TKBFile {
 public:
  explicit TestReturnFile(clienttest::FakeDefinitions& defs) : defs_(defs) {
    Initialize();
    SetServices(&host);
  }
  // The own host goes before the file's last notices: tests that look at
  // those set a host of their own.
  ~TestReturnFile() override {
    if (Services().Get() == &host) SetServices(nullptr);
  }
  clienttest::TestClient& First() { return static_cast<clienttest::TestClient&>(*FirstClient()); }
  clienttest::TestClient& Second() { return static_cast<clienttest::TestClient&>(*SecondClient()); }

  PromptingServices host;
  std::optional<std::string>& answer = host.answer;
  std::deque<std::string>& retries = host.retries;
  int& prompts = host.prompts;
  int calculations = 0;
  // A sealed save's key derivation; the fewest a reader accepts keeps a
  // fuzz target's many sealed files quick.
  std::uint32_t sealIterations = kSealIterations;

 protected:
  std::uint32_t SealIterations() const override { return sealIterations; }
  std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) override {
    auto client = std::make_unique<clienttest::TestClient>(defs_, information, this);
    client->SetClientNumber(number);
    client->SetExpressions(&expressions_);
    client->Initialize();
    return client;
  }
  std::string GetFileSignature() override { return std::string(kSignature, 8); }
  std::int32_t GetModuleDataVersion() override { return kModuleDataVersion; }
  std::int32_t GetOldestModuleDataVersion() override { return kOldestModuleDataVersion; }
  std::span<const TRetiredSection> RetiredSections() override { return kRetiredSteps; }
  void RunCalculation() override { ++calculations; }

 private:
  clienttest::FakeDefinitions& defs_;
  clienttest::FakeExpressions expressions_;
};

}  // namespace filetest
