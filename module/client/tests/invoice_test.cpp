// Invoice numbers given to a client from the host's options.
#include <gtest/gtest.h>

#include "module/client/invoicenumber.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/testing/hostoptions.h"
#include "platform/cp1252.h"

using namespace clienttest;

namespace {

// Covers raising the last run of digits in a text and giving a client the next number from the
// host's options, which is raised only if they ask. A run of nines grows by a digit, so 99/A
// becomes 100/A, while leading zeros keep the width, so 0099 becomes 0100.
TEST(InvoiceNumber, TheLastRunOfDigitsIsRaisedByOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"INV-0099", "INV-0100"}, {"99/A", "100/A"}, {"7", "8"}, {"2003-019", "2003-020"},
      {"A9B", "A10B"},          {"NONE", "NONE"},  {"", ""},
  };
  for (const auto& [text, raised] : cases) EXPECT_EQ(RaiseInvoiceNumber(text), raised) << text;
}

class InvoiceTest : public ::testing::Test {
 protected:
  // The host holds the address of services, so options set there later reach the client without
  // another SetHost.
  InvoiceTest() { client.SetHost({nullptr, &services, nullptr}); }
  std::string Invoice() { return platform::cp1252::FromUtf16(client.Interface().Get_InvoiceNumber()); }

  FakeDefinitions defs;
  FakeFile file{defs};
  TestClient& client = *file.first;
  HostOptionsServices services;
  HostOptions options;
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
