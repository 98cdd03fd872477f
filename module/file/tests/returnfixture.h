// A return file of the client tests' small module: signature, module data
// version 771, and the password answered by the test.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "module/client/tests/clientfixture.h"
#include "module/file/returnfile.h"

namespace filetest {

inline constexpr char kSignature[] = "DOVOZO\r\x1A";
inline constexpr std::int32_t kModuleDataVersion = 771;

class TestReturnFile : public TKBFile {
 public:
  explicit TestReturnFile(clienttest::FakeDefinitions& defs) : defs_(defs) {
    // All members exist by now, so virtual calls made from here reach the overrides below; in the
    // base constructor they would not.
    Initialize();
    // The count rises before the answer is looked at, so cancelled prompts count too, and a
    // cancelled prompt leaves typed untouched.
    PasswordPrompt = [this](std::string& typed) {
      ++prompts;
      if (!answer) return false;
      typed = *answer;
      return true;
    };
  }
  // The unchecked cast holds because CreateClient makes nothing but TestClient objects.
  clienttest::TestClient& First() { return static_cast<clienttest::TestClient&>(*FirstClient()); }
  clienttest::TestClient& Second() { return static_cast<clienttest::TestClient&>(*SecondClient()); }

  std::optional<std::string> answer;  // the password typed; none: cancelled
  int prompts = 0;

 protected:
  // Number and expressions are set before Initialize runs; each client gets the same expressions
  // object.
  std::unique_ptr<TKBClient> CreateClient(std::int16_t number, TClientInformation* information) override {
    auto client = std::make_unique<clienttest::TestClient>(defs_, information, this);
    client->SetClientNumber(number);
    client->SetExpressions(&expressions_);
    client->Initialize();
    return client;
  }
  // The explicit length takes six letters, the carriage return and 0x1A, without the terminating
  // null.
  std::string GetFileSignature() override { return std::string(kSignature, 8); }
  std::int32_t GetModuleDataVersion() override { return kModuleDataVersion; }

 private:
  clienttest::FakeDefinitions& defs_;
  clienttest::FakeExpressions expressions_;
};

}  // namespace filetest
